#pragma once
// Frames of the Vyk controllers behind the bridge chip: 26 4A 20, the box's
// address (box index + 9), a command byte and its parameters, in a
// zero-filled buffer.

#include <array>
#include <cstdint>

namespace VykFrame {

constexpr int Led12Size = 54;           // header, mode byte, 12 x (R, G, B, brightness %)
constexpr int Led12Command = 0x20;      // OR the port mask
constexpr int StillMode = 0x40;         // mode byte of a still frame
constexpr int ReplyCapacity = 8;        // reply buffer of a frame exchange
constexpr int ExchangeTimeout = 100;

using Led12 = std::array<std::uint8_t, Led12Size>;

// One-hot mask of port 0..2 (0x01, 0x02, 0x04); 0 for any other port.
int portMask(int port);
// Writes 26 4A 20, box + 9 and the command byte.
void writeHeader(std::uint8_t* frame, int box, int command);
// A 12-LED frame: LED i carries its red, green and blue bytes and the
// brightness as a percentage (brightness x 100, truncated, clamped to 0..100);
// colours are clamped to 0..255.
Led12 led12(int box, int port, int modeByte, const int* red, const int* green, const int* blue,
            const float* brightness);

} // namespace VykFrame
