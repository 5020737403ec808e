/*
 * Finds the colour under a desktop point by grabbing one pixel from the screen that holds it, or
 * from the primary screen if none does; a failed step gives black.
 */
#include "screenpixelsource.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

QPoint ScreenPixelSource::cursorPos()
{
    return qGuiApp ? QCursor::pos() : QPoint();
}

QColor ScreenPixelSource::pixelAt(const QPoint& position)
{
    if (!qGuiApp)
        return Qt::black;
    QScreen* screen = QGuiApplication::screenAt(position);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return Qt::black;
    // grabWindow() counts from the screen's own corner: x 2000 on a screen starting at 1920
    // becomes 80.
    const QPoint local = position - screen->geometry().topLeft();
    const QImage image = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return Qt::black;
    const QColor c = image.pixelColor(0, 0);
    return c.isValid() ? QColor(c.red(), c.green(), c.blue()) : QColor(Qt::black);
}
