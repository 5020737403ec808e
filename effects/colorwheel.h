#pragma once
// One step of a colour around the wheel red, yellow, green, cyan, blue,
// white, magenta and back to red. The first rule that matches moves the
// colour by `step`; each result stays within 0..255. A colour on none of the
// wheel's edges (black, for one) keeps its value.

void colorWheelStep(int& r, int& g, int& b, int step);
