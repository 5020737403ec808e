/*
 * Checks a numeric message and turns it into a Request, without carrying anything out. read()
 * first sorts out the numbers that are not consumed, then refuses parameters beyond 32 bits, and
 * last switches on the message. pageValue() holds the port and range checks shared by the messages
 * for a port page. A refused value comes back as Refused with the reason in its log text, and
 * nothing is kept between calls.
 */
#include "privatemessages.h"

#include "settings/types.h"

#include <limits>

namespace PrivateMessages {

namespace {

// These limits are the highest accepted enumerators; a mode or speed added after them is refused
// until the limit here moves too.
constexpr int MaxLightMode = LM_Swirl;
constexpr int MaxColorMode = CM_Off;
constexpr int MaxLightSpeed = LS_Slow;
constexpr int MaxBrightness = 10;
constexpr int MaxPin = 9999;

bool inRange(qint64 v, qint64 low, qint64 high)
{
    return v >= low && v <= high;
}

Request make(Action action)
{
    Request r;
    r.action = action;
    return r;
}

Request refused(const QString& why)
{
    Request r = make(Action::Refused);
    r.log = why;
    return r;
}

// A message for one Zora port page: lParam is the port, wParam a value in
// low..high.
Request pageValue(Action action, qint64 wParam, qint64 lParam, qint64 low, qint64 high)
{
    // Both checks work on the 64-bit numbers, before the casts to int below could cut them.
    if (!inRange(lParam, 0, DezuPortCount - 1))
        return refused(QStringLiteral("no port page %1").arg(lParam));
    if (!inRange(wParam, low, high))
        return refused(QStringLiteral("value %1 out of range").arg(wParam));
    Request r = make(action);
    r.port = int(lParam);
    r.value = int(wParam);
    return r;
}

} // namespace

QString pinText(int value)
{
    const QString digits = QString::number(value);
    return value < 1000 ? QLatin1Char('0') + digits : digits;
}

LedMask ledMask(int value)
{
    QString bits = QString::number(uint(value), 2);
    // Padding to twelve characters keeps bits.at(i) inside the text. For example 5 becomes
    // "000000000101", which turns on LEDs 9 and 11.
    if (bits.size() < LedCount)
        bits.prepend(QString(LedCount - bits.size(), QLatin1Char('0')));
    LedMask leds{};
    for (int i = 0; i < LedCount; ++i)
        leds[std::size_t(i)] = bits.at(i) == QLatin1Char('1');
    return leds;
}

Request read(int message, qint64 wParam, qint64 lParam)
{
    // The values are 32-bit signed numbers, as their senders know them.
    constexpr qint64 low = std::numeric_limits<qint32>::min();
    constexpr qint64 high = std::numeric_limits<qint32>::max();
    const bool isOurs = message == 0x0010 || message == 0x2333 || (message >= 0x8101 && message <= 0x8113)
        || message == 0x8115 || (message >= 0x8117 && message <= 0x8128);
    // These numbers fall inside the ranges above but are not consumed: 0x8109 and 0x8110 are ours,
    // while 0x810C takes its normal course.
    const bool gap = (message >= 0x810A && message <= 0x810F) || (message >= 0x811A && message <= 0x811F);
    if (!isOurs || gap)
        return make(Action::NotConsumed);
    // Comes after the test for our own numbers, so a foreign message with large values is passed
    // on and not refused. The int() casts in the switch depend on it.
    if (!inRange(wParam, low, high) || !inRange(lParam, low, high))
        return refused(QStringLiteral("a value beyond 32 bits"));

    const bool flag = wParam != 0;
    Request r;
    switch (message) {
    case 0x0010:
        return make(Action::HideWindow);
    case 0x2333:
        r = make(Action::Nothing);
        r.log = QStringLiteral("0x23330x2333");
        return r;
    case 0x8101:
        r = make(flag ? Action::ShowView : Action::HideView);
        r.log = QStringLiteral("8101:");
        return r;
    case 0x8102:
    case 0x8103:
        r = make(message == 0x8102 ? Action::SetAutoUpdate : Action::SetOpenPassword);
        r.flag = flag;
        return r;
    case 0x8104:
        // One number carries both the switch and the PIN: 0 clears the flag and still gives the
        // text "00", while 123 sets it and gives "0123".
        if (!inRange(wParam, 0, MaxPin))
            return refused(QStringLiteral("a PIN of more than four digits"));
        r = make(Action::SetPassword);
        r.flag = flag;
        r.text = pinText(int(wParam));
        return r;
    case 0x8105:
        return make(flag ? Action::CloseWindow : Action::Nothing);
    case 0x8106:
        if (!inRange(wParam, 0, BoxCount - 1))
            return refused(QStringLiteral("no box %1").arg(wParam));
        r = make(Action::ChangeBox);
        r.value = int(wParam);
        return r;
    case 0x8107:
        if (!inRange(wParam, 0, 4))
            return refused(QStringLiteral("no profile index %1").arg(wParam));
        r = make(Action::SelectProfile);
        r.value = int(wParam) + 1;
        return r;
    case 0x8109:
        r = make(Action::Nothing);
        r.log = QStringLiteral("btn_performance");
        return r;
    case 0x8110:
        r = make(Action::Nothing);
        r.log = QStringLiteral("pushSilent()");
        return r;
    case 0x8117:
        return pageValue(Action::SetBrightness, wParam, lParam, 0, MaxBrightness);
    case 0x8120:
        // The lower bound of 0 refuses negative masks, so the conversion to uint in ledMask()
        // keeps the value.
        r = pageValue(Action::SetLeds, wParam, lParam, 0, high);
        if (r.action == Action::SetLeds)
            r.leds = ledMask(r.value);
        return r;
    case 0x8122:
        return pageValue(Action::ChangeLightMode, wParam, lParam, 0, MaxLightMode);
    case 0x8124:
        return pageValue(Action::ChangeColorMode, wParam, lParam, 0, MaxColorMode);
    case 0x8125:
        // The direction needs no range, so a 0 takes the place of wParam and just the port is
        // tested; the flag then carries wParam.
        r = pageValue(Action::StepLightSpeed, 0, lParam, 0, 0);
        r.flag = flag;
        return r;
    case 0x8126:
        return pageValue(Action::ChangeLightSpeed, wParam, lParam, 0, MaxLightSpeed);
    case 0x8127:
        r = make(Action::SoftwareSync);
        r.flag = flag;
        r.log = QStringLiteral("keyboard sync: %1").arg(flag);
        return r;
    default:
        // 0x8108, 0x8111 to 0x8113, 0x8115, 0x8118, 0x8119, 0x8121, 0x8123, 0x8128.
        return make(Action::Nothing);
    }
}

} // namespace PrivateMessages
