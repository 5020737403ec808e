// The mobile application's dispatcher: request in, service calls and reply
// out, on a fixed world of boxes.

#include "remote/remotedispatcher.h"
#include "remote/remotevalue.h"
#include "remote/voicedemowords.h"

#include "fakeremoteservices.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QtTest>

// Sends JSON requests through RemoteDispatcher and compares the service calls, which the fake
// records as texts in order, and the reply. Each row of dispatch_data() names a request, the shown
// box, the calls and the reply; dispatch() builds a new fake with the same world for every row, so
// rows do not affect one another. The expected texts rest on the values in setUpWorld(), so a
// change there moves many rows. Phrase matching and value conversion are also checked directly,
// without the dispatcher.
class TestRemoteDispatcher : public QObject
{
    Q_OBJECT

private:
    // Zora boxes 0, 2 and 9; first-generation boxes 3 and 5. Box 2's ports
    // carry the device types 0, 1, 7, 3, 0. LED 3 of every Zora port is at
    // a quarter brightness.
    static void setUpWorld(FakeRemoteServices& s, int selected)
    {
        // Character n of a map stands for box n, counted from 0: here 0, 2 and 9 are set, in the
        // next map 3 and 5. No box is in both maps.
        s.zoraMap = QStringLiteral("1010000001000000");
        s.halvoMap = QStringLiteral("0001010000000000");
        s.selected = selected;
        // Unlike savedProfile 3 below, so rows can tell the selected profile from a saved one:
        // "label 4" and "halvoSave 3 4" show this value.
        s.profile = 4;
        // Splits box 2 into the three groups that FanType addresses: port 1 for type 1, port 2 for
        // type 7, and ports 0, 3 and 4 for the rest.
        s.fanTypes[2] = {0, 1, 7, 3, 0};
        // The odd value out: it must turn up unchanged in every brightness call, which proves that
        // LEDs not addressed keep their brightness.
        s.brightness[3] = 0.25f;
        // The source of the first-generation state reply: colour 1, 2, 3, brightness 0.5, fan
        // speed 4, speed mode 0, light mode 2, LEDs not off, fan open.
        s.halvo = {1, 2, 3, 0.5f, 4, 0, 2, false, true};
        s.savedProfile = 3;
        // The active box follows the shown one, so a row that selects an absent box also has an
        // absent active box.
        s.active = selected;
        // Thirteen values: elements 0 to 11 for the single LEDs and element 12 for the Single
        // colour mode. The last one differs clearly, so a list cut short or shifted is noticed.
        s.zora.red = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 255};
        s.zora.brightness.fill(1.0f);
        s.zora.brightness[12] = 0.5f;
        s.zora.speedLevel = 3;
        s.zora.speedNumber = 7;
        s.zora.speedMode = 1;
        s.zora.colorMode = 1;
        s.zora.lightMode = 21;
        s.zora.lightSpeed = 2;
        s.zora.ledsOff = true;
        s.zora.fanType = 3;
        // Reported as the text "10110" under isOpenFan in the reply to command 15.
        s.monitors = {true, false, true, true, false};
        // Kept different from zoraCurrent, so the replies show their source: command 15 reports 2,
        // command 14 reports 5.
        s.zoraSaved = 2;
        s.zoraCurrent = 5;
        s.scripts.insert(QStringLiteral("voice3"), {QStringList{"a", "b"}, 20});
    }

    // The calls of default lighting on one port.
    static QStringList defaults(int box, int port, int mode, int colorMode)
    {
        // Three lists of thirteen colour values, thirteen brightness values and a mask of twelve
        // LEDs. Element 12 is 255, 0, 0 across the colour lists.
        const QString wheel = QStringLiteral("rgb %1 %2 0,0,0,0,127,255,255,255,255,255,127,0,255 "
                                             "127,255,255,255,255,255,127,0,0,0,0,0,0 "
                                             "255,255,127,0,0,0,0,0,127,255,255,255,0 1,1,1,1,1,1,1,1,1,1,1,1,1 "
                                             "000000000000")
                                  .arg(box)
                                  .arg(port);
        // Painting comes before the light mode. The speed is 2 whatever the request says; mode and
        // colour mode are the caller's expectation.
        return {wheel, QStringLiteral("changeLight %1 %2 %3 %4 2 0").arg(box).arg(port).arg(mode).arg(colorMode)};
    }

    // QJsonObject keeps its keys sorted, so the order in which a row inserts them does not matter
    // to the text comparison.
    static QString indented(const QJsonObject& o)
    {
        return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
    }

    // The thirteen brightness values of a port in this world: LED 3 stays at 0.25, and the
    // arguments fill elements 0, 11 and 12.
    static QString list(const QString& led0, const QString& led11, const QString& single)
    {
        return QStringList{led0, "1", "1", "0.25", "1", "1", "1", "1", "1", "1", "1", led11, single}.join(',');
    }

