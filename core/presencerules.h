#pragma once
// The controller presence rules of the main window, as plain functions: the
// comparison of the USB counts with the services' presence maps, the
// controller warnings, the selection rule and the box buttons. Which family
// owns a box, and so its page set, is the box directory's.

#include "settings/types.h"

#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace PresenceRules {

constexpr int Numbers = BoxCount;
using Counts = std::array<int, Numbers>;

// Interfaces counted per controller number, one array per counted family.
struct UsbCounts {
    Counts dezu{};
    Counts halvo{};
    Counts ternal{};
    int bridges = 0;     // bridge chips of the Vyk controllers
    // Interfaces of any of these that are present but that this user may
    // not open (no device-access rules).
    int refused = 0;
};

// The parts a family's presence map takes in the check, beside the counts
// of the counted families. Every map adds its digits to the number's total.
enum MapRole : unsigned {
    Keeps = 1,      // a marked selected box keeps the selection
    Selects = 2,    // a marked box is a counted box, as a count of 1 is
    Enables = 4,    // a marked box's button is enabled
    // A marked selected box that is not counted keeps the selection even
    // when one other box is counted.
    HoldsView = 8,
};

// A copy of one family's presence map and its roles.
struct FamilyMap {
    QString map;
    unsigned roles = 0;
};
using Maps = std::vector<FamilyMap>;

// Warning indices of the main view's type-0 table.
enum Warning {
    HideWarning = -1,
    NoController = 0,
    RepeatedHalvo = 1,
    RepeatedDezu = 2,
    FamiliesShareNumber = 3,
    TernalAndDezuCounted = 4,
    // No controller counted, but one is present that this user may not open.
    NoAccess = 5,
};

struct Outcome {
    bool noController = false;    // no interface counted and no bridge box found
    // The warning calls in order; HideWarning hides the label.
    QList<int> warnings;
    bool selectFirst = false;     // move the selection to the lowest marked number
    std::array<bool, Numbers> enabled{};
};

// Character n is "1"; false outside the map.
bool marked(const QString& map, int n);
// The first number whose count and map character disagree, or -1.
int firstDisagreement(const Counts& counts, const QString& map);

// The warnings, the selection and the box buttons, from the counts and the
// maps as the services left them after their re-detection.
Outcome evaluate(const UsbCounts& counts, const Maps& maps, int selectedBox);

} // namespace PresenceRules
