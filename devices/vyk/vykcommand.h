#pragma once
// One entry of the Vyk command queue: what to send to which port of which
// bridge-attached box. Producers fill the service's builder entry and append a
// copy; the queue's consumer sends the entries one at a time.

#include <array>

enum VykCommandCode {
    VC_FanSpeed = 0,            // read fan speeds
    VC_Led12 = 1,               // 12-LED mode frame
    VC_Led9 = 2,                // 9-LED mode frame
    VC_SetDuty = 3,             // value = duty in percent
    VC_TurnOff = 4,
    VC_TurnOn = 5,
    VC_Save = 6,
    VC_Cross = 7,               // value = effect value
    VC_Cross9Led = 8,
    VC_Temperature = 9,         // value, value2, value3 = red, green, blue
    VC_MusicLight = 10,
    VC_MusicLight9Led = 11,
    VC_MusicEQ = 12,
    VC_MusicEQ9Led = 13,
    VC_MusicWater = 14,
    VC_MusicWater9Led = 15,
    VC_Meteor = 16,
    VC_Meteor9Led = 17,
    VC_BlackMeteor = 18,
    VC_BlackMeteor9Led = 19,
    VC_Aurora = 20,             // first, second, third = colour steps
    VC_ProbeBox = 21,           // value = bridge number
    VC_ProbeBatchEnd = 22,      // value = bridge number
};

struct VykCommand {
    // The aurora steps in the shape of the service's aurora tables: seven per
    // port for ports 0 to 4, port p at 7p to 7p + 6.
    static constexpr int AuroraSteps = 35;

    int box = 0;
    int fan = 0;
    int command = VC_FanSpeed;
    std::array<int, AuroraSteps> first{};
    std::array<int, AuroraSteps> second{};
    std::array<int, AuroraSteps> third{};
    int value = 0;
    int value2 = 0;
    int value3 = 0;
};
