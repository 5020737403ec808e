/*
 * Draws key colours on the keyboard in packets. A drawing method picks key numbers from the tables
 * and formulas, keyLedCode translates them, and putKey collects them in m_packet and sends it when
 * full; flush sends a part-filled one. The drawing methods share m_packet, so each empties it
 * before it collects. sendGradient gives each column a colour, while sendVolumeBars picks one of
 * three bar layouts by the mode and closes the frame with a packet of its own.
 */
#include "q5keyboardusb.h"

#include "colourbyte.h"
#include "settings/config.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

constexpr int KeyboardInterface = 1;

// Indexed by key number. The tables and formulas below work in key numbers, so the order here must
// stay.
constexpr std::uint8_t LedCodes[110] = {
    96, 97, 98, 99, 104, 105, 106, 112, 113, 114,   // 0..9
    67, 68, 69, 0, 1, 8, 9, 16, 17, 24,             // 10..19
    25, 32, 33, 40, 41, 48, 49, 2, 3, 10,           // 20..29
    11, 18, 19, 26, 27, 34, 35, 42, 43, 50,         // 30..39
    51, 4, 5, 12, 13, 20, 21, 28, 29, 36,           // 40..49
    37, 44, 45, 52, 6, 7, 14, 15, 22, 23,           // 50..59
    30, 31, 38, 39, 46, 47, 91, 90, 92, 93,         // 60..69
    94, 95, 60, 54, 102, 103, 107, 56, 57, 64,      // 70..79
    58, 59, 66, 61, 63, 62, 70, 72, 73, 80,         // 80..89
    81, 74, 75, 82, 83, 76, 77, 84, 78, 79,         // 90..99
    86, 85, 71, 87, 109, 110, 116, 125, 117, 126,   // 100..109
};

using Keys = std::vector<int>;

// The keys of each gradient column, left to right. Key 26 stands in columns
// 13 and 14 and ends in the colour of column 14.
const Keys GradientKeys[Q5KeyboardUsb::GradientColumns] = {
    {0, 13, 27, 41, 54, 66, 67}, {14, 28, 42, 55, 68}, {1, 15, 29, 43, 56}, {2, 16, 30, 44, 57},
    {3, 17, 31, 45, 58, 69}, {4, 18, 32, 46, 59}, {19, 33, 47, 60}, {5, 20, 34, 48, 61},
    {6, 21, 35, 49, 62}, {7, 22, 36, 50, 63, 70}, {8, 23, 37, 51, 64}, {9, 24, 38, 52},
    {10, 25, 39, 71}, {11, 12, 26, 40, 53, 65, 72, 73}, {74, 77, 26, 80, 84}, {75, 78, 81, 83, 85},
    {76, 79, 82, 86}, {106, 87, 91, 95, 98, 102}, {107, 88, 92, 96, 99}, {108, 89, 93, 97, 100, 103},
    {109, 90, 94, 101},
};

