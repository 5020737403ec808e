// Draws the pictures of the Ternal fan page (its background, the three ring
// panels, the two LED circles and the ring numbers) and of the Joinel Zora
// fitting page (its icon and mode buttons).

#include "drawcanvas.h"
#include "drawternalpages.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {

using DrawCanvas::navy;
using DrawCanvas::cyan;
const QColor blue(2, 160, 234);

using DrawCanvas::canvas;
using DrawCanvas::Painter;

// The page: a light rounded panel with a soft top-down shade.
QImage pageBackground(int w, int h)
{
    QImage image = canvas(w, h);
    Painter p(&image);
    QLinearGradient shade(0, 0, 0, h);
    shade.setColorAt(0, QColor(246, 248, 251));
    shade.setColorAt(1, QColor(226, 231, 238));
    p.setBrush(shade);
    p.setPen(QPen(QColor(200, 206, 216), 2));
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 20, 20);
    return image;
}

// A ring's selector column: a panel with three ring marks, ring `ring` lit.
QImage ringPanel(int ring)
{
    QImage image = canvas(94, 174);
    Painter p(&image);
    p.setPen(QPen(QColor(200, 206, 216), 1));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRoundedRect(QRectF(0.5, 0.5, 93, 173), 10, 10);
    for (int r = 0; r < 3; ++r) {
        const qreal radius = 12 - r * 3.5;
        p.setPen(QPen(r == ring ? cyan : QColor(190, 196, 206), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(47, 16), radius, radius);
    }
    return image;
}

// A dark annulus on which the LED buttons sit.
QImage ledCircle(int size, int width)
{
    QImage image = canvas(size, size);
    Painter p(&image);
    p.setPen(QPen(QColor(58, 62, 72), width));
    p.setBrush(Qt::NoBrush);
    const qreal inset = width / 2.0 + 1;
    p.drawEllipse(QRectF(inset, inset, size - 2 * inset, size - 2 * inset));
    return image;
}

QImage number(int w, int h, int n)
{
    QImage image = canvas(w, h);
    Painter p(&image);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(h / 2);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(120, 128, 140));
    p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, QString::number(n));
    return image;
}

QImage fittingIcon()
{
    QImage image = canvas(37, 70);
    Painter p(&image);
    p.setPen(QPen(navy, 3));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(18.5, 8), QPointF(18.5, 62));
    p.setPen(Qt::NoPen);
    p.setBrush(cyan);
    p.drawEllipse(QPointF(18.5, 35), 8, 8);
    return image;
}

// A round mode button with a symbol: a flash or a blink mark.
QImage modeButton(bool flash, bool lit)
{
    QImage image = canvas(53, 53);
    Painter p(&image);
    p.setPen(QPen(blue, 2));
    p.setBrush(lit ? blue : QColor(255, 255, 255, 230));
    p.drawEllipse(QRectF(1.5, 1.5, 50, 50));
    const QColor mark = lit ? Qt::white : blue;
    p.setPen(QPen(mark, 2));
    if (flash) {
        const QPointF bolt[] = {{30, 10}, {20, 28}, {27, 28}, {22, 43}, {34, 23}, {27, 23}};
        p.setBrush(mark);
        p.drawPolygon(bolt, 6);
    } else {
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(16 + i * 10.5, 26.5), 3, 3);
    }
    return image;
}

struct Item {
    const char* name;
    QImage (*draw)();
};

const Item items[] = {
    {"Ternal/blankImage.png", [] { return pageBackground(750, 412); }},
    {"Ternal/lighting_1.png", [] { return ringPanel(0); }},
    {"Ternal/lighting_2.png", [] { return ringPanel(1); }},
    {"Ternal/lighting_3.png", [] { return ringPanel(2); }},
    {"Ternal/ledCircle_2.png", [] { return ledCircle(260, 6); }},
    {"Ternal/ledCircle_1.png", [] { return ledCircle(116, 5); }},
    {"Ternal/ledCircleNum_1.png", [] { return number(34, 66, 1); }},
    {"Ternal/ledCircleNum_2.png", [] { return number(44, 62, 2); }},
    {"Ternal/ledCircleNum_3.png", [] { return number(43, 62, 3); }},
    {"JoinelDezu/JoinelDezu_icon.png", fittingIcon},
    {"JoinelDezu/Flash.png", [] { return modeButton(true, false); }},
    {"JoinelDezu/blink.png", [] { return modeButton(false, false); }},
    {"JoinelDezu/btn_blink.png", [] { return modeButton(false, false); }},
    {"JoinelDezu/btn_blink_h.png", [] { return modeButton(false, true); }},
};

} // namespace

bool drawTernalPageImages(const QString& folder)
{
    bool ok = true;
    for (const Item& item : items) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(item.name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        ok = item.draw().save(path, "PNG") && ok;
    }
    return ok;
}
