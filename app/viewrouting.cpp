/*
 * Turns a page command, a list of texts that starts with its word, into a Route holding the action
 * and its values. routeMain() and routeHalvo() each pass their own table to route(), which finds
 * the word, checks the length, calls the function of that row and adds the fan number. Nothing is
 * stored between calls, and the only side effect is a warning in the log. Whatever cannot be used
 * comes back as a default Route, whose action is Ignore.
 */
#include "viewrouting.h"

#include "settings/logcategories.h"

namespace ViewRouting {

namespace {

constexpr int BrightnessFields = 13;

// Past the end of the list value() gives an empty text, which fails to convert and so ends as 0
// too.
float floatAt(const QStringList& list, int n)
{
    bool ok = false;
    const float v = list.value(n).toFloat(&ok);
    return ok ? v : 0.0f;
}

// Runs before the function of a row, so that function can count on the elements it reads being
// there.
bool hasElements(const QStringList& list, int needed)
{
    if (list.size() >= needed)
        return true;
    qCWarning(lcApp) << "page command" << list.value(0) << "has" << list.size() << "elements, needs" << needed
                     << "; ignored";
    return false;
}

// The light words carry light mode, light speed and colour mode in elements
// 2, 3 and 4; the service takes light mode, colour mode, light speed.
Route lightRoute(const QStringList& l, bool turnOff, bool refresh)
{
    Route r;
    r.action = Action::ChangeLight;
    // For example, btn_done, 0, 3, 2, 1 gives light mode a = 3, colour mode b = 1 and light speed
    // c = 2.
    r.a = intAt(l, 2);
    r.b = intAt(l, 4);
    r.c = intAt(l, 3);
    r.flag = turnOff;
    r.syncRefresh = refresh;
    return r;
}

// A text that is not a number gives a = 0, the same route as a real 0.
Route withInt(Action action, const QStringList& l, int n)
{
    Route r;
    r.action = action;
    r.a = intAt(l, n);
    return r;
}

// Any integer but 0 sets the flag; the text "true" is not an integer and leaves it false.
Route withFlag(Action action, const QStringList& l, int n)
{
    Route r;
    r.action = action;
    r.flag = intAt(l, n) != 0;
    return r;
}

Route withText(Action action, const QStringList& l, int n)
{
    Route r;
    r.action = action;
    r.text = l.value(n);
    return r;
}

Route plain(Action action)
{
    Route r;
    r.action = action;
    return r;
}

Route brightnessRoute(const QStringList& l)
{
    // Empty fields are kept so that later ones do not change position: "10,,30" counts as three
    // fields.
    const QStringList fields = l.value(5).split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (fields.size() < BrightnessFields) {
        qCWarning(lcApp) << "slider_Light carries" << fields.size() << "brightness fields; ignored";
        return Route();
    }
    Route r;
    r.action = Action::DezuBright;
    // Fields past the thirteenth are dropped, so a DezuBright route carries exactly 13 texts.
    r.list = fields.mid(0, BrightnessFields);
    r.value = floatAt(l, 6);
    return r;
}

// The number of elements each word reads, and its route.
struct Word {
    // Compared as a whole and case-sensitively with element 0 of the command.
    const char* word;
    // The highest index the row's function reads, plus one: lightRoute() reads up to element 4, so
    // its words need 5. Raise it when a function starts to read further.
    int needed;
    // A plain function pointer, so the lambdas in the tables must not capture anything.
    Route (*route)(const QStringList&);
};

// Element 1 is also read as the fan number by route(). For words that take their value from it,
// such as Password, the same number lands in both places: Password, 1 gives flag = true and fan =
// 1.
const Word mainWords[] = {
    {"btn_performance", 1, [](const QStringList&) { return plain(Action::LogOnly); }},
    {"btn_silent", 1, [](const QStringList&) { return plain(Action::LogOnly); }},
    {"btn_pwm", 3, [](const QStringList& l) { return withFlag(Action::DezuSwitchPwm, l, 2); }},
    {"btn_done", 5, [](const QStringList& l) { return lightRoute(l, false, true); }},
    {"btn_music", 5, [](const QStringList& l) { return lightRoute(l, false, false); }},
    {"btn_copy", 5, [](const QStringList& l) { return lightRoute(l, false, true); }},
    {"btn_default", 5, [](const QStringList& l) { return lightRoute(l, false, false); }},
    {"btn_turnoff", 5, [](const QStringList& l) { return lightRoute(l, true, false); }},
    {"btn_turnon", 5, [](const QStringList& l) { return lightRoute(l, false, false); }},
    {"slider_Light", 7, brightnessRoute},
    {"slider_FanSpeed_Per", 3, [](const QStringList& l) { return withInt(Action::FanSpeedPer, l, 2); }},
    {"slider_FanSpeed_Num", 3, [](const QStringList& l) { return withInt(Action::FanSpeedNum, l, 2); }},
    {"pushMonitor", 3,
     [](const QStringList& l) {
         Route r = withFlag(Action::DezuMonitor, l, 2);
         r.syncRefresh = true;
         return r;
     }},
    {"saveDevice", 3, [](const QStringList& l) { return withText(Action::SavePin, l, 2); }},
    {"Password", 2, [](const QStringList& l) { return withFlag(Action::SetLock, l, 1); }},
    {"AutoUpdate", 2, [](const QStringList& l) { return withFlag(Action::SetAutoUpdate, l, 1); }},
    {"changeControllerBox", 2, [](const QStringList& l) { return withInt(Action::ChangeBox, l, 1); }},
    {"saveProfile", 2, [](const QStringList& l) { return withInt(Action::SaveProfile, l, 1); }},
    {"changeLanguage", 2, [](const QStringList& l) { return withInt(Action::ChangeLanguage, l, 1); }},
    {"selectProfile", 2, [](const QStringList& l) { return withInt(Action::SelectProfile, l, 1); }},
    {"showInfo", 1, [](const QStringList&) { return plain(Action::ShowInfo); }},
    {"selectFanType", 3, [](const QStringList& l) { return withInt(Action::DezuFanType, l, 2); }},
    {"btnSyncVendra", 1, [](const QStringList&) { return plain(Action::Ignore); }},
    {"selectLEDBtn", 3, [](const QStringList& l) { return withText(Action::SelectLed, l, 2); }},
    {"finishEdit", 3, [](const QStringList& l) { return withText(Action::FanName, l, 2); }},
};

// Shares words with the main table but gives them other actions or lengths: btn_done needs 3
// elements here and 5 there.
const Word halvoWords[] = {
    {"btn_performance", 1, [](const QStringList&) { return plain(Action::LogOnly); }},
    {"btn_silent", 1, [](const QStringList&) { return plain(Action::LogOnly); }},
    {"btn_pwm", 3, [](const QStringList& l) { return withFlag(Action::HalvoSwitchPwm, l, 2); }},
    {"btn_done", 3,
     [](const QStringList& l) {
         Route r = withInt(Action::HalvoChangeLight, l, 2);
         r.flag = false;
         return r;
     }},
    {"btn_copy", 1, [](const QStringList&) { return plain(Action::HalvoCopy); }},
    {"btn_turnoff", 3, [](const QStringList& l) { return withFlag(Action::HalvoSwitchLed, l, 2); }},
    {"btn_turnon", 1, [](const QStringList&) { return plain(Action::HalvoSwitchLed); }},
    {"changeSliderLight", 3,
     [](const QStringList& l) {
         Route r = plain(Action::HalvoBright);
         r.value = floatAt(l, 2);
         return r;
     }},
    {"changeSliderFanSpeed", 3, [](const QStringList& l) { return withInt(Action::HalvoFanSpeed, l, 2); }},
    {"slider_FanSpeed_Num", 1, [](const QStringList&) { return plain(Action::LogOnly); }},
    {"pushMonitor", 3, [](const QStringList& l) { return withFlag(Action::HalvoMonitor, l, 2); }},
};

// Taking the array by reference keeps its length N, so the loop covers a table of any size without
// an end marker.
template <std::size_t N>
Route route(const Word (&words)[N], const QStringList& command)
{
    // A command of one element has no fan number and gets 0.
    const int fan = command.size() > 1 ? intAt(command, 1) : 0;
    const QString word = command.value(0);
    for (const Word& w : words) {
        if (word != QLatin1String(w.word))
            continue;
        if (!hasElements(command, w.needed))
            return Route();
        Route r = w.route(command);
        // A row can refuse a command itself, as brightnessRoute() does for too few fields; the fan
        // number is then left out, so ignored commands look alike.
        if (r.action == Action::Ignore)
            return Route();
        r.fan = fan;
        return r;
    }
    // An unknown word ends here without a warning, and so does an empty command, whose empty word
    // matches no row.
    return Route();
}

} // namespace

// The base is fixed at 10, so "010" gives 10 and "0x10" gives 0. A number too large for int also
// gives 0.
int intAt(const QStringList& list, int n)
{
    bool ok = false;
    const int v = list.value(n).toInt(&ok, 10);
    return ok ? v : 0;
}

Route routeMain(const QStringList& command)
{
    return route(mainWords, command);
}

// A word found only in the main table, such as slider_Light, is unknown here and gives Ignore.
Route routeHalvo(const QStringList& command)
{
    return route(halvoWords, command);
}

} // namespace ViewRouting