// Equaliser keys by row (0 at the bottom) and band.
const Keys EqualiserKeys[6][Q5KeyboardUsb::BandCount] = {
    {{66, 67}, {68}, {69}, {69}, {69}, {70}, {71}, {72, 73}, {84, 85, 86}, {102}, {103}},
    {{54}, {55, 56}, {57, 58}, {59, 60}, {61, 62}, {63, 64}, {}, {65}, {83}, {98, 99}, {100, 101}},
    {{41}, {42, 43}, {44, 45}, {46, 47}, {48, 49}, {50, 51}, {52}, {53}, {}, {95, 96}, {97}},
    {{27}, {28, 29}, {30, 31}, {32, 33}, {34, 35}, {36, 37}, {38, 39}, {40}, {80, 81, 82}, {91, 92}, {93, 94}},
    {{13}, {14, 15}, {16, 17}, {18, 19}, {20, 21}, {22, 23}, {24, 25}, {26}, {77, 78, 79}, {87, 88}, {89, 90}},
    {{0}, {1}, {2, 3}, {4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {74, 75, 76}, {106, 107}, {108, 109}},
};

// The key of column c in keyboard row k (0 at the top) for the horizontal
// bars; -1 where the row has none.
int rowKey(int k, int c)
{
    // The offsets change where the key numbers jump: in row 0 column 12 is key 12, but column 13
    // is key 74.
    switch (k) {
    case 0:
        return c <= 12 ? c : c + 61;
    case 1:
        return c < 14 ? c + 13 : c <= 16 ? c + 63 : c + 70;
    case 2:
        return c < 14 ? c + 27 : c <= 16 ? c + 66 : c + 73;
    case 3:
        return c < 13 ? c + 41 : (c >= 17 && c <= 19) ? c + 78 : -1;
    case 4:
        if (c < 12)
            return c + 54;
        if (c == 13)
            return 83;
        return (c >= 15 && c <= 18) ? c + 83 : -1;
    case 5:
        if (c < 8)
            return c + 66;
        if (c >= 14 && c <= 16)
            return c + 70;
        return (c == 18 || c == 19) ? c + 84 : -1;
    default:
        return -1;
    }
}

// The keys of step s of mirrored row k (0 at the top): the left key, then the
// right key.
Keys mirroredKeys(int k, int s)
{
    // In row 0 the left keys count down and the right ones up from the middle: step 0 gives 7 and
    // 8, step 5 gives 2 and 74.
    switch (k) {
    case 0:
        if (s > 7)
            return {};
        return {7 - s, s < 5 ? s + 8 : s + 69};
    case 1:
        // Needs no upper bound: the caller stops at step 9, which gives keys 13 and 89.
        return {22 - s, s < 4 ? s + 23 : s <= 6 ? s + 73 : s + 80};
    case 2:
        if (s > 8)
            return {};
        return {35 - s, s < 5 ? s + 36 : s <= 7 ? s + 75 : 91};
    case 3:
        if (s > 8)
            return {};
        if (s == 4 || s == 5)
            return {49 - s};
        return {49 - s, s < 4 ? s + 50 : s + 89};
    case 4:
        if (s > 7)
            return {};
        return {61 - s, s < 5 ? s + 62 : s == 5 ? 83 : s + 92};
    case 5:
        if (s == 0)
            return {70};
        // Key 69 comes in steps 1 to 4, so the last state sent for it is that of step 4: lit above
        // level 40.
        if (s <= 3)
            return {s + 70, 69};
        if (s == 4)
            return {69};
        if (s == 5)
            return {84};
        if (s <= 7)
            return {s + 79, 74 - s};
        if (s == 8)
            return {102, 66};
        return {};
    default:
        return {};
    }
}

bool endsPacket(int position, std::initializer_list<int> ends)
{
    for (int e : ends)
        if (position == e)
            return true;
    return false;
}

} // namespace

int Q5KeyboardUsb::open()
{
    // Keys collected before a reopening must not go out through the new handle.
    m_packet = KeyPacket{};
    return m_link.open(Config::peripheralVendorId, Config::q5KeyboardProductId, KeyboardInterface) ? 1 : 0;
}

void Q5KeyboardUsb::sendPacket(const std::array<std::uint8_t, PacketSize>& packet)
{
    // Report id 0 (the keyboard numbers no reports), then the packet.
    HidLink::Bytes report(PacketSize + 1, 0);
    std::copy(packet.begin(), packet.end(), report.begin() + 1);
    m_link.write(report);
}

void Q5KeyboardUsb::start()
{
    std::array<std::uint8_t, PacketSize> p{};
    p[0] = 0x41;
    p[1] = 0x03;
    sendPacket(p);
}

void Q5KeyboardUsb::putKey(int ledCode, int red, int green, int blue)
{
    // The count starts at 1, so the first key takes bytes 4 to 7, behind the header in bytes 0 to
    // 2; byte 3 stays 0.
    const int k = ++m_packet.count;
    auto& b = m_packet.bytes;
    b[0] = 0xC0;
    b[1] = 0x01;
    b[2] = std::uint8_t(k);
    b[4 * k] = std::uint8_t(ledCode);
    b[4 * k + 1] = colourByte(red);
    b[4 * k + 2] = colourByte(green);
    b[4 * k + 3] = colourByte(blue);
    if (k >= KeysPerPacket) {
        sendPacket(b);
        m_packet = KeyPacket{};
    }
}

void Q5KeyboardUsb::flush()
{
    // The header is written again because putKey may not have run since the last reset; a packet
    // with a count of 0 is sent as well.
    m_packet.bytes[0] = 0xC0;
    m_packet.bytes[1] = 0x01;
    m_packet.bytes[2] = std::uint8_t(m_packet.count);
    sendPacket(m_packet.bytes);
    m_packet = KeyPacket{};
}

