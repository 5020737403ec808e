#include "captionfit.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QRect>
#include <QStringList>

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

// The largest size of bold Arial from preferredPx down at which `fitting`
// holds; preferredPx when none does.
template <typename Fits>
int largestBoldSize(int preferredPx, int smallestPx, Fits fitting)
{
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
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
    return largestBoldSize(preferredPx, SmallestPx, [&](const QFont& font) { return fits(font, text, box); });
}

bool fitsInCircle(const QFont& font, const QString& text, int diameter)
{
    const QFontMetricsF metrics(font);
    const QStringList lines = text.split(QLatin1Char('\n'));
    const double reach = diameter / 2.0 - CircleMarginPx;
    // Lines stacked round the centre: the outer edge of a line is the one
    // farther from the centre.
    const double top = -lines.size() * metrics.height() / 2.0;
    for (int i = 0; i < lines.size(); ++i) {
        const double halfWidth = metrics.horizontalAdvance(lines.at(i)) / 2.0;
        const double y = std::max(std::abs(top + i * metrics.height()), std::abs(top + (i + 1) * metrics.height()));
        if (std::hypot(halfWidth, y) > reach)
            return false;
    }
    return true;
}

int boldPixelSizeInCircle(const QString& text, int diameter, int preferredPx)
{
    return largestBoldSize(preferredPx, SmallestRoundPx,
                           [&](const QFont& font) { return fitsInCircle(font, text, diameter); });
}

} // namespace CaptionFit
