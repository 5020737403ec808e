#pragma once
// A low-layer header that reaches up: the layer check must refuse it.
#include "high/upper.h"
