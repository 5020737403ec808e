#pragma once
// The fan-stop alert panel, a top-level window shown when a watched fan stops.

#include <QString>
#include <QWidget>

class AlertView : public QWidget
{
    Q_OBJECT

public:
    explicit AlertView(QWidget* parent = nullptr);

signals:
    void alertViewSendData(QString command);
};
