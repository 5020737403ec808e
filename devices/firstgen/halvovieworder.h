#pragma once
// Which first-generation fan states the page shows. The service sends a
// fan's state (sendResetMainView) after every request of the page, and that
// state travels to the graphical thread behind whatever was sent before it,
// while the page may have sent a newer request meanwhile. A state is worth
// showing only when it is the newest the service sent for that fan and no
// request for the fan was asked after the ones it carries: an older one
// would take a press back on screen until the answer to the press came.
//
// Thread-safe: requests are asked from any thread, the service applies and
// sends in its own, the states arrive in the graphical thread.

#include "halvobox.h"

#include "settings/config.h"

#include <QString>

#include <cstdint>
#include <mutex>

// A fan's state as the page takes it: the values of sendResetMainView after
// the box and fan.
struct HalvoFanView {
    int lightMode = 0;
    int red = 0;
    int green = 0;
    int blue = 0;
    float brightness = 0.0f;
    int speedLevel = 0;
    bool pwm = false;
    bool monitor = false;
    bool ledsOff = false;
    QString name;
    int savedProfile = 0;
    int selectedProfile = 0;

    bool operator==(const HalvoFanView& o) const;
};

class HalvoViewOrder
{
public:
    // A request that changes the fan is asked; the serial it takes effect
    // under.
    std::uint64_t ask(int box, int fan);
    // The request of this serial has taken effect in the fan's record.
    void applied(int box, int fan, std::uint64_t serial);
    // The fan's state leaves for the page, with every request applied so far.
    void sent(int box, int fan, const HalvoFanView& view);
    // A state of the fan arrives: true when it is the newest sent (or none
    // was sent yet) and no request was asked after the ones it carries.
    bool current(int box, int fan, const HalvoFanView& view) const;

private:
    struct Fan {
        std::uint64_t asked = 0;
        std::uint64_t applied = 0;    // the newest serial in the record
        std::uint64_t covered = 0;    // the newest serial in the newest state sent
        bool anySent = false;
        HalvoFanView newest;
    };
    static bool valid(int box, int fan) { return box >= 0 && box < BoxCount && fan >= 0 && fan < HalvoBox::FanCount; }

    mutable std::mutex m_lock;
    Fan m_fans[BoxCount][HalvoBox::FanCount];
};
