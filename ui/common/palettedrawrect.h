#pragma once
// The transparent overlay on an LED picture that draws the rubber-band
// rectangle while the user drags to select LEDs. It takes the shape of the
// picture "Images/other_back.png" from the program folder.

#include <QRect>
#include <QWidget>

class Palette_draw_rect : public QWidget
{
    Q_OBJECT

public:
    explicit Palette_draw_rect(QWidget* parent = nullptr);

    // Stores the rectangle and schedules a repaint.
    void setRect(int x, int y, int width, int height);
    QRect drawnRect() const { return m_rect; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect m_rect{0, 0, 0, 0};
};
