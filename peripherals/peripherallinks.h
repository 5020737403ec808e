#pragma once
// The calls the Zora service makes into the peripheral lighting links (power
// supply, keyboard, headset, mice and mouse pad). The peripheral sync provides
// the real links; the service holds a pointer to them, null while there are
// none. Every array is read during the call only.

class PeripheralLinks
{
public:
    virtual ~PeripheralLinks() = default;

    // Power supply. Stores thirteen values of each array (twelve LEDs and the
    // single-colour slot) for the next effect frame; no device access.
    virtual void vendraSetLightData(const int* red, const int* green, const int* blue, const float* brightness) = 0;
    // Sends the effect frame of a light mode from the stored colours.
    virtual void vendraSendEffectFrame(int lightMode, int colorMode, int lightSpeed) = 0;
    // Sends one frame of twelve colours times brightness.
    virtual void vendraSendLedFrame(int mode, const int* red, const int* green, const int* blue,
                                    const float* brightness) = 0;
    // All twelve LEDs dark.
    virtual void vendraTurnOff() = 0;
    // Opens the power supply; true only for a supported model that answered.
    virtual bool vendraOpen() { return false; }

    // Keyboard: a gradient from twelve colours.
    virtual void q5SendGradient(const int* red, const int* green, const int* blue) = 0;
    // Headset: its one colour.
    virtual void talvinSetColor(int red, int green, int blue) = 0;
    // Mice and mouse pad through the peripheral-lighting library: byteCount / 3
    // colours to a device; a negative device number sends nothing.
    virtual void syncSendLedBuffer(int device, int byteCount, const int* red, const int* green, const int* blue) = 0;
};
