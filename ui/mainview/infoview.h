#pragma once
// The information window: a hidden top-level window that the main view fills
// with the hardware monitor's sensor lines. Closing it, or Escape, only
// hides it.

#include <QWidget>

class InfoView : public QWidget
{
    Q_OBJECT

public:
    // The parent is ignored: the window is always top-level.
    explicit InfoView(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
