#pragma once
// The picture of one Ternal fan on the main view's fanned-out stack of five:
// it glides to one of five places (0 is the front) in 500 ms, draws its fan
// picture (slanted when it is not in front), tells the main view when the
// user presses it and when it has arrived in front.

#include <QAbstractAnimation>
#include <QPixmap>
#include <QRect>
#include <QWidget>

class QPropertyAnimation;

class HalvoTernalBackgroundAnimation : public QWidget
{
    Q_OBJECT

public:
    static constexpr int LocationCount = 5;
    static constexpr int DurationMs = 500;
    // The rectangle of each place in the parent; 0 is the front. Outside
    // 0..4 an empty rectangle.
    static QRect locationRect(int location);

    explicit HalvoTernalBackgroundAnimation(QWidget* parent = nullptr);
    ~HalvoTernalBackgroundAnimation() override;

    int location() const { return m_location; }
    int index() const { return m_index; }
    QPixmap pixmap() const { return m_pixmap; }
    QPropertyAnimation* animation() const { return m_animation; }

    // Glides from the present geometry to a place; a place outside 0..4
    // glides to an empty rectangle, with a log line.
    void startAnimation(int location);
    void setPixmap(const QPixmap& pixmap);
    void setIndex(int index);

signals:
    void animationDone(int index);
    void changeLocation(int index);

public slots:
    void on_animation_stateChanged(QAbstractAnimation::State newState, QAbstractAnimation::State oldState);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_location = 0;
    int m_index = -1;
    QPixmap m_pixmap;
    QPropertyAnimation* m_animation = nullptr;
    // Set while a running glide is stopped for a new one: that stop is no arrival.
    bool m_restarting = false;
};
