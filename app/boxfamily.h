#pragma once
// One controller family as the main window and the features built on it see
// it: which boxes are present, how many ports a box has, its firmware text,
// re-detection, the exit frames, the profile words and the end of its
// threads. Each family's adapter lives beside its service and calls the
// service's own functions and slots; the service stays as it is.

#include "settings/presencemap.h"

#include <QString>

class BoxFamily
{
public:
    // What a family is, apart from its service.
    struct Traits {
        const char* name;           // in log lines
        int boxType;                // the page set its boxes show (BoxTypeDezu, ...)
        int portCount;
        const PresenceMap* map;     // "1" marks a box of the family
        bool countsAtStart = true;  // the box bar and selection at start look at it
    };

    explicit BoxFamily(const Traits& traits);
    virtual ~BoxFamily() = default;

    virtual QString name() const;
    virtual int boxType() const;
    virtual int portCount() const;
    // The family's presence map marks box n with "1".
    virtual bool present(int box) const;
    // Whether the box bar at start and the start-up selection look at this
    // family.
    virtual bool countsAtStart() const;

    // Asks for the box's firmware text; it arrives through the service's
    // firmware signal, so the caller never waits on the device.
    virtual void requestFirmware(int box) = 0;
    // Opens and greets box n again.
    virtual void redetect(int box) = 0;
    // The frames a box of the family is left with when the program ends.
    // True when the family takes the number at exit (a box of it is there,
    // whether or not it could be sent to); false when the family has no box
    // there or leaves its boxes without exit frames.
    virtual bool sendExitFrames(int box) = 0;
    // Profile words for a box of the family.
    virtual void saveProfile(int box, int profile) = 0;
    virtual void selectProfile(int box, int profile) = 0;

    // Tells the family's threads to end, without waiting for them.
    virtual void beginStop() {}
    // Waits for them and frees the service; the caller's pointers to it are
    // null afterwards.
    virtual void stop() {}

private:
    Traits m_traits;
};
