// Draws the program's images into the folder named on the command line:
// the icon as PNG and ICO.

#include "drawalertview.h"
#include "drawmainview.h"
#include "drawsettings.h"
#include "drawternalpages.h"
#include "drawzorapages.h"

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtMath>

#include <cstdio>

namespace {

// Lengths are fractions of the size, so the 256 and the 64 pixel icon show the same picture.
QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 26, 32));
    p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.18, s * 0.18);

    // Twelve lit LEDs round a fan hub, coloured along the wheel.
    const QPointF centre(s / 2, s / 2);
    for (int i = 0; i < 12; ++i) {
        // Minus 90 degrees puts the first LED at the top. As y grows downwards, the wheel runs
        // clockwise: i = 3 gives 0 degrees, the right-hand side.
        const qreal angle = qDegreesToRadians(i * 30.0 - 90.0);
        const QPointF at = centre + QPointF(qCos(angle), qSin(angle)) * s * 0.34;
        p.setBrush(QColor::fromHsv((i * 30) % 360, 230, 255));
        p.drawEllipse(at, s * 0.075, s * 0.075);
    }
    p.setBrush(QColor(70, 74, 86));
    p.drawEllipse(centre, s * 0.2, s * 0.2);
    p.setBrush(QColor(230, 232, 240));
    p.drawEllipse(centre, s * 0.07, s * 0.07);
    return image;
}

} // namespace

int main(int argc, char* argv[])
{
    // Qt picks its platform plugin while the application object is built, so this has to come
    // first. The offscreen plugin lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: drawimages <folder>\n");
        // Exit code 2 stands for a missing argument, 1 for a failed write.
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const QImage icon = drawIcon(256);
    bool ok = icon.save(folder + QStringLiteral("/icon.png"), "PNG");
    // The save stands left of &&, so it still runs after an earlier failure.
    ok = drawIcon(64).save(folder + QStringLiteral("/icon.ico"), "ICO") && ok;
    ok = drawMainViewImages(folder) && ok;
    ok = drawSettingsImages(folder) && ok;
    ok = drawZoraPageImages(folder) && ok;
    ok = drawTernalPageImages(folder) && ok;
    ok = drawAlertViewImages(folder) && ok;
    if (!ok) {
        std::fprintf(stderr, "drawimages: could not write the images\n");
        return 1;
    }
    return 0;
}
