/*
 * Glides a picture widget between fixed rectangles by animating its own geometry property, and
 * paints the pixmap stretched to whatever size it has at that moment. startAnimation halts a
 * running glide, records the target place and starts from the present geometry. The animation's
 * state change then comes back to the widget, which reports an arrival only for place 0. The index
 * given to setIndex is what both signals carry, so it has to be set before they can identify the
 * picture.
 */
#include "halvoternalbackgroundanimation.h"

#include "settings/logcategories.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>

namespace {
// From front to back the rectangles shrink and move right and down, from 750 x 412 to 417 x 218.
constexpr QRect places[HalvoTernalBackgroundAnimation::LocationCount] = {
    QRect(33, 115, 750, 412), QRect(153, 140, 700, 370), QRect(293, 176, 610, 321),
    QRect(425, 213, 522, 276), QRect(570, 258, 417, 218),
};
// Moves each row sideways by -0.08 times its y, so the bottom of a 370 px high picture lands about
// 30 px further left than its top.
constexpr qreal Shear = -0.08;
} // namespace

QRect HalvoTernalBackgroundAnimation::locationRect(int location)
{
    return location >= 0 && location < LocationCount ? places[location] : QRect();
}

HalvoTernalBackgroundAnimation::HalvoTernalBackgroundAnimation(QWidget* parent)
    : QWidget(parent)
{
    setStyleSheet(QStringLiteral("background-color:red;"));
    setGeometry(0, 0, 750, 412);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 255, 0));
    setPalette(pal);
    setAutoFillBackground(true);
    update();
    // Parented to the widget, which therefore also deletes it.
    m_animation = new QPropertyAnimation(this, "geometry", this);
    connect(m_animation, &QPropertyAnimation::stateChanged, this,
            &HalvoTernalBackgroundAnimation::on_animation_stateChanged);
    m_animation->setDuration(DurationMs);
}

// A glide still running when the picture goes stops without calling back
// into the half-destroyed picture.
HalvoTernalBackgroundAnimation::~HalvoTernalBackgroundAnimation()
{
    m_animation->disconnect(this);
    m_animation->stop();
}

void HalvoTernalBackgroundAnimation::startAnimation(int location)
{
    if (location < 0 || location >= LocationCount)
        qCWarning(lcViews) << "Ternal fan picture" << m_index << ": no place" << location;
    // stop() reports its state change before it returns, while m_location still holds the old
    // place. Without the flag, a glide to the front cut short by a move to place 3 would be
    // announced as arrived.
    m_restarting = true;
    m_animation->stop();
    m_restarting = false;
    m_location = location;
    m_animation->setStartValue(geometry());
    m_animation->setEndValue(locationRect(location));
    m_animation->setEasingCurve(QEasingCurve::InOutQuart);
    m_animation->start();
    update();
}

void HalvoTernalBackgroundAnimation::on_animation_stateChanged(QAbstractAnimation::State newState,
                                                               QAbstractAnimation::State)
{
    // Glides to places 1 to 4 end without a signal.
    if (newState == QAbstractAnimation::Stopped && m_location == 0 && !m_restarting)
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
    // Accepting keeps the press from travelling on to the parent widget.
    event->accept();
    emit changeLocation(m_index);
}

void HalvoTernalBackgroundAnimation::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_location != 0)
        painter.shear(Shear, 0);
    if (!m_pixmap.isNull())
        painter.drawPixmap(rect(), m_pixmap);
}
