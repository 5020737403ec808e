// The word table of the page commands: word and elements in, route out.

#include "app/viewrouting.h"

#include <QtTest>

using ViewRouting::Action;
using ViewRouting::Route;

// Lets the Action column be stored in a QVariant, as the test table requires.
Q_DECLARE_METATYPE(Action)

namespace {

// Element 0 is the command word and the rest are its values. Rows with empty elements are written
// as lists instead, which keeps the gaps visible.
QStringList words(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '));
}

// Everything a route carries, in one line: "fan a,b,c flag value text [list] sync".
QString describe(const Route& r)
{
    // The three texts go into a single arg call, which replaces them in one pass; chained calls
    // would expand a %8 or %9 contained in the text itself. The values used, 0.5 and 0.25, are
    // exact in binary and so print without rounding noise.
    return QStringLiteral("%1 %2,%3,%4 %5 %6 '%7' [%8]%9")
        .arg(r.fan)
        .arg(r.a)
        .arg(r.b)
        .arg(r.c)
        .arg(r.flag ? 1 : 0)
        .arg(double(r.value))
        .arg(r.text, r.list.join(QLatin1Char(',')), r.syncRefresh ? QStringLiteral(" sync") : QString());
}

} // namespace

class TestViewRouting : public QObject
{
    Q_OBJECT

private slots:
    // Both word tables share this test, and halvoPage selects the one to ask. The same word can
    // lead to different actions: btn_done gives ChangeLight on one page and HalvoChangeLight on
    // the other.
    void routes_data()
    {
        QTest::addColumn<bool>("halvoPage");
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("route");

        // Thirteen numbers, the count a brightness command needs; the row with twelve is ignored.
        const QString bright13 = QStringLiteral("10,20,30,40,50,60,70,80,90,100,100,100,100");
        auto main = [](const char* name, QStringList c, Action a, const char* r) {
            QTest::newRow(name) << false << c << a << QString::fromLatin1(r);
        };
        auto halvo = [](const char* name, QStringList c, Action a, const char* r) {
            QTest::newRow(name) << true << c << a << QString::fromLatin1(r);
        };

        // A missing fan element counts as fan 0 for words that need no values.
        main("word only uses fan 0", words("showInfo"), Action::ShowInfo, "0 0,0,0 0 0 '' []");
        // The command gives fan 2, light 5, colour 1, speed 0, while the route carries light,
        // speed, colour: 5,0,1. The music row shows the swap more clearly, turning 9 2 3 into
        // 9,3,2.
        main("done: light, colour, speed reordered", words("btn_done 2 5 1 0"), Action::ChangeLight,
             "2 5,0,1 0 0 '' [] sync");
        // Same values as btn_done, but the flag is set and no sync refresh is asked for.
        main("turnoff: no sync refresh", words("btn_turnoff 2 5 1 0"), Action::ChangeLight, "2 5,0,1 1 0 '' []");
        main("music", words("btn_music 1 9 2 3"), Action::ChangeLight, "1 9,3,2 0 0 '' []");
        main("copy refreshes", words("btn_copy 1 7 0 0"), Action::ChangeLight, "1 7,0,0 0 0 '' [] sync");
        // Text that is not a number does not reject the command: all four values, the fan
        // included, become 0.
        main("text as a number is 0", words("btn_default x y z w"), Action::ChangeLight, "0 0,0,0 0 0 '' []");
        // Elements 2 to 4 may be empty and do not reach the route; element 5 becomes the list and
        // element 6 the value.
        main("brightness fields unchanged", QStringList{"slider_Light", "3", "", "", "", bright13, "0.5"},
             Action::DezuBright, "3 0,0,0 0 0.5 '' [10,20,30,40,50,60,70,80,90,100,100,100,100]");
        main("brightness with 12 fields", QStringList{"slider_Light", "3", "", "", "", "1,2,3,4,5,6,7,8,9,10,11,12", "1"},
             Action::Ignore, "0 0,0,0 0 0 '' []");
        // The elements here end at index 5. An ignored command yields a route with default values,
        // so even fan 3 is not kept.
        main("brightness without element 6", QStringList{"slider_Light", "3", "", "", "", bright13}, Action::Ignore,
             "0 0,0,0 0 0 '' []");
        main("pwm", words("btn_pwm 4 1"), Action::DezuSwitchPwm, "4 0,0,0 1 0 '' []");
        main("speed level", words("slider_FanSpeed_Per 1 5"), Action::FanSpeedPer, "1 5,0,0 0 0 '' []");
        main("speed number", words("slider_FanSpeed_Num 1 10"), Action::FanSpeedNum, "1 10,0,0 0 0 '' []");
        // Of the words that set just a flag, this one also asks for a sync refresh; btn_pwm does
        // not.
        main("monitor refreshes", words("pushMonitor 0 1"), Action::DezuMonitor, "0 0,0,0 1 0 '' [] sync");
        // The PIN travels as text, because as a number 12a45 would become 0.
        main("PIN kept as typed", words("saveDevice 0 12a45"), Action::SavePin, "0 0,0,0 0 0 '12a45' []");
        // The single value fills both the fan and the flag, since element 1 is read as the fan for
        // every accepted word.
        main("lock", words("Password 1"), Action::SetLock, "1 0,0,0 1 0 '' []");
        main("auto update off", words("AutoUpdate 0"), Action::SetAutoUpdate, "0 0,0,0 0 0 '' []");
        // Here the single value lands in the fan and in a, hence 7 twice. The profile and language
        // rows follow the same pattern.
        main("box", words("changeControllerBox 7"), Action::ChangeBox, "7 7,0,0 0 0 '' []");
        main("save profile", words("saveProfile 3"), Action::SaveProfile, "3 3,0,0 0 0 '' []");
        main("select profile", words("selectProfile 2"), Action::SelectProfile, "2 2,0,0 0 0 '' []");
        main("language", words("changeLanguage 6"), Action::ChangeLanguage, "6 6,0,0 0 0 '' []");
        main("fan type", words("selectFanType 2 3"), Action::DezuFanType, "2 3,0,0 0 0 '' []");
        // The mask stays text: its twelve digits read as a decimal number would not fit a 32-bit
        // int.
        main("LED mask", words("selectLEDBtn 1 101010101010"), Action::SelectLed, "1 0,0,0 0 0 '101010101010' []");
        main("fan name", words("finishEdit 1 Top"), Action::FanName, "1 0,0,0 0 0 'Top' []");
        // LogOnly marks a word that is recognised but changes nothing, as opposed to Ignore.
        main("performance logs", words("btn_performance"), Action::LogOnly, "0 0,0,0 0 0 '' []");
        main("power-supply sync button", words("btnSyncVendra"), Action::Ignore, "0 0,0,0 0 0 '' []");
        // This word belongs to the first-generation table and is unknown in this one.
        main("unknown word", words("changeSliderLight 1 5"), Action::Ignore, "0 0,0,0 0 0 '' []");
        // A command with too few elements is ignored as a whole rather than filled up with zeros.
        main("done without its values", words("btn_done 2"), Action::Ignore, "0 0,0,0 0 0 '' []");
        main("language without index", words("changeLanguage"), Action::Ignore, "0 0,0,0 0 0 '' []");

        // On this page the command ends after the light mode, with no colour or speed, and no row
        // asks for a sync refresh.
        halvo("first generation done", words("btn_done 2 4"), Action::HalvoChangeLight, "2 4,0,0 0 0 '' []");
        halvo("first generation copy", words("btn_copy 1"), Action::HalvoCopy, "1 0,0,0 0 0 '' []");
        // The flag is 1 for LEDs off and 0 for on; btn_turnon needs no value after the fan.
        halvo("LEDs off", words("btn_turnoff 1 1"), Action::HalvoSwitchLed, "1 0,0,0 1 0 '' []");
        halvo("LEDs on", words("btn_turnon 1"), Action::HalvoSwitchLed, "1 0,0,0 0 0 '' []");
        halvo("brightness", words("changeSliderLight 2 0.25"), Action::HalvoBright, "2 0,0,0 0 0.25 '' []");
        halvo("speed level", words("changeSliderFanSpeed 0 3"), Action::HalvoFanSpeed, "0 3,0,0 0 0 '' []");
        halvo("pwm", words("btn_pwm 0 1"), Action::HalvoSwitchPwm, "0 0,0,0 1 0 '' []");
        halvo("monitor", words("pushMonitor 2 1"), Action::HalvoMonitor, "2 0,0,0 1 0 '' []");
        // The fan is still read, but the 5 is not carried along: a stays 0.
        halvo("speed number changes nothing", words("slider_FanSpeed_Num 1 5"), Action::LogOnly,
              "1 0,0,0 0 0 '' []");
        // The reverse case: a valid word of the main table is ignored here.
        halvo("Zora word", words("selectFanType 1 2"), Action::Ignore, "0 0,0,0 0 0 '' []");
        halvo("pwm without value", words("btn_pwm 0"), Action::Ignore, "0 0,0,0 0 0 '' []");
    }

    void routes()
    {
        QFETCH(bool, halvoPage);
        QFETCH(QStringList, command);
        QFETCH(Action, action);
        QFETCH(QString, route);
        const Route r = halvoPage ? ViewRouting::routeHalvo(command) : ViewRouting::routeMain(command);
        // The action is compared separately because describe leaves it out. As ints, both sides
        // are printed as numbers when they differ.
        QCOMPARE(int(r.action), int(action));
        QCOMPARE(describe(r), route);
    }
};

QTEST_GUILESS_MAIN(TestViewRouting)
#include "tst_viewrouting.moc"
