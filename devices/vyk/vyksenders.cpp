/*
 * Composes the byte frames for the Vyk controllers and decodes two kinds of reply, without sending
 * anything or keeping state. Plain commands go through command(), which puts the header before the
 * parameters. LED frames go through the local Frame class, which starts dark and is filled with
 * set(), where a later call for the same LED replaces the earlier one. Some effects rely on that:
 * they lay down a base first and then overwrite the LEDs that stand out. An empty array from
 * cross() or aurora() means there is no frame to send.
 */
#include "vyksenders.h"

#include "vykframe.h"
#include "devices/zora/halvodezufan.h"
#include "devices/zora/halvodezuhid.h"

#include "settings/types.h"

#include <algorithm>

namespace VykSenders {

namespace {
constexpr int SpeedDividend = 1200000;
constexpr int FullBrightness = 100;

constexpr int Led9Command = 0x10;
constexpr int AuroraStepsPerPort = 7;
constexpr int AuroraTableSize = 35;
constexpr int WaterBase = 10;   // the base of the water effects: a tenth

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// A zero-filled effect frame of `leds` LEDs with its mode byte.
class Frame
{
public:
    // Any count other than twelve selects the 9-LED command, so leds should be 12 or 9.
    Frame(int box, int port, int leds, int modeByte)
        : m_leds(leds)
    {
        const int base = leds == DezuLedCount ? VykFrame::Led12Command : Led9Command;
        m_bytes = command(box, base | VykFrame::portMask(port), QByteArray(1, char(modeByte & 0xFF)));
        m_bytes.append(QByteArray(4 * leds, '\0'));
    }
    void set(int led, const Rgb& c, int brightness)
    {
        // An LED outside the frame is ignored, which keeps the writes below inside the buffer.
        if (led < 0 || led >= m_leds)
            return;
        char* p = m_bytes.data() + 6 + 4 * led;
        // Held to a byte here, whatever the colour's source.
        p[0] = char(std::clamp(c.r, 0, 255));
        p[1] = char(std::clamp(c.g, 0, 255));
        p[2] = char(std::clamp(c.b, 0, 255));
        p[3] = char(std::clamp(brightness, 0, FullBrightness));
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    int m_leds;
};

// Colour or brightness percentage times a brightness factor, limited to a
// byte (a stored factor may be anything).
int percent(float brightness)
{
    return ::scaledColour(FullBrightness, brightness);
}

int scaled(int colour, float brightness)
{
    return ::scaledColour(colour, brightness);
}

Rgb stored(const HalvoDezuFan& f, int led)
{
    return {f.rColor[led], f.gColor[led], f.bColor[led]};
}

Rgb single(const HalvoDezuFan& f)
{
    return {f.singleR, f.singleG, f.singleB};
}

// The colour of an LED times its brightness; the single colour times the
// single brightness in colour mode Single.
Rgb scaledColour(const HalvoDezuFan& f, int led)
{
    if (f.colorMode == CM_Single)
        return {scaled(f.singleR, f.singleBright), scaled(f.singleG, f.singleBright), scaled(f.singleB, f.singleBright)};
    return {scaled(f.rColor[led], f.bright[led]), scaled(f.gColor[led], f.bright[led]),
            scaled(f.bColor[led], f.bright[led])};
}

Rgb seriesColour(const Series& s, int index)
{
    return {s.red[index], s.green[index], s.blue[index]};
}

// Positions a meteor point may take: six on a six-LED device unless the
// series shows one colour.
int meteorPositions(const Series& s, int fanType, int leds)
{
    return s.colorMode != CM_Single && fanType == DFT_FrennelHalvoRGB ? 6 : leds;
}

bool pointAt(const MeteorPoint& point, int port, int position)
{
    return point.led == position && point.port == port;
}

Rgb dimmed(const Rgb& c)
{
    // The fraction is dropped: 255 becomes 25.
    return {int(c.r * (1.0 / WaterBase)), int(c.g * (1.0 / WaterBase)), int(c.b * (1.0 / WaterBase))};
}

} // namespace

QByteArray command(int box, int commandByte, const QByteArray& parameters)
{
    QByteArray frame(5, '\0');
    VykFrame::writeHeader(reinterpret_cast<std::uint8_t*>(frame.data()), box, commandByte);
    return frame + parameters;
}

QByteArray readSpeeds(int box)
{
    return command(box, ReadSpeeds);
}

QByteArray setDuty(int box, int port, int duty, int fanType)
{
    duty = std::clamp(duty, 0, 100);
    // The minimum comes after the clamp, so even a duty of 0 reaches a fan as 23. For port 2 the
    // parameter bytes are then 04 17.
    if (fanType == DFT_HalvoZora)
        duty = std::max(duty, MinimumFanDuty);
    const int mask = VykFrame::portMask(port);
    QByteArray parameters;
    parameters.append(char(mask ? mask : 0x01)).append(char(duty));
    return command(box, SetDuty, parameters);
}

QByteArray save(int box)
{
    return command(box, Save);
}

QByteArray readFirmware(int box)
{
    return command(box, ReadFirmware);
}

QByteArray turnOn(int box, int port)
{
    // A port outside 0..2 gives mask 0 here; there is no fallback to port 0 as in setDuty.
    return command(box, TurnOn, QByteArray(1, char(VykFrame::portMask(port))));
}

QByteArray turnOff(int box, int port)
{
    return Frame(box, port, DezuLedCount, VykFrame::StillMode).bytes();
}

QByteArray temperature(int box, int port, int red, int green, int blue)
{
    Frame frame(box, port, DezuLedCount, VykFrame::StillMode);
    for (int i = 0; i < DezuLedCount; ++i)
        frame.set(i, {red, green, blue}, FullBrightness);
    return frame.bytes();
}

int speedOfPort(const QByteArray& replyData, int port)
{
    if (port < 0 || replyData.size() < 2 * port + 2)
        return 0;
    // The casts keep bytes above 0x7F from turning negative where char is signed. For port 1,
    // bytes 03 E8 give a period of 1000 and so a speed of 1200; the division drops any fraction.
    const int period = (std::uint8_t(replyData[2 * port]) << 8) | std::uint8_t(replyData[2 * port + 1]);
    return period ? SpeedDividend / period : 0;
}

QString firmwareText(const QByteArray& replyData)
{
    if (replyData.size() < 2)
        return QStringLiteral("0");
    const int first = std::uint8_t(replyData[0]);
    const int second = std::uint8_t(replyData[1]);
    // The high half of the first byte is left out: bytes 12 34 give 2.3.4.
    return QStringLiteral("%1.%2.%3").arg(first & 0x0F).arg(second >> 4).arg(second & 0x0F);
}

int modeCode(int lightMode)
{
    // The codes leave the low four bits clear, where ledMode adds the speed. An unlisted mode gets
    // the same code as Wave.
    switch (lightMode) {
    case LM_Flow: return 0x50;
    case LM_RGBSpectrum: return 0x60;
    case LM_Ripple: return 0x10;
    case LM_Blink: return 0x20;
    case LM_Pulse: return 0x30;
    case LM_Wave: return 0x00;
    case LM_FullLighted: return 0x40;
    case LM_CopyColor: return 0x70;
    default: return 0x00;
    }
}

QByteArray ledMode(int box, int port, const HalvoDezuFan& f, int code, int leds)
{
    // The clamp keeps the speed inside bits 2 and 3, so it can't spill into the mode code: code
    // 0x50 at speed 3 gives 0x5C.
    Frame frame(box, port, leds, code | (std::clamp(f.lightSpeed, 0, 3) << 2));
    if (f.lightMode == LM_Ripple) {
        frame.set(0, single(f), FullBrightness);
        return frame.bytes();
    }
    // Colour and brightness travel apart here: the colour stays unscaled and the factor goes into
    // the percentage byte.
    for (int i = 0; i < leds; ++i) {
        if (f.colorMode == CM_Single)
            frame.set(i, single(f), percent(f.singleBright));
        else
            frame.set(i, stored(f, i), percent(f.bright[i]));
    }
    return frame.bytes();
}

// points must hold three entries, in the order that matches the factors. An LED shows its series
// colour, dimmed by the factor, when a point sits on it, and stays dark otherwise: a red of 255
// becomes 255, 102 and 25 along the trail. Where two points share a position the later one wins,
// because it is set last.
QByteArray meteor(int box, int port, int fanType, const Series& series, const MeteorPoint* points, int leds)
{
    static const float factor[3] = {1.0f, 0.4f, 0.1f};
    Frame frame(box, port, leds, VykFrame::StillMode);
    const int positions = meteorPositions(series, fanType, leds);
    for (int p = 0; p < positions; ++p) {
        Rgb c;
        // Single mode uses entry 12, the one after the LED colours. Otherwise a six-LED device
        // takes every second colour: positions 0 to 5 use entries 1, 3, ..., 11.
        if (series.colorMode == CM_Single)
            c = seriesColour(series, DezuLedCount);
        else
            c = seriesColour(series, fanType == DFT_FrennelHalvoRGB ? 2 * p + 1 : p);
        for (int i = 0; i < 3; ++i) {
            if (pointAt(points[i], port, p))
                frame.set(p, {int(float(c.r) * factor[i]), int(float(c.g) * factor[i]), int(float(c.b) * factor[i])},
                          FullBrightness);
        }
    }
    return frame.bytes();
}

// The inverse of meteor(): the LEDs get their series colours first, then the three points are
// overwritten with black, without grading. The base takes its colours by LED number, not by every
// second entry.
QByteArray blackMeteor(int box, int port, int fanType, const Series& series, const MeteorPoint* points,
                       int leds)
{
    Frame frame(box, port, leds, VykFrame::StillMode);
    for (int p = 0; p < leds; ++p)
        frame.set(p, seriesColour(series, series.colorMode == CM_Single ? DezuLedCount : p), FullBrightness);
    const int positions = meteorPositions(series, fanType, leds);
    for (int p = 0; p < positions; ++p) {
        for (int i = 0; i < 3; ++i) {
            if (pointAt(points[i], port, p))
                frame.set(p, Rgb(), FullBrightness);
        }
    }
    return frame.bytes();
}

// Lights one LED or a mirrored pair and leaves the rest dark. lit[1] stays -1 when the position
// has no partner, and the drawing loop skips it.
QByteArray cross(int box, int port, const HalvoDezuFan& f, int position, bool nine)
{
    int lit[2] = {-1, -1};
    if (f.fanType == DFT_FrennelHalvoRGB) {
        if (position < 0)
            return QByteArray();
        // Positions wrap every six. Position 8 becomes 2 and pairs with LED 4, while 0 and 3 stand
        // alone.
        const int m = position % 6;
        lit[0] = m;
        if (m != 0 && m != 3)
            lit[1] = 6 - m;
    } else if (nine) {
        if (position < 0 || position > 9)
            return QByteArray();
        lit[0] = position;
        if (position != 0)
            lit[1] = 9 - position;
    } else {
        if (position < 0 || position >= DezuLedCount)
            return QByteArray();
        // Position 2 pairs with LED 10, while 0 and 6 are their own mirror images.
        lit[0] = position;
        if (position != 0 && position != 6)
            lit[1] = DezuLedCount - position;
    }
    Frame frame(box, port, DezuLedCount, VykFrame::StillMode);
    for (int q : lit) {
        if (q >= 0)
            frame.set(q, f.colorMode == CM_Single ? single(f) : stored(f, q), FullBrightness);
    }
    return frame.bytes();
}

QByteArray aurora(int box, int port, const int* first, const int* second, const int* third)
{
    // The steps rise and fall around the ring, so neighbouring LEDs differ by one step, with the
    // highest at LED 2 and the lowest at LED 8.
    static const int step[DezuLedCount] = {4, 5, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3};
    // Port 4 needs entries 28 to 34, the last of the table; port 5 would read beyond it.
    if (port < 0 || AuroraStepsPerPort * (port + 1) > AuroraTableSize)
        return QByteArray();
    Frame frame(box, port, DezuLedCount, VykFrame::StillMode);
    for (int i = 0; i < DezuLedCount; ++i) {
        const int k = AuroraStepsPerPort * port + step[i];
        // Red comes from the second table and green from the first, so callers must pass them in
        // that order.
        frame.set(i, {second[k], first[k], third[k]}, FullBrightness);
    }
    return frame.bytes();
}

QByteArray musicLight(int box, int port, const HalvoDezuFan& f, int level, int leds)
{
    Frame frame(box, port, leds, VykFrame::StillMode);
    // Colour modes other than these two leave the frame dark.
    if (f.colorMode == CM_RGB || f.colorMode == CM_Single) {
        for (int i = 0; i < leds; ++i)
            frame.set(i, f.colorMode == CM_Single ? single(f) : stored(f, i), level);
    }
    return frame.bytes();
}

QByteArray musicLevelBar(int box, int port, const HalvoDezuFan& f, int level, int leds)
{
    static const int threshold12[DezuLedCount] = {0, 0, 8, 16, 25, 33, 41, 50, 58, 66, 75, 83};
    static const int threshold9[9] = {0, 0, 20, 30, 40, 50, 60, 70, 80};
    // Both tables ascend, so the loop below can stop at the first threshold above the level. Level
    // 50 lights eight LEDs of twelve, or six of nine.
    const int* threshold = leds == DezuLedCount ? threshold12 : threshold9;
    Frame frame(box, port, leds, VykFrame::StillMode);
    if (level < 0 || level > 99)
        return frame.bytes();
    for (int i = 0; i < leds && level >= threshold[i]; ++i)
        frame.set(i, scaledColour(f, i), level);
    return frame.bytes();
}

QByteArray musicWater(int box, int port, const HalvoDezuFan& f, int level)
{
    static const int bound[DezuLedCount + 1] = {0, 8, 16, 25, 33, 41, 50, 58, 66, 75, 83, 91, 100};
    Frame frame(box, port, DezuLedCount, VykFrame::StillMode);
    for (int i = 0; i < DezuLedCount; ++i)
        frame.set(i, dimmed(scaledColour(f, i)), FullBrightness);
    // The ranges don't overlap, so at most one pair is raised. Level 60 lies in 58..65, k is 7,
    // and LEDs 1 and 7 change from a tenth to their full colour.
    for (int k = 0; k < DezuLedCount; ++k) {
        if (level >= bound[k] && level < bound[k + 1]) {
            for (int led : {k % 6, k % 6 + 6})
                frame.set(led, scaledColour(f, led), FullBrightness);
        }
    }
    return frame.bytes();
}

QByteArray musicWater9(int box, int port, const HalvoDezuFan& f, int level)
{
    Frame frame(box, port, DezuLedCount, VykFrame::StillMode);
    for (int i = 0; i < DezuLedCount; ++i)
        frame.set(i, dimmed(scaledColour(f, i)), FullBrightness);
    // Three groups of three LEDs, each shown over three level ranges of ten;
    // the level between two ranges shows none.
    int group = -1;
    if (level >= 0 && level <= 100) {
        static const int first[9] = {0, 12, 23, 34, 45, 56, 67, 78, 89};
        static const int last[9] = {10, 21, 32, 43, 54, 65, 76, 87, 100};
        for (int r = 0; r < 9; ++r) {
            if (level >= first[r] && level <= last[r])
                group = r % 3;
        }
    }
    // Level 50 falls in 45..54, the range with index 4, which selects group 1: LEDs 1, 4 and 7.
    // Unlike in musicWater, their brightness byte is the level itself.
    if (group >= 0) {
        for (int led = group; led < 9; led += 3)
            frame.set(led, scaledColour(f, led), level);
    }
    return frame.bytes();
}

} // namespace VykSenders
