#pragma once
// What the page-picture drawers share: a transparent canvas, an antialiased
// painter and the pages' common colours.

#include <QColor>
#include <QImage>
#include <QPainter>

namespace DrawCanvas {

inline const QColor navy(28, 40, 64);
inline const QColor cyan(51, 215, 255);

inline QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

struct Painter : QPainter {
    explicit Painter(QImage* image) : QPainter(image) { setRenderHint(QPainter::Antialiasing); }
};

} // namespace DrawCanvas