private slots:
    void initTestCase()
    {
        // Warnings stay on, because dispatch() requires one from each refused request.
        QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=false\nprismora.*.info=false"));
    }

    void dispatch_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("calls");
        // An empty text stands for no reply at all, which dispatch() checks as a null string.
        QTest::addColumn<QString>("reply");  // empty: no reply

        // Written out by hand because this reply is a single line with sorted keys. Colours and
        // brightness are texts in it, while speed and modes are numbers.
        const QString fan = R"({ "BColor": "3", "Bright": "0.5", "GColor": "2", "RColor": "1", "fanSpeed": 4, )"
                            R"("fanSpeedMode": 0, "isOpenFan": true, "isTurnOffLed": false, "lightMode": 2 })";
        // arg() replaces every %1, so the three ports get the same text. Profile is the world's
        // savedProfile, 3.
        const QString state = QStringLiteral(R"({ "DeviceType": 0, "Fan1": %1, "Fan2": %1, "Fan3": %1, )"
                                             R"("Profile": 3, "ResType": 15 })").arg(fan);

        // Zora table.
        QTest::newRow("light mode, ports 0 and 4 of boxes 2 and 9, box 2 shown")
            << R"({"command":0,"Data":{"BoxNum":"0010000001","FanNum":"10001","LightMode":6,"ColorMode":1,"Speed":2}})"
            << 2
            << QStringList{"changeLight 2 0 6 1 2 0", "changeLight 2 4 6 1 2 0", "changeLight 9 0 6 1 2 0",
                           "changeLight 9 4 6 1 2 0", "view"}
            << "";
        QTest::newRow("light mode, shown box not addressed: no view")
            << R"({"command":0,"Data":{"BoxNum":"0000000001","FanNum":"1","LightMode":6}})" << 0
            << QStringList{"changeLight 9 0 6 0 0 0"} << "";
        // The mask "01" names box 1, which is in neither map.
        QTest::newRow("absent box skipped")
            << R"({"command":0,"Data":{"BoxNum":"01","FanNum":"1"}})" << 2 << QStringList{} << "";
        // DeviceType 0 picks the first-generation table, where command 0 does nothing although box
        // 0 exists in the other table.
        QTest::newRow("DeviceType 0: no first-generation command 0")
            << R"({"command":0,"DeviceType":0,"Data":{"BoxNum":"1","FanNum":"1"}})" << 2 << QStringList{} << "";
        QTest::newRow("DeviceType 4 is the Zora table")
            << R"({"command":0,"DeviceType":4,"Data":{"BoxNum":"1","FanNum":"1"}})" << 2
            << QStringList{"changeLight 0 0 0 0 0 0"} << "";
        // Number and text are interchangeable: the number 1 serves as the mask "1", "3" as light
        // mode 3, and speed 1.4 is rounded to 1.
        QTest::newRow("numbers as texts, a mask as a number")
            << R"({"command":"0","Data":{"BoxNum":1,"FanNum":"01","LightMode":"3","Speed":1.4}})" << 2
            << QStringList{"changeLight 0 1 3 0 1 0"} << "";
        // The mask has 19 characters. The 1 at index 9 counts, the three from index 16 on are cut
        // off.
        QTest::newRow("BoxNum beyond sixteen characters ignored")
            << R"({"command":0,"Data":{"BoxNum":"0000000001000000111","FanNum":"1"}})" << 2
            << QStringList{"changeLight 9 0 0 0 0 0"} << "";
        // The call lists box, three colours, brightness, port and LED mask; the mask is passed on
        // with its four characters, not filled up to twelve.
        QTest::newRow("colour: brightness 1, LED1 as sent")
            << R"({"command":1,"Data":{"BoxNum":"001","FanNum":"01","RColor":1,"GColor":2,"BColor":3,"LED1":"1010"}})"
            << 2 << QStringList{"appColour 2 1 2 3 1 1 1010", "view"} << "";
        QTest::newRow("group light mode, FanType 1")
            << R"({"command":2,"Data":{"BoxNum":"001","FanNum":"11111","LightMode":4,"FanType":"1"}})" << 0
            << QStringList{"changeLight 2 1 4 0 0 0"} << "";
        // Without FanType the request goes to the third group, here the ports 0, 3 and 4 with the
        // types 0, 3 and 0.
        QTest::newRow("group light mode, no FanType: neither 1 nor 7")
            << R"({"command":2,"Data":{"BoxNum":"001","FanNum":"11111","LightMode":4}})" << 0
            << QStringList{"changeLight 2 0 4 0 0 0", "changeLight 2 3 4 0 0 0", "changeLight 2 4 4 0 0 0"} << "";
        // Command 2 compares FanType as text, so "01" is not "1" and means the third group. The
        // mask names ports 1 and 2, whose types are 1 and 7, so nothing is left.
        QTest::newRow("group light mode, FanType text 01 is the third group")
            << R"({"command":2,"Data":{"BoxNum":"001","FanNum":"011","LightMode":4,"FanType":"01"}})" << 0
            << QStringList{} << "";
        // Command 3 reads the same text as a number, so here "01" does select type 1 and port 1 is
        // painted.
        QTest::newRow("group colour, FanType 01 reads as 1")
            << R"({"command":3,"Data":{"BoxNum":"001","FanNum":"11111","RColor":9,"FanType":"01","LED1":"1"}})"
            << 0 << QStringList{"appColour 2 9 0 0 1 1 1"} << "";
        // Bright counts in tenths, so 5 becomes 0.5. Presence is not checked for this command,
        // hence the call for box 1; the LED buttons and the view follow once, for the shown box 2.
        QTest::newRow("brightness RGB on LEDs 0 and 11, absent box 1 too")
            << R"({"command":4,"Data":{"BoxNum":"011","FanNum":"1","Bright":5,"ColorMode":0,"LED1":"100000000001","FanType":"0"}})"
            << 2
            << QStringList{"brightness 1 0 " + list("0.5", "0.5", "1"), "brightness 2 0 " + list("0.5", "0.5", "1"),
                           "led 0 0", "led 0 11", "view"}
            << "";
        // Port 1 has type 1 and the request says 7, yet the call is made: in Single mode the group
        // does not matter, and element 12 alone changes.
        QTest::newRow("brightness Single: element 12, whatever the device type")
            << R"({"command":4,"Data":{"BoxNum":"001","FanNum":"01","Bright":2,"ColorMode":1,"FanType":"7"}})" << 2
            << QStringList{"brightness 2 1 " + list("1", "1", "0.2"), "view"} << "";
        // The group holds back the brightness call, as port 1 is not of type 7, but the LED button
        // and the view are still updated.
        QTest::newRow("brightness RGB, port outside the group")
            << R"({"command":4,"Data":{"BoxNum":"001","FanNum":"01","Bright":2,"FanType":"7","LED1":"1"}})" << 2
            << QStringList{"led 1 0", "view"} << "";
        QTest::newRow("LEDs off for a group")
            << R"({"command":5,"Data":{"BoxNum":"001","FanNum":"11","Status":1,"FanType":"1"}})" << 2
            << QStringList{"turnLed 2 1 1", "view"} << "";
        QTest::newRow("command 6 has no handler")
            << R"({"command":6,"Data":{"BoxNum":"1","FanNum":"1"}})" << 2 << QStringList{} << "";
        QTest::newRow("command 13 has no handler")
            << R"({"command":13,"Data":{"BoxNum":"1","FanNum":"1"}})" << 2 << QStringList{} << "";
        QTest::newRow("command 20 is outside the table") << R"({"command":20})" << 2 << QStringList{} << "";

        // Default lighting: every named box, present or not; the view
        // request right after the shown box.
        QTest::newRow("default Ripple on boxes 1 to 3, box 2 shown")
            << R"({"command":8,"Data":{"BoxNum":"0111","FanNum":"10001","LightMode":2}})" << 2
            << defaults(1, 0, 2, 1) + defaults(1, 4, 2, 1) + defaults(2, 0, 2, 1) + defaults(2, 4, 2, 1)
                   + QStringList{"view"} + defaults(3, 0, 2, 1) + defaults(3, 4, 2, 1)
            << "";
        // A missing LightMode reads as 0. The colour mode follows from the light mode: 2 for modes
        // 0 and 1, 1 for mode 2 and 0 for mode 5 in these rows.
        QTest::newRow("default without LightMode: Flow, colour mode 2")
            << R"({"command":8,"Data":{"BoxNum":"1","FanNum":"1"}})" << 2 << defaults(0, 0, 0, 2) << "";
        QTest::newRow("default RGB Spectrum: colour mode 2")
            << R"({"command":8,"Data":{"BoxNum":"1","FanNum":"1","LightMode":1}})" << 2 << defaults(0, 0, 1, 2)
            << "";
        QTest::newRow("default Wave: colour mode 0")
            << R"({"command":8,"Data":{"BoxNum":"1","FanNum":"01","LightMode":5}})" << 2 << defaults(0, 1, 5, 0)
            << "";

        // The keys count from 1, so box 2 is "Box3", and its fanType "01730" is its five device
        // types in a row. boxType is "1" for a Zora box, "2" for a first-generation box and "0"
        // for none.
        QJsonObject boxes{{"ResType", 9}};
        for (int box = 0; box < 16; ++box) {
            const QString type = box == 0 || box == 2 || box == 9 ? "1" : box == 3 || box == 5 ? "2" : "0";
            boxes.insert(QStringLiteral("Box%1").arg(box + 1),
                         QJsonObject{{"fanType", box == 2 ? "01730" : "00000"}, {"boxType", type}});
        }
        QTest::newRow("box information: all sixteen, indented, masks not read")
            << R"({"command":9,"Data":{"BoxNum":"0"}})" << 2 << QStringList{} << indented(boxes);

        // The mask names boxes 2 and 3, but box 3 is of the first generation and so absent for
        // this table.
        QTest::newRow("LEDs off on present boxes only")
            << R"({"command":11,"Data":{"BoxNum":"0011","FanNum":"01","Status":1}})" << 2
            << QStringList{"turnLed 2 1 1", "view"} << "";

        // The label call falls between the two saves and carries 4, the selected profile, not the
        // 3 being saved.
        QTest::newRow("save profile 3: absent box 1 too, the label shows the selected profile")
            << R"({"command":12,"Data":{"BoxNum":"011","Profile":3}})" << 2
            << QStringList{"save 1 3", "label 4", "save 2 3"} << "";
        // Selecting box 1 makes the absent box the active one. That stops the whole command,
        // although boxes 0 and 2 are named and present.
        QTest::newRow("save profile with the active box absent: nothing")
            << R"({"command":12,"Data":{"BoxNum":"111","Profile":3}})" << 1 << QStringList{} << "";

        // The lists of thirteen travel as comma-separated texts, the other values as numbers and
        // one boolean.
        QJsonObject port{{"RColor", "1,2,3,4,5,6,7,8,9,10,11,12,255"},
                         {"GColor", "0,0,0,0,0,0,0,0,0,0,0,0,0"},
                         {"BColor", "0,0,0,0,0,0,0,0,0,0,0,0,0"},
                         {"Bright", "1,1,1,1,1,1,1,1,1,1,1,1,0.5"},
                         {"fanSpeed", 3},
                         {"fanSpeed_Num", 7},
                         {"fanSpeedMode", 1},
                         {"colorMode", 1},
                         {"lightMode", 21},
                         {"lightSpeed", 2},
                         {"isTurnOffLed", true}};
        // The reply describes the first named box that is present, and its Profile is zoraCurrent,
        // 5, not the 2 just asked for.
        QTest::newRow("select profile 2 on boxes 2 and 9: reply 15 for box 2, port 0, indented")
            << R"({"command":14,"Data":{"BoxNum":"0010000001","Profile":2}})" << 0
            << QStringList{"select 2 2", "select 9 2"}
            << indented(QJsonObject{{"Fan1", port}, {"ResType", 15}, {"Profile", 5}});
        QTest::newRow("select profile, no named box present: nothing")
            << R"({"command":14,"Data":{"BoxNum":"01","Profile":2}})" << 0 << QStringList{} << "";
        // Added after the row above has already made its text from port, so these two fields are
        // expected in the reply to command 15 alone.
        port.insert("fanType", 3);
        port.insert("isOpenFan", "10110");
        // The same layout as for command 14 but with each run of white space reduced to one space,
        // and Profile from zoraSaved.
        QTest::newRow("profile data of the first present box, collapsed")
            << R"({"command":15,"Data":{"BoxNum":"0011"}})" << 0 << QStringList{}
            << indented(QJsonObject{{"Fan1", port}, {"ResType", 15}, {"Profile", 2}}).simplified();
        QTest::newRow("profile data, no named box present: no reply")
            << R"({"command":15,"Data":{"BoxNum":"0001"}})" << 0 << QStringList{} << "";

        // Box 2 is the shown box here, so command 4 would have gone on to the LED buttons and the
        // view; command 16 must not.
        QTest::newRow("brightness second form, no FanType: neither 1 nor 7, no LED buttons or view")
            << R"({"command":16,"Data":{"BoxNum":"001","FanNum":"11111","Bright":5,"LED1":"1"}})" << 2
            << QStringList{"brightness 2 0 " + list("0.5", "1", "1"), "brightness 2 3 " + list("0.5", "1", "1"),
                           "brightness 2 4 " + list("0.5", "1", "1")}
            << "";
        QTest::newRow("brightness second form, FanType 7")
            << R"({"command":16,"Data":{"BoxNum":"001","FanNum":"11111","Bright":5,"LED1":"1","FanType":"7"}})"
            << 2 << QStringList{"brightness 2 2 " + list("0.5", "1", "1")} << "";
        // As with command 4, Single mode passes over both the device type and the presence of the
        // box.
        QTest::newRow("brightness second form, Single: every port, absent box too")
            << R"({"command":16,"Data":{"BoxNum":"011","FanNum":"01","Bright":5,"ColorMode":1,"FanType":"7"}})"
            << 2 << QStringList{"brightness 1 1 " + list("1", "1", "0.5"), "brightness 2 1 " + list("1", "1", "0.5")}
            << "";

        // Ports 0, 1 and 2 have the types 0, 1 and 7; "01" is compared as text again, so port 0 is
        // the one left. No view is requested although box 2 is shown.
        QTest::newRow("group light mode without view, FanType 01 the third group")
            << R"({"command":17,"Data":{"BoxNum":"001","FanNum":"111","LightMode":4,"Speed":1,"FanType":"01"}})"
            << 2 << QStringList{"changeLight 2 0 4 0 1 0"} << "";
        QTest::newRow("group light mode without view, FanType 7")
            << R"({"command":17,"Data":{"BoxNum":"001","FanNum":"111","LightMode":4,"FanType":"7"}})" << 2
            << QStringList{"changeLight 2 2 4 0 0 0"} << "";

        // Voice phrases: a script file first, then the demonstration words.
        const QString yes18 = R"({ "ResType": 18, "isSuccess": 1 })";
        const QString no18 = R"({ "ResType": 18, "isSuccess": 0 })";
        // The placeholder has no quotes around it, so a row can put in a text with its own quotes
        // or a bare number.
        const QString voice = QStringLiteral(R"({"command":18,"Data":{"Voice":%1}})");
        // The voice words are found in any letter case and inside a longer sentence, while the
        // next row shows that a greeting in small letters is not.
        QTest::newRow("voice9 in capitals among other words: demonstration 0, Ternal too")
            << voice.arg(R"("Play VOICE9 please")") << 2
            << QStringList{"zoraDemo 0", "ternalDemo 0", "effectTimer"} << yes18;
        QTest::newRow("hello intel in small letters matches nothing")
            << voice.arg(R"("hello intel")") << 2 << QStringList{} << no18;
        // The phrase "voice3" has a script in setUpWorld(), so the script runs with its two
        // entries and 20, and no demonstration starts.
        QTest::newRow("a script file of the phrase's name comes first")
            << voice.arg(R"("voice3")") << 2 << QStringList{"script a|b 20"} << yes18;
        QTest::newRow("Hello ROG: demonstration 4 on the Zora controllers only")
            << voice.arg(R"("Hello ROG")") << 2 << QStringList{"zoraDemo 4", "effectTimer"} << yes18;
        QTest::newRow("the number 123 as the phrase: demonstration 7")
            << voice.arg("123") << 2 << QStringList{"zoraDemo 7", "effectTimer"} << yes18;
        // Unlike most commands, this one answers even when it did nothing, with isSuccess 0.
        QTest::newRow("no phrase") << R"({"command":18})" << 2 << QStringList{} << no18;

        // Assistant settings: absent values are -1.
        const QString yes19 = R"({ "ResType": 19, "isSuccess": 1 })";
        const QString no19 = R"({ "ResType": 19, "isSuccess": 0 })";
        const QString assistant = QStringLiteral(R"({"command":19,"Data":{%1}})");
        QTest::newRow("assistant: fan speed alone")
            << assistant.arg(R"("FanSpeed":6)") << 2 << QStringList{"speechFanSpeed 6"} << yes19;
        QStringList rainbow;
        // Sixteen boxes with five ports give 80 calls, present or not. The first call of
        // defaults() is used and its LED mask, the one run of twelve zeros, is turned into ones.
        for (int box = 0; box < 16; ++box)
            for (int p = 0; p < 5; ++p)
                rainbow << defaults(box, p, 0, 0).first().replace("000000000000", "111111111111");
        QTest::newRow("assistant: Rainbow 0 paints all sixteen boxes")
            << assistant.arg(R"("Rainbow":0)") << 2 << rainbow + QStringList{"speechMode -1 -1 -1 0 -1"} << yes19;
        // Bright is passed on as 5 and not as the 0.5 of command 4. The colours stay -1 and the
        // mask covers all twelve LEDs.
        QTest::newRow("assistant: Bright alone keeps the colours")
            << assistant.arg(R"("Bright":5)") << 2 << QStringList{"speechColor -1 -1 -1 5 111111111111 -1"} << yes19;
        QTest::newRow("assistant: light mode for device type 7")
            << assistant.arg(R"("LightMode":4,"FanType":7)") << 2 << QStringList{"speechMode 4 -1 -1 0 7"} << yes19;
        // The order of the calls is fixed and does not follow the request, where the fan speed
        // stands first.
        QTest::newRow("assistant: colour, LEDs off and fan speed, in that order")
            << assistant.arg(R"("FanSpeed":"3","Status":true,"RColor":9)") << 2
            << QStringList{"speechColor 9 -1 -1 -1 111111111111 -1", "speechMode -1 -1 -1 1 -1", "speechFanSpeed 3"}
            << yes19;
        // A given -1 still counts as a setting, so the call is made and success reported; leaving
        // everything out, or sending FanType alone as in the next row, does not.
        QTest::newRow("assistant: -1 given leaves the field")
            << assistant.arg(R"("ColorMode":-1)") << 2 << QStringList{"speechMode -1 -1 -1 0 -1"} << yes19;
        QTest::newRow("assistant: FanType alone changes nothing")
            << assistant.arg(R"("FanType":1)") << 2 << QStringList{} << no19;
        // Status alone would cause a speechMode call, so the empty list shows that one value out
        // of range refuses the whole request, with no part of it applied.
        for (const char* value : {R"("LightMode":29)", R"("RColor":256)", R"("Bright":11)", R"("FanType":8)",
                                  R"("FanSpeed":11)", R"("Speed":-2)"})
            QTest::addRow("refused: assistant %s", value)
                << assistant.arg(QString::fromLatin1(value) + R"(,"Status":true)") << 2 << QStringList{} << no19;
        // The light mode sent is 13 for MusicMode 2; the next row, without MusicMode, expects 11.
        QTest::newRow("music mode 2")
            << R"({"command":7,"Data":{"BoxNum":"1","FanNum":"1","Status":"1","Volume":60,"MusicMode":2,"ColorMode":1}})"
            << 2 << QStringList{"volume 60", "changeLight 0 0 13 1 0 0"} << "";
        QTest::newRow("music, Status the number 1, FanType 7")
            << R"({"command":7,"Data":{"BoxNum":"001","FanNum":"11111","Status":1,"Volume":"5","FanType":"7"}})"
            << 2 << QStringList{"volume 5", "changeLight 2 2 11 0 0 0"} << "";
        QTest::newRow("music, Status 0: not even the volume")
            << R"({"command":7,"Data":{"BoxNum":"1","FanNum":"1","Status":"0","Volume":60}})" << 2 << QStringList{}
            << "";
        QTest::newRow("volume record") << R"({"command":"7","Data":{"Volume":"45","Status":"1"}})" << 2
                                       << QStringList{"volume 45"} << "";
        // The volume is brought down to 100, where other values beyond their range drop the
        // request.
        QTest::newRow("phone volume held to 100")
            << R"({"command":7,"Data":{"Volume":250,"Status":"1"}})" << 2 << QStringList{"volume 100"} << "";

        // Values outside their ranges drop the request.
        const QString zoraPort = QStringLiteral(R"({"command":%1,"Data":{"BoxNum":"1","FanNum":"1","Status":"1",%2}})");
        // Mostly values next to the edge of a range, besides 1e300, too large for an int, and a
        // text that reads as not a number. Box 0 is present and selected and Status is on, so the
        // refusal is what leaves the calls empty.
        const QList<QPair<int, QString>> refused = {
            {0, R"("LightMode":29)"},   {0, R"("ColorMode":3)"},  {0, R"("Speed":-1)"},
            {0, R"("LightMode":1e300)"}, {1, R"("RColor":256)"},   {3, R"("BColor":-1)"},
            {4, R"("Bright":10.5)"},    {4, R"("Bright":"nan")"}, {7, R"("MusicMode":3)"},
            {8, R"("LightMode":29)"},   {12, R"("Profile":6)"},   {14, R"("Profile":0)"},
            {16, R"("Bright":-0.5)"},   {16, R"("ColorMode":9)"}, {17, R"("Speed":4)"},
        };
        for (const auto& r : refused)
            QTest::addRow("refused: command %d %s", r.first, qPrintable(r.second))
                << zoraPort.arg(r.first).arg(r.second) << 0 << QStringList{} << "";

        // First-generation table.
        QTest::newRow("first generation: colour on two ports of the shown box")
            << R"({"command":2,"DeviceType":0,"Data":{"BoxNum":"0001","FanNum":"11","RColor":1,"GColor":2,"BColor":3,"Bright":0.5,"LightMode":1,"isTurnOff":"false"}})"
            << 3
            << QStringList{"halvoColour 3 1 2 3 0.5 0", "halvoLight 3 0 1 0", "halvoColour 3 1 2 3 0.5 1",
                           "halvoLight 3 1 1 0", "halvoView"}
            << "";
        // Ports 3 and 4 are ignored, since these boxes have three. The shown box 3 is not
        // addressed, so no view follows.
        QTest::newRow("first generation: five ports in the mask act on three")
            << R"({"command":4,"DeviceType":"0","Data":{"BoxNum":"000001","FanNum":"11111","LightMode":2,"isTurnOff":true}})"
            << 3 << QStringList{"halvoLight 5 0 2 1", "halvoLight 5 1 2 1", "halvoLight 5 2 2 1"} << "";
        // The unreadable text becomes 0, and 0 means the first generation, not the default table.
        QTest::newRow("first generation: a DeviceType that is no number reads 0")
            << R"({"command":1,"DeviceType":"x","Data":{"BoxNum":"0001","FanNum":"1"}})" << 3
            << QStringList{"halvoLight 3 0 0 0", "halvoView"} << "";
        // There is no Data at all: the shown box 3 is saved under the selected profile 4.
        QTest::newRow("first generation: save ignores the masks")
            << R"({"command":5,"DeviceType":0})" << 3 << QStringList{"halvoSave 3 4"} << "";
        QTest::newRow("first generation: fan speed")
            << R"({"command":6,"DeviceType":0,"Data":{"BoxNum":"0001","FanNum":"001","FanSpeed":"3"}})" << 3
            << QStringList{"halvoSpeed 3 2 3", "halvoView"} << "";
        // LightMode 0 ends the command after the volume; the next row, with 7, goes on to colour
        // and light.
        QTest::newRow("first generation: music volume only")
            << R"({"command":7,"DeviceType":0,"Data":{"BoxNum":"0001","FanNum":"1","Status":"1","Volume":60,"LightMode":0}})"
            << 3 << QStringList{"halvoVolume 60"} << "";
        QTest::newRow("first generation: music mode")
            << R"({"command":7,"DeviceType":0,"Data":{"BoxNum":"0001","FanNum":"1","Status":"1","Volume":60,"LightMode":7,"RColor":5,"Bright":1}})"
            << 3 << QStringList{"halvoVolume 60", "halvoColour 3 5 0 0 1 0", "halvoLight 3 0 7 0"} << "";
        QTest::newRow("first generation: select profile")
            << R"({"command":9,"DeviceType":0,"Data":{"BoxNum":"000101","Profile":2}})" << 3
            << QStringList{"halvoProfile 3 2", "halvoProfile 5 2"} << "";
        // Commands 8 and 12 do have handlers in the Zora table, so these rows also show that the
        // tables are kept apart.
        for (int command : {3, 8, 12})
            QTest::addRow("first generation: command %d does nothing", command)
                << QStringLiteral(R"({"command":%1,"DeviceType":0,"Data":{"BoxNum":"0001","FanNum":"1"}})")
                       .arg(command)
                << 3 << QStringList{} << "";
        QTest::newRow("first generation refuses fan speed 6")
            << R"({"command":6,"DeviceType":0,"Data":{"BoxNum":"0001","FanNum":"1","FanSpeed":6}})" << 3
            << QStringList{} << "";
        QTest::newRow("first generation refuses profile 0")
            << R"({"command":9,"DeviceType":0,"Data":{"BoxNum":"0001","Profile":0}})" << 3 << QStringList{} << "";
        // Box 0 is shown, but the state is that of box 3, the first named box that is present.
        QTest::newRow("first generation: state of the first addressed box")
            << R"({"command":15,"DeviceType":0,"Data":{"BoxNum":"000101"}})" << 0 << QStringList{} << state;
        QTest::newRow("first generation: state without a present box")
            << R"({"command":15,"DeviceType":0,"Data":{"BoxNum":"01"}})" << 0 << QStringList{} << "";
    }

    void dispatch()
    {
        QFETCH(QString, request);
        QFETCH(int, selected);
        QFETCH(QStringList, calls);
        QFETCH(QString, reply);

        FakeRemoteServices services;
        setUpWorld(services, selected);
        const QVariantMap map = QJsonDocument::fromJson(request.toUtf8()).object().toVariantMap();
        // A typing error in a row's JSON would give an empty map, and a row that expects nothing
        // would then pass unnoticed.
        QVERIFY(!map.isEmpty());
        // Matches both "refused:" and "refuses" in the row names. A message announced here must
        // also arrive, or the row fails, so a refusal without its warning is caught.
        if (QByteArray(QTest::currentDataTag()).contains("refuse"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("request dropped$"));
        const QString answer = RemoteDispatcher(services).dispatch(map);
        QCOMPARE(services.calls, calls);
        // A null and an empty QString compare equal, so the next line alone could not tell no
        // reply from an empty one.
        QCOMPARE(answer.isNull(), reply.isEmpty());
        QCOMPARE(answer, reply.isEmpty() ? QString() : reply);
    }

    // Every phrase of the demonstration words, and where letter case counts.
    void demoWords()
    {
        // The value -1 means no phrase was found. Text before a greeting does no harm, as with
        // "say Hello Quovane", but a space after "Hello QV" does.
        const QList<QPair<const char*, int>> phrases = {
            {"Hello QV", 0},         {"say Hello Quovane", 0}, {"voice0", 0},        {"Hello Zeviv", 1},
            {"VOICE1", 1},           {"Hello ZUZ", 2},         {"Hello Zoveze", 3},  {"Hello ASUS", 4},
            {"Hello Dedaridu", 5},   {"Dedaridu", 5},          {"ZAV", 6},           {"Hello ZAV", 6},
            {"Welcome to VOV", 7},   {"VOV", 7},               {"One Two Three", 7}, {"QV number one", 8},
            {"QV No.1", 8},          {"voice8", 8},            {"hello qv", -1},     {"vov", -1},
            {"Hello QV ", -1},       {"", -1},
        };
        // The phrase itself is the failure message, which names the culprit without one row per
        // phrase.
        for (const auto& p : phrases)
            QVERIFY2(VoiceDemoWords::demoFor(QString::fromLatin1(p.first)) == p.second, p.first);
    }

    // The value conversions that every command shares.
    void conversions()
    {
        using namespace RemoteValue;
        // Halves are rounded up here; rounding to the even neighbour would give 2.
        QCOMPARE(toInt(QVariant(2.5)), 3);
        QCOMPARE(toInt(QVariant(QStringLiteral("12"))), 12);
        // A text that is a number only in part gives 0, not the 12 it starts with.
        QCOMPARE(toInt(QVariant(QStringLiteral("12a"))), 0);
        QCOMPARE(toInt(QVariant(true)), 0);
        // Held at the int limit, because converting such a double directly is undefined in C++;
        // the range checks then see a large value and refuse it.
        QCOMPARE(toInt(QVariant(1e300)), INT_MAX);
        // Without a decimal point, so a mask or phrase sent as a number reads like the same digits
        // sent as a text.
        QCOMPARE(toText(QVariant(1.0)), QStringLiteral("1"));
        QCOMPARE(toText(QVariant(0.5)), QStringLiteral("0.5"));
        QCOMPARE(toText(QVariant(true)), QString());
        QCOMPARE(toBool(QVariant(QStringLiteral("FALSE"))), false);
        // Any other text than a form of "false" may count as true, even "no".
        QCOMPARE(toBool(QVariant(QStringLiteral("no"))), true);
        QCOMPARE(toBool(QVariant(0.0)), false);
        // A character other than 1 becomes 0, and the mask is filled with zeros to the length
        // asked for: "1x1" becomes "101" in sense and "10100" in full.
        QCOMPARE(mask(QVariant(QStringLiteral("1x1")), 5), QStringLiteral("10100"));
        // A mask that is too long is cut at the end: the number 101 reads as "101" and leaves
        // "10".
        QCOMPARE(mask(QVariant(101.0), 2), QStringLiteral("10"));
        QCOMPARE(brightnessText(1.0f), QStringLiteral("1"));
        // The nearest float to 0.1 is about 0.1000000015 as a double, so the text must be made
        // with float precision.
        QCOMPARE(brightnessText(0.1f), QStringLiteral("0.1"));
    }
};

// No window is made here, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestRemoteDispatcher)
#include "tst_remotedispatcher.moc"
