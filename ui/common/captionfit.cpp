#include "captionfit.h"

#include "widgetlook.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace CaptionFit {

namespace {

const int SmallestPx = 7;
const int SmallestRoundPx = 6;

} // namespace

bool fits(const QFont& font, const QString& text, const QSize& box)
{
    const QRect needed = QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), box), Qt::AlignCenter, text);
    return needed.width() <= box.width() && needed.height() <= box.height();
}

namespace {

// The largest size of Arial from preferredPx down at which `fitting` holds;
// preferredPx when none does.
template <typename Fits>
int largestSize(bool bold, int preferredPx, int smallestPx, Fits fitting)
{
    QFont font(QStringLiteral("Arial"));
    font.setBold(bold);
    for (int px = preferredPx; px >= std::min(smallestPx, preferredPx) && px > 0; --px) {
        font.setPixelSize(px);
        if (fitting(font))
            return px;
    }
    return preferredPx;
}

} // namespace

int boldPixelSize(const QString& text, const QSize& box, int preferredPx)
{
    return largestSize(true, preferredPx, SmallestPx, [&](const QFont& font) { return fits(font, text, box); });
}

bool fitsInCircle(const QFont& font, const QString& text, int diameter, double marginPx)
{
    // The caption as the button lays it out, centred on the circle's centre:
    // its lines stacked at the heights of the fonts that draw them (a CJK or
    // Thai fallback font stands taller than Arial), each as wide as its
    // glyphs. The corner farthest from the centre must stay within reach.
    const double radius = diameter / 2.0;
    const QRectF box(-radius, -radius, diameter, diameter);
    const QRectF needed = QFontMetricsF(font).boundingRect(box, Qt::AlignCenter, text);
    const double x = std::max(std::abs(needed.left()), std::abs(needed.right()));
    const double y = std::max(std::abs(needed.top()), std::abs(needed.bottom()));
    return std::hypot(x, y) <= radius - marginPx;
}

int boldPixelSizeInCircle(const QString& text, int diameter, int preferredPx, double marginPx)
{
    return largestSize(true, preferredPx, SmallestRoundPx,
                           [&](const QFont& font) { return fitsInCircle(font, text, diameter, marginPx); });
}

void showFitted(QLabel* label, const QString& text, int preferredPx, const QString& look)
{
    const QSize room = label->contentsRect().size();
    const int px = largestSize(false, preferredPx, SmallestPx, [&](const QFont& font) { return fits(font, text, room); });
    WidgetLook::setStyle(label, QStringLiteral("font-family: Arial; font-size:%1px; %2").arg(px).arg(look));
    label->setText(text);
}

} // namespace CaptionFit
