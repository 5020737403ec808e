/*
 * Draws one dash-dotted rectangle with a half-transparent grey filling on a square widget cut to
 * the shape of a picture. setRect stores the rectangle and paintEvent draws the one stored last.
 */
#include "palettedrawrect.h"

#include "settings/globals.h"
#include "settings/logcategories.h"

#include <QBitmap>
#include <QPainter>
#include <QPixmap>

Palette_draw_rect::Palette_draw_rect(QWidget* parent)
    : QWidget(parent)
{
    // From the program folder, like every other picture: the current folder
    // is not the program's when the program is started from elsewhere.
    const QString path = appDirPrefix + QStringLiteral("Images/other_back.png");
    QPixmap picture(path);
    setAutoFillBackground(true);
    setGeometry(0, 0, 340, 340);
    if (picture.isNull()) {
        qCWarning(lcPlusViews) << "overlay picture missing:" << path;
    } else {
        // Needs the geometry set above, so that the mask covers the whole 340 by 340 widget.
        // Without the picture no mask is set and the widget stays square.
        picture = picture.scaled(size());
        setMask(picture.createHeuristicMask());
    }
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 0, 0));
    setPalette(pal);
}

void Palette_draw_rect::setRect(int x, int y, int width, int height)
{
    m_rect = QRect(x, y, width, height);
    update();
}

void Palette_draw_rect::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::black, 2.0, Qt::DashDotLine, Qt::RoundCap, Qt::BevelJoin);
    painter.setPen(pen);
    painter.setBrush(QColor(192, 192, 192, 100));
    painter.drawRect(m_rect);
}
