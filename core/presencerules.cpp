#include "presencerules.h"

#include "settings/logcategories.h"

namespace PresenceRules {

namespace {

// The integer value of character n: "2" on the bridge map adds 2.
int digitAt(const QString& map, int n)
{
    if (n < 0 || n >= map.size())
        return 0;
    const int v = map.at(n).digitValue();
    return v > 0 ? v : 0;
}

QChar charAt(const QString& map, int n)
{
    return n >= 0 && n < map.size() ? map.at(n) : QLatin1Char('0');
}

// Marked in a map that has the role.
bool markedWith(const Maps& maps, int n, MapRole role)
{
    for (const FamilyMap& m : maps)
        if ((m.roles & role) && marked(m.map, n))
            return true;
    return false;
}

// Step 4: the first non-zero count decides. A box that a map standing for a
// count marks (a Vyk box behind a bridge) is a controller found as well.
void firstNumberWarning(const UsbCounts& c, const Maps& maps, Outcome& out)
{
    for (int n = 0; n < Numbers; ++n) {
        const struct {
            int count;
            int repeated;
        } families[] = {{c.dezu[n], RepeatedDezu}, {c.halvo[n], RepeatedHalvo}, {c.ternal[n], RepeatedDezu}};
        for (const auto& f : families) {
            if (f.count == 0)
                continue;
            out.warnings.append(f.count == 1 ? HideWarning : f.repeated);
            return;
        }
        if (markedWith(maps, n, Selects)) {
            out.warnings.append(HideWarning);
            return;
        }
    }
    out.noController = true;
    if (c.refused > 0) {
        out.warnings.append(NoAccess);
        return;
    }
    // The window says so; the console only with the debug lines.
    qCDebug(lcApp) << "no fan controller is connected";
    out.warnings.append(NoController);
}

// Step 5: two families on one number.
void conflictWarning(const UsbCounts& c, const Maps& maps, Outcome& out)
{
    for (int n = 0; n < Numbers; ++n) {
        int total = 0;
        for (const FamilyMap& m : maps)
            total += digitAt(m.map, n);
        qCDebug(lcApp).nospace() << "totalCount[" << n << "]:" << total;
        if (total > 1 || (c.halvo[n] == c.dezu[n] && c.dezu[n] > 0)) {
            out.warnings.append(FamiliesShareNumber);
            return;
        }
        if (c.ternal[n] == c.dezu[n] && c.dezu[n] > 0) {
            out.warnings.append(TernalAndDezuCounted);
            return;
        }
    }
}

// A box of a counted family counted once, or marked by a family whose map
// stands for a count.
bool counted(const UsbCounts& c, const Maps& maps, int n)
{
    return c.halvo[n] == 1 || c.dezu[n] == 1 || markedWith(maps, n, Selects);
}

} // namespace

bool marked(const QString& map, int n)
{
    return charAt(map, n) == QLatin1Char('1');
}

int firstDisagreement(const Counts& counts, const QString& map)
{
    for (int n = 0; n < Numbers; ++n) {
        const QChar ch = charAt(map, n);
        const bool agrees = (counts[n] == 0 && ch == QLatin1Char('0')) || (counts[n] > 0 && ch == QLatin1Char('1'));
        if (!agrees)
            return n;
    }
    return -1;
}

Outcome evaluate(const UsbCounts& c, const Maps& maps, int selectedBox)
{
    Outcome out;

    firstNumberWarning(c, maps, out);
    conflictWarning(c, maps, out);

    // Step 6: the selection.
    int countedBoxes = 0;
    for (int n = 0; n < Numbers; ++n)
        if (counted(c, maps, n))
            ++countedBoxes;
    const bool selectedInRange = selectedBox >= 0 && selectedBox < Numbers;
    if (countedBoxes == 1) {
        // The one counted box is taken, unless the user is on another box
        // that holds the view (a present Ternal one: Ternal boxes are not
        // counted): a check never pulls the view away from it.
        const bool onOtherHeld = selectedInRange && markedWith(maps, selectedBox, HoldsView)
                                 && !counted(c, maps, selectedBox);
        out.selectFirst = !onOtherHeld;
    } else {
        out.selectFirst = !(selectedInRange && markedWith(maps, selectedBox, Keeps));
    }

    // Step 7: the box buttons.
    for (int n = 0; n < Numbers; ++n)
        out.enabled[n] = counted(c, maps, n) || markedWith(maps, n, Enables);
    return out;
}

} // namespace PresenceRules
