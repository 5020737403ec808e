#pragma once
// The fan-stop alert panel: a frameless top-level window over the lower right
// corner of the screen, "Warning" and the controller number of the box whose
// watched fan stopped, and an OK button that hides it. It can be dragged by
// its upper part.

#include <QPoint>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

class AlertView : public QWidget
{
    Q_OBJECT

public:
    // Only the upper band of the panel drags it.
    static constexpr int DragBandHeight = 180;

    // The parent is ignored: the panel is always a top-level window.
    explicit AlertView(QWidget* parent = nullptr);

    // "Controller No. " and the box's controller number (box index + 1).
    void setControllerNumber(int box);
    QString message() const;

    QPushButton* okButton = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* alertMessageLabel = nullptr;

signals:
    void alertViewSendData(QString command);

public slots:
    void on_pushButton_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint m_pressPosition;
};
