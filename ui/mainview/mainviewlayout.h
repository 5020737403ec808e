#pragma once
// Places and times the main view's parts share: where the Zora pages stand,
// the account login's top edge, the cover fade on a box change.

#include "settings/types.h"

#include <QPoint>
#include <QSize>

namespace MainViewLayout {

constexpr int LoginTop = 29;
constexpr int CoverFadeMs = 300;
constexpr QSize zoraPageSize(322, 427);
// The Zora pages' places, front first.
constexpr QPoint zoraPagePos[DezuPortCount] = {{8, 110}, {339, 149}, {670, 111}, {504, 74}, {172, 74}};

} // namespace MainViewLayout
