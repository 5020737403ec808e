#pragma once
// Includes a header of its own layer's other folder: refused as well.
#include "high/upper.h"
