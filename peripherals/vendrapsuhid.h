#pragma once
// The power supply's lighting: its fan ring of twelve LEDs, driven by 65-byte
// reports (report id 0 and 64 bytes), each followed by a read of the answer.
// Every call waits on the device: call it from the link's own thread.

#include "hidlink.h"

#include <QString>

#include <array>
#include <cstdint>

class VendraPsuHid
{
public:
    static constexpr int LedCount = 12;
    static constexpr int ReportSize = 65;
    static constexpr int AnswerSize = 64;

    // The stored lighting set: twelve LEDs and, in element 12, the single
    // colour with its brightness.
    struct LightData {
        std::array<int, LedCount + 1> red{};
        std::array<int, LedCount + 1> green{};
        std::array<int, LedCount + 1> blue{};
        std::array<float, LedCount + 1> brightness{};
    };

    // Opens the power supply, greets it and checks its model; true when it
    // answered with a supported model. An unsupported model keeps the handle.
    bool open();
    bool isOpen() const { return m_link.isOpen(); }
    bool isSupported() const { return m_supported; }
    // Asks the power supply for its model name.
    QString readModelName();
    static bool isSupportedModel(const QString& name);

    // Copies thirteen elements of each array; no device access.
    void setLightData(const int* red, const int* green, const int* blue, const float* brightness);
    const LightData& lightData() const { return m_light; }

    // The result of the three sends is the byte count of the answer read, 0
    // while no device is open.
    int sendLedFrame(int layout, const int* red, const int* green, const int* blue, const float* brightness);
    int sendEffectFrame(int lightMode, int colourMode, int lightSpeed);
    void turnOff();

    // The report pieces, for the sends above.
    static std::uint8_t effectCode(int lightMode, int lightSpeed);
    // Colour x brightness, truncated and clamped to 0..255.
    static std::uint8_t scaled(int colour, float brightness);
    static QString modelNameFromAnswer(const std::uint8_t* answer, int length);

private:
    using Report = std::array<std::uint8_t, ReportSize>;
    static Report frameReport(std::uint8_t code, const int* red, const int* green, const int* blue,
                              const float* brightness, bool single);
    // Writes the report and reads the answer; result the byte count read.
    int transfer(const Report& report, std::uint8_t* answer = nullptr);

    HidLink m_link;
    bool m_supported = false;
    LightData m_light;
};
