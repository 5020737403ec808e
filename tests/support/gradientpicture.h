#pragma once
// A test picture whose pixel (x, y) has the colour (x, y, 7): a colour read
// back names the pixel it came from.

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>

// Writes a size x size picture to `path`, making its folder; false when it
// could not be written.
inline bool writeGradientPicture(const QString& path, int size)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QImage picture(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            picture.setPixelColor(x, y, QColor(x, y, 7));
    return picture.save(path);
}
