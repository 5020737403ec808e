/*
 * Builds the raw bytes of a Vyk frame: led12 zero-fills the buffer, has writeHeader fill the first
 * five bytes with the port mask merged into the command, then adds the mode byte and four bytes
 * per LED.
 */
#include "vykframe.h"

#include "devices/zora/halvodezuhid.h"

#include "settings/types.h"

#include <algorithm>

namespace VykFrame {

namespace {
constexpr int HeaderSize = 5;
constexpr int AddressOffset = 9;
} // namespace

int portMask(int port)
{
    return port >= 0 && port <= 2 ? 1 << port : 0;
}

void writeHeader(std::uint8_t* frame, int box, int command)
{
    frame[0] = 0x26;
    frame[1] = 0x4A;
    frame[2] = 0x20;
    frame[3] = std::uint8_t((box + AddressOffset) & 0xFF);
    frame[4] = std::uint8_t(command & 0xFF);
}

Led12 led12(int box, int port, int modeByte, const int* red, const int* green, const int* blue,
            const float* brightness)
{
    Led12 frame{};
    writeHeader(frame.data(), box, Led12Command | portMask(port));
    frame[HeaderSize] = std::uint8_t(modeByte & 0xFF);
    for (int i = 0; i < DezuLedCount; ++i) {
        // The first LED follows the header and mode byte at offset 6, so LED 11 takes bytes 50 to
        // 53 and ends the 54-byte frame exactly.
        std::uint8_t* led = frame.data() + HeaderSize + 1 + 4 * i;
        led[0] = colourByte(red[i]);
        led[1] = colourByte(green[i]);
        led[2] = colourByte(blue[i]);
        led[3] = std::uint8_t(std::clamp(scaledColour(100, brightness[i]), 0, 100));
    }
    return frame;
}

} // namespace VykFrame
