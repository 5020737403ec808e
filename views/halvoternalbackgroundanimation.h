#pragma once
// The picture of one Ternal fan on the main view's fanned-out stack of five.
// This is its least form: it takes its place at once and shows its picture;
// the gliding move comes later.

#include <QPixmap>
#include <QRect>
#include <QWidget>

class HalvoTernalBackgroundAnimation : public QWidget
{
    Q_OBJECT

public:
    static constexpr int LocationCount = 5;
    // The rectangle of each place in the parent; 0 is the front.
    static QRect locationRect(int location);

    explicit HalvoTernalBackgroundAnimation(QWidget* parent = nullptr);

    int location() const { return m_location; }
    int index() const { return m_index; }

    // Moves to a place; a place outside 0..4 is ignored with a log line.
    void startAnimation(int location);
    void setPixmap(const QPixmap& pixmap);
    void setIndex(int index);

signals:
    void animationDone(int index);
    void changeLocation(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_location = 0;
    int m_index = -1;
    QPixmap m_pixmap;
};
