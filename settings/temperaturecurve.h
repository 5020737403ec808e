#pragma once
// The fan duty a CPU temperature asks for, shared by the Zora, Vyk, Ternal
// and first-generation fans that follow the temperature, and the fixed duty
// of a speed number.

namespace TemperatureCurve {

// 30 % below 42 degrees, 40 % from 42 and 10 % more for every three degrees
// after, 100 % from 60 degrees.
int duty(int celsius);
// The cap of a speed level 0..5 (clamped) on the curve: 10 x (level + 5) %,
// 50 % to 100 %.
int levelCap(int speedLevel);
// The curve capped by a speed level.
int cappedDuty(int celsius, int speedLevel);
// The fixed duty of a Zora or Ternal speed number 0..10 (clamped): 30 % for
// 0, 7 % more a step, 100 % for 10.
int speedNumberDuty(int number);

} // namespace TemperatureCurve
