/*
 * Draws one fan's picture in one of five fixed rectangles and reports clicks on it. The owner
 * gives it an index, a pixmap and a place; startAnimation sets the geometry at once. A click emits
 * the index and moves nothing, so the receiver has to choose the new places and call
 * startAnimation.
 */
#include "halvoternalbackgroundanimation.h"

#include "settings/logcategories.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr QRect places[HalvoTernalBackgroundAnimation::LocationCount] = {
    QRect(33, 115, 750, 412), QRect(153, 140, 700, 370), QRect(293, 176, 610, 321),
    QRect(425, 213, 522, 276), QRect(570, 258, 417, 218),
};
}

QRect HalvoTernalBackgroundAnimation::locationRect(int location)
{
    return location >= 0 && location < LocationCount ? places[location] : QRect();
}

HalvoTernalBackgroundAnimation::HalvoTernalBackgroundAnimation(QWidget* parent)
    : QWidget(parent)
{
}

void HalvoTernalBackgroundAnimation::startAnimation(int location)
{
    if (location < 0 || location >= LocationCount) {
        qCWarning(lcViews) << "Ternal fan picture: no place" << location;
        return;
    }
    m_location = location;
    setGeometry(places[location]);
    // Only a picture put at the front, place 0, reports, and the signal goes out before this call
    // returns.
    if (location == 0)
        emit animationDone(m_index);
}

void HalvoTernalBackgroundAnimation::setPixmap(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    update();
}

void HalvoTernalBackgroundAnimation::setIndex(int index)
{
    m_index = index;
}

void HalvoTernalBackgroundAnimation::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit changeLocation(m_index);
}

void HalvoTernalBackgroundAnimation::paintEvent(QPaintEvent*)
{
    if (m_pixmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_pixmap);
}
