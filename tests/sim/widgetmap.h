#pragma once
// The widget map of prismora_sim: where the Zora pages' controls are on the
// screen and what their name labels show, rewritten while the program runs,
// so a test can click them with real X events and read the result.
//   <port> <name> <x> <y> <width> <height> <visible 0|1> <text>
// Coordinates are global (screen) pixels of the widget's top-left corner.

#include <QObject>
#include <QString>

class QTimer;

class WidgetMap : public QObject
{
public:
    explicit WidgetMap(const QString& path, QObject* parent = nullptr);
    // The map as text, from the main view's Zora pages.
    static QString text();

private:
    void write();
    QString m_path;
    QString m_last;
};
