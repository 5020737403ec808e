#pragma once
// The seam to the desktop session's start at login. The main window keeps it
// in step with the isAutoRun option at every start and at each toggle of the
// tray entry; by default it is the user's autostart entry (AutostartEntry).
// A program that must leave the session's start alone (prismora_sim) or a
// test sets another.

#include <QString>

class Autostart
{
public:
    virtual ~Autostart();

    // On: the session starts `programPath` at login; off: it does not. False
    // when that could not be arranged; the reason is logged.
    virtual bool apply(bool on, const QString& programPath) = 0;

    // The one the program uses: the autostart entry in the folder the
    // environment names at the time of the call, unless another was set. The
    // object set is not owned; null puts the entry back.
    static Autostart& shared();
    static void setShared(Autostart* autostart);
};
