/*
 * Finds which edge of the wheel a colour is on and moves one or two channels along it. The clamp
 * makes a ramp end exactly on 0 or 255, which the equality tests need.
 */
#include "colorwheel.h"

#include <algorithm>

void colorWheelStep(int& r, int& g, int& b, int s)
{
    // Adding 20 to 240 gives 255, not 260, so the next rule can match.
    const auto up = [s](int& v) { v = std::clamp(v + s, 0, 255); };
    const auto down = [s](int& v) { v = std::clamp(v - s, 0, 255); };
    if (r == 255 && b == 0 && g >= 0 && g < 255) {
        up(g);
    } else if (r > 0 && r <= 255 && g == 255 && b == 0) {
        down(r);
    } else if (r == 0 && g == 255 && b >= 0 && b < 255) {
        up(b);
    } else if (r == 0 && g > 0 && g <= 255 && b == 255) {
        down(g);
    } else if (r >= 0 && r < 255 && g >= 0 && g < 255 && b == 255) {
        up(r);
        up(g);
    } else if (r == 255 && g > 0 && g <= 255 && b == 255) {
        down(g);
    } else if (r == 255 && g == 0 && b > 0 && b <= 255) {
        down(b);
    }
}
