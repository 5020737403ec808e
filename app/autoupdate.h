#pragma once
// The update check. Until it is built it contacts no host.

#include <QString>
#include <QWidget>

class AutoUpdate : public QWidget
{
    Q_OBJECT

public:
    explicit AutoUpdate(QWidget* parent = nullptr);

    void setupVersion(const QString& version);
    void getVersion();

    QString appVersion() const { return m_appVersion; }

private:
    QString m_appVersion = QStringLiteral("1.0.0");
};
