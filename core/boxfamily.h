#pragma once
// One controller family as the main window and the features built on it see
// it: which boxes are present, how many ports a box has, its part in the
// presence check, its firmware text, re-detection, the box change, the
// devices it follows on hot-plug, the exit frames, the profile words and the
// end of its threads. Each family's adapter lives beside its service and
// calls the service's own functions and slots; the service stays as it is.

#include "presencerules.h"

#include "settings/presencemap.h"

#include <QDeadlineTimer>
#include <QString>

class BoxFamily
{
public:
    // What a family is, apart from its service.
    struct Traits {
        const char* name;           // in log lines
        int boxType;                // the page set its boxes show (BoxTypeDezu, ...)
        int portCount;
        PresenceMap* map;           // "1" marks a box of the family
        bool countsAtStart = true;  // the box bar and selection at start look at it
        // On hot-plug the owner marks the box in the map ("1" on arrival, "0"
        // on removal) before it asks for the re-detection; otherwise the
        // service's re-detection alone rewrites the map.
        bool marksOnHotPlug = false;
        // A device of the family that leaves leads to a presence check.
        bool checksOnRemoval = true;
        // The parts the map takes in the presence check (PresenceRules::MapRole).
        unsigned presenceRoles = PresenceRules::Keeps;
    };

    // hotPlugBox(): the path is none of the family's devices.
    static constexpr int NoBox = -1;
    // hotPlugBox(): a device of the family that names no box of its own.
    static constexpr int AnyBox = -2;

    // The answer of a one-box re-detection.
    enum class Answer {
        Later,         // through the service's own signal (sendCanControl)
        Controllable,  // at once: the box answered
        Lost,          // at once: it did not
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
    bool marksOnHotPlug() const { return m_traits.marksOnHotPlug; }
    bool checksOnRemoval() const { return m_traits.checksOnRemoval; }
    // A copy of the map with its roles in the presence check.
    PresenceRules::FamilyMap presenceMap() const;
    // Marks or clears box n in the family's map.
    void mark(int box, bool present);

    // The box a hot-plug device path names for the family, NoBox or AnyBox.
    virtual int hotPlugBox(const QString& path) const;

    // Asks for the box's firmware text; it arrives through the service's
    // firmware signal, so the caller never waits on the device.
    virtual void requestFirmware(int box) = 0;
    // Opens and greets box n again; the answer comes at once or later.
    virtual Answer redetect(int box) = 0;
    // Brings the service to box n, which the user selected: the page it
    // shows and the box's firmware text.
    virtual void showBox(int box) = 0;
    // The frames a box of the family is left with when the program ends,
    // handed to the box's worker: the caller never waits on the device, and
    // a frame not begun before `deadline` is left out. True when the family
    // takes the number at exit (a box of it is there, whether or not it could
    // be sent to); false when the family has no box there or leaves its boxes
    // without exit frames.
    virtual bool sendExitFrames(int box, const QDeadlineTimer& deadline) = 0;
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
