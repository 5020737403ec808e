/*
 * Lets a test set what the program would answer and then read back what it was told to do. Queries
 * return the public fields, while commands go through log(), which appends to `calls` and changes
 * no other field. A query made after a command therefore still gives the value the test set, not
 * the command's effect. Zora, Halvo and Ternal commands share the one list, so their relative
 * order can be checked too.
 */
#pragma once
// Services for the mobile-application dispatcher that record every call as
// one line of text and answer reads from plain fields.

#include "remote/remoteservices.h"

#include <QMap>
#include <QStringList>

#include <array>

class FakeRemoteServices : public RemoteServices
{
public:
    // One character per box, indexed by box number: '1' is present, anything else absent, so no
    // box is present by default. Keep all 16 characters when replacing it, because the lookup does
    // not check the index.
    QString zoraMap = QString(16, QLatin1Char('0'));
    QString halvoMap = QString(16, QLatin1Char('0'));
    int selected = 0;
    int profile = 1;
    std::array<std::array<int, 5>, 16> fanTypes{};
    Brightness brightness{};
    HalvoPort halvo;
    int savedProfile = 1;
    // Independent of `selected`, so a test can make the two box queries disagree.
    int active = 0;
    // Every Zora port reads as `zora`, with the monitor flag of `monitors`.
    ZoraPort zora;
    std::array<bool, 5> monitors{};
    int zoraSaved = 1;
    int zoraCurrent = 1;
    // Voice-script files by name: steps and frequency.
    QMap<QString, QPair<QStringList, int>> scripts;
    // Entries stay in call order and are never cleared here; a test that reuses the object clears
    // them itself.
    QStringList calls;

    // Without this, the field's own initialiser would leave the brightness values at 0.
    FakeRemoteServices() { brightness.fill(1.0f); }

    bool zoraPresent(int box) const override { return zoraMap.at(box) == QLatin1Char('1'); }
    bool halvoPresent(int box) const override { return halvoMap.at(box) == QLatin1Char('1'); }
    int selectedBox() const override { return selected; }
    int selectedProfile() const override { return profile; }
    int zoraFanType(int box, int port) const override { return fanTypes[box][port]; }
    Brightness portBrightness(int, int) const override { return brightness; }
    HalvoPort halvoPort(int, int) const override { return halvo; }
    int halvoSavedProfile(int) const override { return savedProfile; }
    int activeBox() const override { return active; }
    ZoraPort zoraPort(int, int port) const override
    {
        ZoraPort p = zora;
        // Overwrites the copy's flag, so a value set in `zora.monitor` is never seen.
        p.monitor = monitors[port];
        return p;
    }
    int zoraSavedProfile(int) const override { return zoraSaved; }
    int zoraCurrentProfile(int) const override { return zoraCurrent; }

    void changeLight(int box, int port, int mode, int colorMode, int speed, bool off) override
    {
        log("changeLight", {box, port, mode, colorMode, speed, off});
    }
    void appColour(int box, int r, int g, int b, float bright, int port, const QString& mask) override
    {
        log("appColour", {box, r, g, b, QString::number(bright), port, mask});
    }
    void zoraBrightness(int box, int port, const QStringList& list) override
    {
        log("brightness", {box, port, list.join(QLatin1Char(','))});
    }
    void turnLed(int box, int port, int status) override { log("turnLed", {box, port, status}); }
    void zoraMobileVolume(int volume) override { log("volume", {volume}); }
    void zoraViewRequest() override { log("view", {}); }
    void setLedChecked(int port, int led, bool on) override
    {
        // An unchecked LED leaves no entry, so the record cannot tell it from a LED that was never
        // set.
        if (on)  // the checked ones are enough to tell the rule
            log("led", {port, led});
    }
    void rgbData(int box, const QStringList& r, const QStringList& g, const QStringList& b, const QStringList& bright,
                 int port, const QString& mask) override
    {
        const QLatin1Char comma(',');
        // The port is logged second, ahead of the lists, unlike in the parameters. Commas keep
        // each list one field: two LEDs on box 3, port 2 may give "rgb 3 2 10,11 20,20 30,30 1,1
        // 11".
        log("rgb", {box, port, r.join(comma), g.join(comma), b.join(comma), bright.join(comma), mask});
    }
    void saveProfile(int box, int p) override { log("save", {box, p}); }
    void selectProfile(int box, int p) override { log("select", {box, p}); }
    void setProfileLabel(int p) override { log("label", {p}); }
    void speechMode(int mode, int colorMode, int speed, bool off, int fanType) override
    {
        log("speechMode", {mode, colorMode, speed, off, fanType});
    }
    void speechColor(int r, int g, int b, float bright, const QString& mask, int fanType) override
    {
        log("speechColor", {r, g, b, QString::number(bright), mask, fanType});
    }
    void speechFanSpeed(int value) override { log("speechFanSpeed", {value}); }
    QStringList readVoiceScript(const QString& name, int& frequency) override
    {
        // An unknown name returns no steps and leaves the caller's `frequency` untouched; a known
        // script with no steps still sets it. Neither case is logged.
        const auto it = scripts.constFind(name);
        if (it == scripts.constEnd())
            return {};
        frequency = it->second;
        return it->first;
    }
    void playVoiceScript(const QStringList& steps, int frequency) override
    {
        log("script", {steps.join(QLatin1Char('|')), frequency});
    }
    void zoraDemo(int demo) override { log("zoraDemo", {demo}); }
    void ternalDemo(int demo) override { log("ternalDemo", {demo}); }
    void startEffectTimer() override { log("effectTimer", {}); }

    void halvoChangeLight(int box, int port, int mode, bool off) override
    {
        // Logged names can be shorter than the method's, here and in halvoFanSpeed ("halvoSpeed")
        // and halvoSelectProfile ("halvoProfile"); expected text must use the logged form.
        log("halvoLight", {box, port, mode, off});
    }
    void halvoColour(int box, int r, int g, int b, float bright, int port) override
    {
        log("halvoColour", {box, r, g, b, QString::number(bright), port});
    }
    void halvoViewRequest() override { log("halvoView", {}); }
    void halvoSave(int box, int p) override { log("halvoSave", {box, p}); }
    void halvoFanSpeed(int box, int port, int level) override { log("halvoSpeed", {box, port, level}); }
    void halvoMobileVolume(int volume) override { log("halvoVolume", {volume}); }
    void halvoSelectProfile(int box, int p) override { log("halvoProfile", {box, p}); }

private:
    void log(const char* name, const QVariantList& args)
    {
        QStringList parts;
        // Booleans would print as "true" or "false"; as numbers, a light change with `off` false
        // ends in 0, as in "changeLight 0 2 20 2 0 0".
        for (const QVariant& a : args)
            parts << (a.type() == QVariant::Bool ? QString::number(a.toBool()) : a.toString());
        // Trimming turns "view " into "view" when there are no arguments. It also drops an empty
        // last argument, such as an empty mask, whereas an empty one in the middle shows as two
        // spaces.
        calls << (QLatin1String(name) + QLatin1Char(' ') + parts.join(QLatin1Char(' '))).trimmed();
    }
};
