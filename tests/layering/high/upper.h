#pragma once
// Includes a lower layer: allowed.
#include "low/lower.h"
