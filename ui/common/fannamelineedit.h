#pragma once
// The one-line editor in which the user renames a fan or port. It tells its
// page when it gains and loses the keyboard focus; the page takes the loss
// of focus as the end of editing.

#include <QLineEdit>

class FanNameLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit FanNameLineEdit(QWidget* parent = nullptr);

signals:
    void focussed(bool hasFocus);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
