/*
 * Searches the phrases of a voice message for words from constant tables and collects the matching
 * actions. analyse() parses the JSON, goes through commWords, then colourWords, and stops at the
 * first hit in each. The mode from the first search is carried past the second, because the mode
 * action comes last. Nothing is kept between calls.
 */
#include "mqttanalysis.h"

#include "settings/logcategories.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLatin1String>

namespace {

// Effect and weather words of "comm".
enum class CommKind { Mode, Demo, Weather, WeatherKey };
struct CommWord {
    const char* word;
    CommKind kind;
    int mode;
    int weather;
};
// Row order decides when a phrase holds several words. Named weather stands before the bare
// "weather", so "snow weather" gives type 6 at once; the last row's 0 is not used, as its type is
// looked up in "weatherType".
constexpr CommWord commWords[] = {
    {"flow", CommKind::Mode, 0, 0},
    {"rgb spectrum", CommKind::Mode, 1, 0},
    {"ripple", CommKind::Mode, 2, 0},
    {"blink", CommKind::Mode, 3, 0},
    {"pulse", CommKind::Mode, 4, 0},
    {"wave", CommKind::Mode, 5, 0},
    {"full light", CommKind::Mode, 6, 0},
    {"thermal", CommKind::Mode, 14, 0},
    {"cross", CommKind::Mode, 15, 0},
    {"shooting start", CommKind::Mode, 17, 0},
    {"black hole", CommKind::Mode, 18, 0},
    {"aurora", CommKind::Mode, 19, 0},
    {"hello qv", CommKind::Demo, MqttAnalysis::DemoMode, 0},
    {"rain", CommKind::Weather, MqttAnalysis::WeatherMode, 1},
    {"clear", CommKind::Weather, MqttAnalysis::WeatherMode, 2},
    {"thunderstorm", CommKind::Weather, MqttAnalysis::WeatherMode, 3},
    {"clouds", CommKind::Weather, MqttAnalysis::WeatherMode, 4},
    {"drizzle", CommKind::Weather, MqttAnalysis::WeatherMode, 5},
    {"snow", CommKind::Weather, MqttAnalysis::WeatherMode, 6},
    {"weather", CommKind::WeatherKey, MqttAnalysis::WeatherMode, 0},
};

struct WeatherWord {
    const char* word;
    int type;
};
// These types must stay equal to those in commWords, since both end up in the same SetupWeather
// action.
constexpr WeatherWord weatherWords[] = {
    {"rain", 1}, {"clear", 2}, {"Thunderstorm", 3}, {"Clouds", 4}, {"Drizzle", 5}, {"Snow", 6},
};

struct ColourWord {
    const char* word;
    int red, green, blue;
    bool rainbow;
};
// The zeros of the rainbow row are not read: its flag makes analyse() emit port records instead of
// one colour.
constexpr ColourWord colourWords[] = {
    {"red", 255, 0, 0, false},     {"orange", 255, 166, 0, false}, {"yellow", 255, 255, 0, false},
    {"green", 0, 255, 0, false},   {"blue", 0, 0, 255, false},     {"indigo", 23, 124, 176, false},
    {"purple", 128, 0, 255, false}, {"white", 255, 255, 255, false}, {"rainbow", 0, 0, 0, true},
};

bool holds(const QString& phrase, const char* word)
{
    return phrase.contains(QLatin1String(word), Qt::CaseInsensitive);
}

VoiceAction action(VoiceAction::Kind kind, int value)
{
    VoiceAction a{kind};
    a.value = value;
    return a;
}

} // namespace

// The first twelve entries go once round the colour circle, one channel changing by 127 or 128 at
// each step.
const std::array<MqttAnalysis::Rgb, 13> MqttAnalysis::rainbowVoiceColours = {{
    {0, 127, 255}, {0, 255, 255}, {0, 255, 127}, {0, 255, 0}, {127, 255, 0}, {255, 255, 0}, {255, 127, 0},
    {255, 0, 0}, {255, 0, 127}, {255, 0, 255}, {127, 0, 255}, {0, 0, 255}, {255, 0, 0},
}};

// A new field of VoiceAction must be compared here too, or actions that differ only in it would
// count as equal.
bool VoiceAction::operator==(const VoiceAction& o) const
{
    return kind == o.kind && value == o.value && red == o.red && green == o.green && blue == o.blue && box == o.box
        && fan == o.fan;
}

int MqttAnalysis::weatherTypeOf(const QString& phrase)
{
    for (const WeatherWord& w : weatherWords)
        if (holds(phrase, w.word))
            return w.type;
    return 0;
}

// For example, comm "weather", weatherType "Snow" and color "blue" give SetupWeather 6,
// SpeechColor 0, 0, 255 and SpeechMode 23, in that order.
QVector<VoiceAction> MqttAnalysis::analyse(const QByteArray& message)
{
    QVector<VoiceAction> actions;
    if (message.size() > MaxMessageBytes) {
        qCWarning(lcApp) << "voice message of" << message.size() << "bytes is too long and is ignored";
        return actions;
    }
    // Broken JSON or an array yields an empty object here, so both texts are empty and the list
    // stays empty without a separate check.
    const QJsonObject object = QJsonDocument::fromJson(message).object();
    // A key that is missing or not a string reads as an empty text.
    const QString comm = object.value(QStringLiteral("comm")).toString();
    const QString color = object.value(QStringLiteral("color")).toString();

    // Stays -1 when "comm" has no known word; a rainbow then still sends a mode action, with -1.
    int mode = -1;
    bool found = false;
    if (!comm.isEmpty()) {
        for (const CommWord& w : commWords) {
            if (!holds(comm, w.word))
                continue;
            found = true;
            mode = w.mode;
            if (w.kind == CommKind::Demo)
                actions << action(VoiceAction::SetupDemo, 0);
            else if (w.kind == CommKind::Weather)
                actions << action(VoiceAction::SetupWeather, w.weather);
            else if (w.kind == CommKind::WeatherKey)
                actions << action(VoiceAction::SetupWeather,
                                  weatherTypeOf(object.value(QStringLiteral("weatherType")).toString()));
            break;
        }
    }
    if (!color.isEmpty()) {
        for (const ColourWord& w : colourWords) {
            if (!holds(color, w.word))
                continue;
            if (w.rainbow) {
                // One record for each port: 16 boxes of 5 fans make 80 actions.
                for (int box = 0; box < RainbowBoxes; ++box) {
                    for (int fan = 0; fan < RainbowFans; ++fan) {
                        VoiceAction a{VoiceAction::RainbowRecord};
                        a.box = box;
                        a.fan = fan;
                        actions << a;
                    }
                }
                actions << action(VoiceAction::SpeechMode, mode);
            } else {
                VoiceAction a{VoiceAction::SpeechColor};
                a.red = w.red;
                a.green = w.green;
                a.blue = w.blue;
                actions << a;
            }
            break;
        }
    }
    // A plain colour alone must not touch the mode, so "red" without a known "comm" word gives a
    // single SpeechColor.
    if (found)
        actions << action(VoiceAction::SpeechMode, mode);
    return actions;
}
