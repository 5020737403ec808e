#include "joinelfamily.h"

#include "settings/globals.h"
#include "settings/logcategories.h"

// No port is driven; the box bar and the selection at start do not look at
// the map, and a presence check only enables the box's button.
JoinelFamily::JoinelFamily()
    : BoxFamily({"Joinel Zora", BoxTypeJoinel, 0, &vykJoinelCountStr, false, false, true, PresenceRules::Enables})
{
}

void JoinelFamily::selectProfile(int box, int profile)
{
    qCInfo(lcApp) << "a Joinel Zora box keeps no profiles; profile" << profile << "of box" << box << "is not selected";
}
