#include "captionfit.h"

#include <QFontMetrics>
#include <QRect>

#include <algorithm>

namespace CaptionFit {

namespace {

const int SmallestPx = 7;

} // namespace

bool fits(const QFont& font, const QString& text, const QSize& box)
{
    const QRect needed = QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), box), Qt::AlignCenter, text);
    return needed.width() <= box.width() && needed.height() <= box.height();
}

int boldPixelSize(const QString& text, const QSize& box, int preferredPx)
{
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    for (int px = preferredPx; px >= std::min(SmallestPx, preferredPx) && px > 0; --px) {
        font.setPixelSize(px);
        if (fits(font, text, box))
            return px;
    }
    return preferredPx;
}

} // namespace CaptionFit
