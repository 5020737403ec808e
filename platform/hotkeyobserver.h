#pragma once
// Watches the key events of the whole X11 desktop through the RECORD
// extension, which only observes: no key is grabbed or swallowed. Each press
// and release is handed on as a key name and the flag byte of HotKeyChords.
// Under Wayland, or without an X server, it does nothing and says so once.

#include <QObject>
#include <QString>

class QSocketNotifier;

class HotKeyObserver : public QObject
{
    Q_OBJECT

public:
    explicit HotKeyObserver(QObject* parent = nullptr);
    ~HotKeyObserver() override;

    // Starts observing; false, with one log line, when it cannot.
    bool start();
    bool isRunning() const { return m_notifier != nullptr; }

    // The hot-key name and whether the key is an extended one, for an X
    // keysym; keys the chords do not use keep the keysym's own name.
    static QString keyName(unsigned long keysym, bool* extended);

signals:
    void keyEvent(const QString& name, int flags);

private:
    struct X;
    void readReplies();
    void stop();
    static void recorded(char* closure, void* data);
    void handleKey(int keycode, bool press);

    X* m_x = nullptr;
    QSocketNotifier* m_notifier = nullptr;
    bool m_leftAlt = false;
    bool m_rightAlt = false;
};
