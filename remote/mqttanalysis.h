#pragma once
// The voice-command interpreter as a plain unit: one voice-assistant message
// (a JSON object in UTF-8) in, the lighting actions it asks for out, in the
// order they are to be applied. Only fixed words are recognised, and each
// maps to a bounded action: the payload never reaches anything else.
//
// "comm" holds an effect or weather word, "color" a colour word; each key's
// table is tested in order and the first word found anywhere in the phrase,
// ignoring case, decides. The order of the actions: the weather type or the
// demonstration set-up, then the colours, then the light mode.

#include <QByteArray>
#include <QString>
#include <QVector>

#include <array>

struct VoiceAction {
    enum Kind {
        SetupWeather,   // value: weather type 0..6
        SetupDemo,      // value: demonstration number (0, Q.V)
        SpeechColor,    // red, green, blue for every LED of every port
        RainbowRecord,  // box, fan: the rainbow colour record for one port
        SpeechMode,     // value: light mode, -1 keeps each port's
    };
    Kind kind;
    int value = 0;
    int red = 0, green = 0, blue = 0;
    int box = 0, fan = 0;

    bool operator==(const VoiceAction& o) const;
};

class MqttAnalysis
{
public:
    static constexpr int MaxMessageBytes = 64 * 1024;
    static constexpr int WeatherMode = 23;
    static constexpr int DemoMode = 16;
    static constexpr int RainbowBoxes = 16;
    static constexpr int RainbowFans = 5;

    struct Rgb {
        int red, green, blue;
    };
    // Twelve LEDs, then the single colour; brightness 1 each.
    static const std::array<Rgb, 13> rainbowVoiceColours;

    // The actions of one message; a message over 64 KiB, one that is not a
    // JSON object, or one without known words gives none.
    static QVector<VoiceAction> analyse(const QByteArray& message);
    // The weather type of a "weatherType" phrase, 0 when no word is found.
    static int weatherTypeOf(const QString& phrase);
};
