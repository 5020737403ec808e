#pragma once
// Looks that the pages set again and again on every refresh. A style sheet
// that is set again makes Qt parse it and re-polish the widget (with the
// pictures it names looked up on disk), and a picture loaded again reads the
// file: these helpers do the work only when the look really changes.
// Graphical thread only.

#include <QPixmap>
#include <QString>

class QLabel;
class QWidget;

namespace WidgetLook {

// Gives `widget` the style sheet unless it already has exactly this one.
// While a Batch is open the sheet is only noted, and the last one noted for
// a widget is set when the outermost Batch closes: a refresh that passes a
// widget through several looks on its way polishes it once, or not at all
// when it ends where it started.
void setStyle(QWidget* widget, const QString& styleSheet);

class Batch
{
public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
};

// The picture at `path` (a full file path), read once and then shared.
QPixmap picture(const QString& path);

// Shows the picture at `path` in `label` unless it already shows it.
void setPicture(QLabel* label, const QString& path);

} // namespace WidgetLook
