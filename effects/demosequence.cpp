/*
 * Builds sequences in a single work frame: the drawing steps change it and append() copies it into
 * the list. The work frame is not cleared in between, so an LED that is not redrawn keeps its last
 * colour, and the frame helpers fill first for that reason. The comet positions persist too, so a
 * second comet goes on from where the first one stopped.
 */
#include "demosequence.h"

DemoSequence::DemoSequence(QObject* parent) : QObject(parent) {}

DemoSequence::~DemoSequence() = default;

QList<LedFrame> DemoSequence::getUserScriptList() const
{
    return userScriptList;
}

DemoSequence::Color DemoSequence::wheel(int led)
{
    return {ColorWheel::red[led], ColorWheel::green[led], ColorWheel::blue[led]};
}

// Multiplies before dividing, as (6 - k) / 6 alone would be 0 in integers for k above 0. A red of
// 255 gives 127 at k = 3 and 42 at k = 5.
DemoSequence::Color DemoSequence::tailShade(Color head, int k)
{
    return {head.red * (6 - k) / 6, head.green * (6 - k) / 6, head.blue * (6 - k) / 6};
}

void DemoSequence::append()
{
    userScriptList.append(workFrame);
}

void DemoSequence::fill(Color color, int brightness)
{
    for (int led = 0; led < DezuLedCount; ++led)
        setLed(led, color, brightness);
}

void DemoSequence::setLed(int led, Color color, int brightness)
{
    if (led < 0 || led >= DezuLedCount)
        return;
    workFrame.red[led] = color.red;
    workFrame.green[led] = color.green;
    workFrame.blue[led] = color.blue;
    workFrame.brightness[led] = brightness;
}

void DemoSequence::moveComet(int tail)
{
    // Runs from the tail end down so that each entry takes its neighbour's old position. `tail`
    // may be 5 at most, the last index of cometPosition.
    for (int k = tail; k >= 1; --k)
        cometPosition[k] = cometPosition[k - 1];
    cometPosition[0] = cometPosition[0] >= DezuLedCount - 1 ? 0 : cometPosition[0] + 1;
}

void DemoSequence::paintComet(std::initializer_list<Color> colors)
{
    int k = 0;
    for (const Color& color : colors)
        setLed(cometPosition[k++], color);
}

// `tail` and the number of colours are independent: three colours with a tail of 3 paint positions
// 0 to 2 only.
void DemoSequence::cometFrame(int tail, Color background, int backgroundBrightness,
                              std::initializer_list<Color> colors)
{
    moveComet(tail);
    fill(background, backgroundBrightness);
    paintComet(colors);
    append();
}

void DemoSequence::fadingCometFrame(Color background, int backgroundBrightness, Color head)
{
    cometFrame(5, background, backgroundBrightness,
               {tailShade(head, 0), tailShade(head, 1), tailShade(head, 2), tailShade(head, 3),
                tailShade(head, 4), tailShade(head, 5)});
}

void DemoSequence::blinkFrames(int k, Color color, Color background, int backgroundBrightness)
{
    fill(background, backgroundBrightness);
    setLed(k, color);
    append();
    fill(background, backgroundBrightness);
    append();
}

void DemoSequence::runnerFrame(int k, Color head, Color near, int nearBrightness, Color far, int farBrightness)
{
    fillDark();
    setLed(k, head);
    setLed(k - 1, near, nearBrightness);
    setLed(k - 2, far, farBrightness);
    append();
}

void DemoSequence::pairFrame(int k, Color background, int backgroundBrightness, Color led, Color mirror,
                             Color single)
{
    fill(background, backgroundBrightness);
    if (k == 0 || k == 5) {
        setLed(k, single);
    } else {
        setLed(k, led);
        setLed(DezuLedCount - 1 - k, mirror);
    }
    append();
}