int* Q5KeyboardUsb::interpolateColours(const int* in)
{
    // Belongs to the caller, who must free it with delete[]; the parentheses fill it with zeros.
    int* out = new int[2 * GradientInputs - 2]();
    for (int i = 0; i <= 10; ++i)
        out[2 * i] = in[i];
    for (int i = 1; i <= 10; ++i) {
        // Half the distance, rounded down, from the left neighbour: 10 and 21 give 15, 21 and 10
        // give 16.
        const int d = std::abs(in[i] - in[i - 1]) / 2;
        out[2 * i - 1] = in[i] > in[i - 1] ? out[2 * i - 2] + d : out[2 * i - 2] - d;
    }
    // The last input gets no value between: in[10] stands at 20 and in[11] directly at 21.
    out[21] = in[11];
    return out;
}

void Q5KeyboardUsb::sendGradient(const int* red, const int* green, const int* blue)
{
    if (!red || !green || !blue)
        return;
    const std::unique_ptr<int[]> r(interpolateColours(red));
    const std::unique_ptr<int[]> g(interpolateColours(green));
    const std::unique_ptr<int[]> b(interpolateColours(blue));
    m_packet = KeyPacket{};
    for (int c = 0; c < GradientColumns; ++c)
        for (int key : GradientKeys[c])
            putKey(keyLedCode(key), r[c], g[c], b[c]);
    // Without the test flush would send an empty packet whenever the last key had just filled one.
    if (m_packet.count > 0)
        flush();
}

void Q5KeyboardUsb::setBarMode(int mode)
{
    m_barMode = mode;
    m_barColours = DefaultBarColours;
}

void Q5KeyboardUsb::putBarKey(int key, bool lit, const Colour& colour)
{
    // Unlit keys are sent too, as black, so a frame also covers the part by which a bar has
    // shrunk.
    if (lit)
        putKey(keyLedCode(key), colour.red, colour.green, colour.blue);
    else
        putKey(keyLedCode(key), 0, 0, 0);
}

void Q5KeyboardUsb::drawEqualiser(const int* levels)
{
    for (int r = 0; r < 6; ++r) {
        m_packet = KeyPacket{};
        for (int b = 0; b < BandCount; ++b) {
            // Level 40 passes 0, 17 and 34 and lights rows 0 to 2; level 0 lights none. The row
            // counts from the bottom but the colours from the top, hence 5 - r.
            for (int key : EqualiserKeys[r][b])
                putBarKey(key, levels[b] > 17 * r, m_barColours[5 - r]);
            // Splits a row into band 0, bands 1 to 5 and bands 6 to 10.
            if (endsPacket(b, {0, 5, 10}))
                flush();
        }
    }
}

void Q5KeyboardUsb::drawRows(const int* levels)
{
    for (int k = 0; k < 6; ++k) {
        m_packet = KeyPacket{};
        for (int c = 0; c < GradientColumns; ++c) {
            // Row k shows level k, so only the first six levels count here; level 50 passes 48 and
            // lights columns 0 to 4.
            const int key = rowKey(k, c);
            // A gap must be skipped, as keyLedCode hands -1 through unchanged.
            if (key >= 0)
                putBarKey(key, levels[k] > 12 * c, m_barColours[k]);
            // Stands outside the key test, so that a gap in column 10 or 20 still ends the packet.
            if (endsPacket(c, {0, 10, 20}))
                flush();
        }
    }
}

void Q5KeyboardUsb::drawMirrored(const int* levels)
{
    for (int k = 0; k < 6; ++k) {
        m_packet = KeyPacket{};
        for (int s = 0; s < 10; ++s) {
            // Level 35 passes 30 and lights steps 0 to 3.
            for (int key : mirroredKeys(k, s))
                putBarKey(key, levels[k] > 10 * s, m_barColours[k]);
            if (endsPacket(s, {0, 3, 6, 9}))
                flush();
        }
    }
}

void Q5KeyboardUsb::sendVolumeBars(const int* levels)
{
    if (!levels)
        return;
    switch (m_barMode) {
    case 0:
        drawEqualiser(levels);
        break;
    case 1:
        drawRows(levels);
        break;
    case 2:
        drawMirrored(levels);
        break;
    default:
        // An unknown mode sends nothing, not even the closing packet.
        return;
    }
    std::array<std::uint8_t, PacketSize> end{};
    end[0] = 0xC0;
    end[1] = 0xF0;
    sendPacket(end);
}

int Q5KeyboardUsb::keyLedCode(int keyIndex)
{
    // Numbers outside 0 to 109 come back unchanged instead of reading past the table.
    return keyIndex >= 0 && keyIndex < 110 ? LedCodes[keyIndex] : keyIndex;
}
