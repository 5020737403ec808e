/*
 * Moves a colour one step along the edges of the RGB cube from blue to red, where one component is
 * 0, another is 255 and the third changes. The direction of the temperature change picks the group
 * of segments, and the first segment that fits the colour moves its one component. A colour off
 * this path fits no segment and stays as it is.
 */
#include "thermalcolor.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int Full = 255;
} // namespace

void stepThermalColor(RgbColor& c, int t, int previous)
{
    if (t == previous)
        return;
    // From 50 to 53 the change gives 2.7, cut to 2, so the component moves by 10; a change of one
    // degree is cut to 0.
    const int amount = 5 * std::abs(int((t - previous) * 0.9));
    const RgbColor target = thermalTargetColor(t);
    const auto up = [amount](int& v) { v = std::min(v + amount, Full); };
    const auto down = [amount](int& v) { v = std::max(v - amount, 0); };
    const auto stopAt = [](int& v, int goal, bool when) {
        if (when)
            v = goal;
    };
    int& R = c.r;
    int& G = c.g;
    int& B = c.b;

    if (t < previous) {   // cooling: red, yellow, green, cyan, blue
        if (R == Full && G >= 0 && G < Full && B == 0) {
            up(G);
            // The target stops the move only while the temperature belongs to this segment. When
            // cooling to 50, green may run on to 255, and a later cooling tick continues with red.
            stopAt(G, target.g, G > target.g && t >= 58);
        } else if (R > 0 && R <= Full && G == Full && B == 0) {
            down(R);
            stopAt(R, target.r, R < target.r && t >= 52);
        } else if (R == 0 && G == Full && B >= 0 && B < Full) {
            up(B);
            stopAt(B, target.b, B > target.b && t >= 46);
        } else if (R == 0 && G > 0 && G <= Full && B == Full) {
            down(G);
            // Blue ends the path, so this stop needs no temperature limit.
            stopAt(G, target.g, G < target.g);
        }
        return;
    }
    // warming: blue, cyan, green, yellow, red
    if (R == 0 && G >= 0 && G < Full && B == Full) {
        up(G);
        stopAt(G, target.g, G > target.g && t <= 46);
    } else if (R == 0 && G == Full && B > 0 && B <= Full) {
        down(B);
        stopAt(B, target.b, B < target.b && t <= 52);
    } else if (R >= 0 && R < Full && G == Full && B == 0) {
        up(R);
        stopAt(R, target.r, R > target.r && t <= 58);
    } else if (R == Full && G > 0 && G <= Full && B == 0) {
        down(G);
        stopAt(G, target.g, G < target.g && t <= 64);
    }
}
