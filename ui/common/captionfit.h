#pragma once

// Button captions that must not clip: the pages give each caption a font size
// per language, and a translation or a substitute for Arial can still be too
// wide for the small round buttons. These pick the largest size that fits.

#include <QFont>
#include <QSize>
#include <QString>

class QLabel;

namespace CaptionFit {

// Whether every line of text, laid out centred in font, stays inside box.
bool fits(const QFont& font, const QString& text, const QSize& box);

// The largest pixel size of bold Arial, not above preferredPx, at which text
// fits in box. Sizes below 7 px are not tried (they are no longer read); when
// even that does not fit, preferredPx is kept.
int boldPixelSize(const QString& text, const QSize& box, int preferredPx);

// Round buttons: the rectangle that text takes, laid out centred in font as
// the button draws it (lines as tall as the fonts that draw them, fallback
// fonts for CJK and Thai included), stays marginPx inside the button's outer
// edge. CircleMarginPx keeps it within the inner edge of the ring of the Zora
// and Ternal round buttons (2.5 px in from the edge) with room to spare.
constexpr double CircleMarginPx = 3.0;
bool fitsInCircle(const QFont& font, const QString& text, int diameter, double marginPx = CircleMarginPx);

// The largest pixel size of bold Arial, not above preferredPx, at which text
// fits in a round button of the given diameter. Down to 6 px, the smallest
// size the round buttons' own tables use; when even that does not fit,
// preferredPx is kept.
int boldPixelSizeInCircle(const QString& text, int diameter, int preferredPx, double marginPx = CircleMarginPx);

// Shows text in label in Arial of the largest pixel size, not above
// preferredPx and down to 7 px, at which every line fits the label's
// contents, lines as tall as the fonts that draw them; `look` is the rest of
// the label's style sheet, without a font.
void showFitted(QLabel* label, const QString& text, int preferredPx, const QString& look);

} // namespace CaptionFit
