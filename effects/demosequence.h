#pragma once
// Common ground of the demonstration sequences: the frame being built, the
// finished frame list and the drawing steps the sequences are made of.

#include "settings/types.h"

#include <QList>
#include <QObject>

#include <initializer_list>

class DemoSequence : public QObject
{
    Q_OBJECT

public:
    explicit DemoSequence(QObject* parent = nullptr);
    ~DemoSequence() override;

    // A copy of the finished sequence, in playing order.
    QList<LedFrame> getUserScriptList() const;

protected:
    struct Color {
        int red;
        int green;
        int blue;
    };
    static constexpr Color Black{0, 0, 0};
    static constexpr Color White{255, 255, 255};
    static constexpr Color Red{255, 0, 0};
    static constexpr Color Green{0, 255, 0};
    static constexpr Color Blue{0, 0, 255};
    static constexpr Color Orange{255, 95, 0};

    // The colour of an LED in the default colour wheel.
    static Color wheel(int led);
    // Entry k of a comet's fading tail: the colour times (6 - k) / 6.
    static Color tailShade(Color head, int k);

    // Adds a copy of the work frame to the sequence.
    void append();
    // Colours every LED; black keeps brightness 100, dark is black at 0.
    void fill(Color color, int brightness = 100);
    void fillDark() { fill(Black, 0); }
    // Colours one LED; LEDs outside 0..11 do not exist and are skipped.
    void setLed(int led, Color color, int brightness = 100);
    void setDark(int led) { setLed(led, Black, 0); }

    // Moves the comet one LED on: the tail positions 1..tail follow the one
    // before them, then the head advances and wraps after LED 11.
    void moveComet(int tail);
    // Paints the comet positions 0, 1, ... in order, so where positions
    // coincide the later one wins.
    void paintComet(std::initializer_list<Color> colors);
    // One comet step over a filled frame, appended.
    void cometFrame(int tail, Color background, int backgroundBrightness, std::initializer_list<Color> colors);
    // A comet step whose tail fades from the head colour in six shades.
    void fadingCometFrame(Color background, int backgroundBrightness, Color head);
    // LED k in a colour over a filled frame, then the filled frame alone;
    // both appended.
    void blinkFrames(int k, Color color, Color background, int backgroundBrightness);
    // A runner over dark LEDs, appended: LED k in the head colour, LEDs
    // k - 1 and k - 2 in the tail colours; LEDs past either end are skipped.
    void runnerFrame(int k, Color head, Color near, int nearBrightness, Color far, int farBrightness);
    // Pair step k over a filled frame, appended: LED k and its mirror
    // 11 - k; for k = 0 and 5 only LED k, in the third colour.
    void pairFrame(int k, Color background, int backgroundBrightness, Color led, Color mirror, Color single);

    LedFrame workFrame;
    QList<LedFrame> userScriptList;
    int cometPosition[6] = {};
};
