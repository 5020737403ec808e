#pragma once
// Another folder of the same library: it may include its twin.
#include "high/upper.h"
