/*
 * Checks the conversion between the boxes in memory and the texts kept in the settings and profile
 * files. deviceSettings() and profileOf() turn boxes into maps, while applyDeviceTable() and
 * applyProfile() read texts back and have to cope with short, long or non-numeric lists. The tests
 * share the member array m_boxes, which init() sets back together with the global settings, so a
 * value that is kept is a known default. Two round trips go through files and compare what comes
 * back.
 */
#include "devices/zora/halvodezucommandhelper.h"
#include "devices/zora/zorasettingscodec.h"

#include "simusb.h"
#include "testhome.h"
#include "zoraservicetesting.h"
#include "settings/globals.h"
#include "settings/inihelper.h"

#include <QtTest>

namespace {

// Joining keeps empty items visible: five empty names read as four commas.
QString listOf(const QStringList& l)
{
    return l.join(QLatin1Char(','));
}

} // namespace

class TestHalvoDezuMaps : public QObject
{
    Q_OBJECT

private:
    TestHome m_home;
    HalvoDezuBox m_boxes[BoxCount];

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=false\nprismora.*.info=false")); }

    // The test object and the globals live on across functions and data rows, so each run has to
    // start from new boxes, cleared detection strings and default settings.
    void init()
    {
        simusb::reset();
        checkControllerStr.reset();
        checkHalvoDezuV2.reset();
        MainSettings::resetToDefaults();
        useUnusedCompanionPort();
        std::fill(std::begin(m_boxes), std::end(m_boxes), HalvoDezuBox());
    }

    void settingsGroupsOnlyForPresentBoxes()
    {
        // A box counts as present when either of the two strings holds a 1 for it: box 2 through
        // the first, box 5 through the second.
        checkControllerStr.set(2, '1');
        checkHalvoDezuV2.set(5, '1');
        checkHalvoDezuV2.set(7, '2');   // found on two bridges: not saved
        HalvoDezuBox& b = m_boxes[2];
        b.savedProfile = 3;
        b.boxType = BoxTypeDezu;
        b.halvoMonitor[1] = false;
        b.rainbowFan[1].monitor = false;
        b.rainbowFan[4].fanType = DFT_SornZora;
        for (int p = 0; p < DezuPortCount; ++p)
            b.rainbowFan[p].fanName = QStringLiteral("P%1").arg(p);
        MainSettings::Language = Lang_jp;
        MainSettings::Password = QStringLiteral("9071");
        MainSettings::isSyncMordal = true;

        const DeviceSettingsMap map = ZoraSettingsCodec::deviceSettings(m_boxes);
        QCOMPARE(map.keys(), QStringList({"Device2", "Device5", "Main"}));
        // Each list has one text per port, or one per halvo monitor, in index order. The false at
        // index 1 gives 1,0,1,1,1, and the type set on port 4 gives the 7 in the last place.
        const QMap<QString, QString> expected = {
            {"Monitor", "1,0,1,1,1"}, {"HalvoMonitor", "1,0,1"}, {"Profile", "3"},
            {"BoxType", "1"},         {"FanType", "0,0,0,0,7"},  {"FanName", "P0,P1,P2,P3,P4"},
        };
        QCOMPARE(map.value("Device2"), expected);
        const QMap<QString, QString> main = map.value("Main");
        QCOMPARE(main.keys().size(), 11);
        QCOMPARE(main.value("Language"), QString("5"));
        QCOMPARE(main.value("Password"), QString("9071"));
        QCOMPARE(main.value("isSyncMordal"), QString("1"));
        QCOMPARE(main.value("AutoUpdate"), QString("1"));
        QCOMPARE(main.value("OpenPassword"), QString("0"));
    }

    void settingsRoundTripThroughTheFile()
    {
        // Without this mark box 9 would be left out of the saved map, and the file would hold
        // nothing of it to read back.
        checkControllerStr.set(9, '1');
        HalvoDezuBox& b = m_boxes[9];
        b.savedProfile = 4;
        b.halvoMonitor[2] = false;
        b.rainbowFan[0].monitor = false;
        b.rainbowFan[3].fanType = DFT_VeluZora;
        b.rainbowFan[2].fanName = QStringLiteral("Pump");
        MainSettings::OpenPassword = true;
        MainSettings::isAutoRun = false;
        IniHelper::writeDeviceIni(ZoraSettingsCodec::deviceSettings(m_boxes));

        // The settings go back to defaults before the new helper is built, so the changed values
        // checked below must come from the file that its constructor reads.
        MainSettings::resetToDefaults();
        HalvoDezuCommandHelper reread;
        const HalvoDezuBox& r = reread.boxArray[9];
        QCOMPARE(r.savedProfile, 4);
        QCOMPARE(r.selectedProfile, 4);
        QCOMPARE(r.boxType, int(BoxTypeNone));   // the stored type does not survive detection
        QVERIFY(!r.halvoMonitor[2]);
        QVERIFY(!r.rainbowFan[0].monitor);
        QCOMPARE(r.rainbowFan[3].fanType, int(DFT_VeluZora));
        QCOMPARE(r.rainbowFan[2].fanName, QString("Pump"));
        QVERIFY(MainSettings::OpenPassword);
        QVERIFY(!MainSettings::isAutoRun);
        QCOMPARE(reread.boxArray[8].rainbowFan[0].fanName, QString("Name"));
    }

    void parseDeviceEntry_data()
    {
        QTest::addColumn<QStringList>("entry");       // BoxType, Profile, Monitor, HalvoMonitor, FanType, FanName
        QTest::addColumn<int>("profile");
        QTest::addColumn<QString>("monitors");
        QTest::addColumn<QString>("halvoMonitors");
        QTest::addColumn<QString>("fanTypes");
        QTest::addColumn<QString>("names");
        QTest::newRow("defaults of a missing file")
            << IniHelper::defaultDeviceIniTable().at(0) << 1 << "1,1,1,1,1" << "1,1,1" << "0,0,0,0,0"
            << "Name,Name,Name,Name,Name";
        QTest::newRow("full entry") << QStringList({"2", "3", "0,1,0,1,0", "0,0,1", "1,2,3,4,5", "a,b,c,d,e"}) << 3
                                    << "0,1,0,1,0" << "0,0,1" << "1,2,3,4,5" << "a,b,c,d,e";
        // Positions beyond the end of a list keep the values of a new box, true for the monitors
        // and 0 for the types; names beyond it are empty.
        QTest::newRow("short lists keep the rest") << QStringList({"1", "2", "0,0", "0", "7", "x"}) << 2
                                                   << "0,0,1,1,1" << "0,1,1" << "7,0,0,0,0" << "x,,,,";
        // An empty or non-numeric item counts as 0 in its own position instead of being dropped,
        // so the 6 stays at port 3.
        QTest::newRow("texts that are no numbers read 0")
            << QStringList({"1", "two", "yes,1,,1,1", "1,1,1", "3,x,,6,1", "a,,b,c,d"}) << 0 << "0,1,0,1,1"
            << "1,1,1" << "3,0,0,6,1" << "a,,b,c,d";
        QTest::newRow("long lists are cut") << QStringList({"1", "5", "0,0,0,0,0,1,1", "0,0,0,0", "1,1,1,1,1,6",
                                                            "a,b,c,d,e,f"})
                                            << 5 << "0,0,0,0,0" << "0,0,0" << "1,1,1,1,1" << "a,b,c,d,e";
        QTest::newRow("entry of two texts") << QStringList({"1", "4"}) << 4 << "1,1,1,1,1" << "1,1,1"
                                            << "0,0,0,0,0" << ",,,,";
    }

    // Puts the entry into row 4 of an otherwise default table. The one stored profile number has
    // to set both savedProfile and selectedProfile.
    void parseDeviceEntry()
    {
        QFETCH(QStringList, entry);
        QFETCH(int, profile);
        QFETCH(QString, monitors);
        QFETCH(QString, halvoMonitors);
        QFETCH(QString, fanTypes);
        QFETCH(QString, names);
        DeviceIniTable table = IniHelper::defaultDeviceIniTable();
        table[4] = entry;
        HalvoDezuBox fresh;
        m_boxes[4] = fresh;
        ZoraSettingsCodec::applyDeviceTable(m_boxes, table);

        const HalvoDezuBox& b = m_boxes[4];
        QStringList m, h, t, n;
        for (const HalvoDezuFan& f : b.rainbowFan) {
            m << QString::number(f.monitor);
            t << QString::number(f.fanType);
            n << f.fanName;
        }
        for (bool on : b.halvoMonitor)
            h << QString::number(on);
        QCOMPARE(b.savedProfile, profile);
        QCOMPARE(b.selectedProfile, profile);
        QCOMPARE(listOf(m), monitors);
        QCOMPARE(listOf(h), halvoMonitors);
        QCOMPARE(listOf(t), fanTypes);
        QCOMPARE(listOf(n), names);
    }

    void parseMainSettings()
    {
        DeviceIniTable table = IniHelper::defaultDeviceIniTable();
        ZoraSettingsCodec::applyDeviceTable(m_boxes, table);
        QCOMPARE(MainSettings::Password, QString("4826"));
        QVERIFY(MainSettings::AutoUpdate);
        QVERIFY(MainSettings::isAutoRun);

        // Rows from BoxCount on hold the main settings, one text each, with AutoUpdate first and
        // the language next. An empty text reads as false for a flag and as an empty password.
        for (int i = BoxCount; i < table.size(); ++i)
            table[i] = QStringList({""});
        table[BoxCount + 1] = QStringList({"3"});
        ZoraSettingsCodec::applyDeviceTable(m_boxes, table);
        QVERIFY(!MainSettings::AutoUpdate);
        QVERIFY(!MainSettings::isAutoRun);
        QCOMPARE(MainSettings::Language, 3);
        QCOMPARE(MainSettings::Password, QString());

        // A table cut short keeps the values it does not reach.
        MainSettings::resetToDefaults();
        // The table now ends after the language row, so the password is not reached, while the 0
        // in row BoxCount still switches AutoUpdate off.
        table.resize(BoxCount + 2);
        table[BoxCount] = QStringList({"0"});
        ZoraSettingsCodec::applyDeviceTable(m_boxes, table);
        QVERIFY(!MainSettings::AutoUpdate);
        QCOMPARE(MainSettings::Password, QString("4826"));

        // An empty table changes nothing.
        m_boxes[0].savedProfile = 4;
        m_boxes[0].rainbowFan[2].fanName = QStringLiteral("kept");
        ZoraSettingsCodec::applyDeviceTable(m_boxes, DeviceIniTable());
        QCOMPARE(m_boxes[0].savedProfile, 4);
        QCOMPARE(m_boxes[0].rainbowFan[2].fanName, QStringLiteral("kept"));
        // False is what the cut table left behind, not the default, so this shows that the empty
        // table did not reset the settings either.
        QVERIFY(!MainSettings::AutoUpdate);
        QCOMPARE(MainSettings::Password, QString("4826"));
    }

    // Turns one box into a profile, sends it through a file into another box and encodes that box
    // again. Comparing the two maps covers the stored keys of all five ports, including the four
    // left at defaults.
    void profileRoundTrip()
    {
        HalvoDezuFan& f = m_boxes[1].rainbowFan[3];
        for (int k = 0; k < 12; ++k) {
            f.rColor[k] = k;
            f.gColor[k] = 100 + k;
            f.bColor[k] = 200 + k;
            f.bright[k] = 1.0f;
        }
        // These values test the number format: 0.3 has no exact float form but must be written as
        // 0.3, and 0.0 as a plain 0.
        f.bright[3] = 0.25f;
        f.bright[4] = 0.3f;
        f.bright[5] = 0.0f;
        f.singleR = 1;
        f.singleG = 2;
        f.singleB = 3;
        f.singleBright = 0.5f;
        f.colorMode = CM_Single;
        f.lightMode = LM_Heartbeat;
        f.lightSpeed = LS_Slow;
        f.Speed_Per = 2;
        f.Speed_Num = 7;
        f.SpeedMode = SM_Custom;
        f.pwm = false;
        f.isTurnOffLed = false;

        const ProfileMap map = ZoraSettingsCodec::profileOf(m_boxes[1]);
        QCOMPARE(map.keys(), QStringList({"Fan0", "Fan1", "Fan2", "Fan3", "Fan4"}));
        const QMap<QString, QStringList> g = map.value("Fan3");
        QCOMPARE(g.keys().size(), IniHelper::profileKeys.size());
        QCOMPARE(g.value("Bright"), QStringList({"1", "1", "1", "0.25", "0.3", "0", "1", "1", "1", "1", "1", "1"}));
        QCOMPARE(g.value("BColor").size(), 12);
        // The single brightness and the light mode are stored as three equal texts, Speed_Num and
        // PWM as one.
        QCOMPARE(g.value("singleBrValue"), QStringList({"0.5", "0.5", "0.5"}));
        QCOMPARE(g.value("lightMode"), QStringList({"25", "25", "25"}));
        QCOMPARE(g.value("Speed_Num"), QStringList({"7"}));
        QCOMPARE(g.value("PWM"), QStringList({"0"}));

        // Through the profile file into another box.
        IniHelper::writeHalvoTernalProfile(map, 2, 0);
        ZoraSettingsCodec::applyProfile(m_boxes[6], IniHelper::readHalvoTernalProfile(2, 0));
        QCOMPARE(ZoraSettingsCodec::profileOf(m_boxes[6]), map);
    }

    // Each row gives a single key of a single group. The port comes from the group name, with port
    // 0 for a name like Other, and the stored list shows how the value is written back.
    void parseProfileGroup_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<int>("port");
        QTest::addColumn<QStringList>("stored");   // the key's list as saved afterwards

        QStringList longList;
        for (int i = 0; i < 180; ++i)
            longList << QString::number(i);
        QTest::newRow("group Fan3 sets port 3") << "Fan3" << "lightMode" << QStringList({"6"}) << 3
                                                << QStringList({"6", "6", "6"});
        // Only the first item counts, so 9 is stored three times and the 1 is dropped.
        QTest::newRow("other group sets port 0") << "Other" << "lightMode" << QStringList({"9", "1"}) << 0
                                                 << QStringList({"9", "9", "9"});
        QTest::newRow("180 colours read 12") << "Fan1" << "GColor" << longList << 1 << QStringList(longList.mid(0, 12));
        QTest::newRow("short colour list keeps the rest")
            << "Fan2" << "RColor" << QStringList({"9", "8", "7"}) << 2
            << QStringList({"9", "8", "7", "0", "127", "255", "255", "255", "255", "255", "127", "0"});
        QTest::newRow("empty list keeps the value") << "Fan0" << "Speed_Num" << QStringList() << 0
                                                    << QStringList({"10"});
        // Unlike the numbers of a device entry, where such a text reads 0, this one gives the
        // level 5.
        QTest::newRow("no number takes the default level") << "Fan4" << "Speed_Per" << QStringList({"fast"}) << 4
                                                           << QStringList({"5"});
        QTest::newRow("key containing a name") << "Fan1" << "xBrightY" << QStringList({"0.5"}) << 1
                                               << QStringList({"0.5", "1", "1", "1", "1", "1", "1", "1", "1", "1",
                                                               "1", "1"});
        // A flag takes 2 as true and is written back as 1.
        QTest::newRow("flag") << "Fan0" << "isTurnOffLed" << QStringList({"2"}) << 0 << QStringList({"1"});
        QTest::newRow("unknown key ignored") << "Fan0" << "Colour" << QStringList({"5"}) << 0 << QStringList();
    }

    void parseProfileGroup()
    {
        QFETCH(QString, group);
        QFETCH(QString, key);
        QFETCH(QStringList, list);
        QFETCH(int, port);
        QFETCH(QStringList, stored);
        ProfileMap map;
        map[group][key] = list;
        // The same box is encoded before and after, so a side effect on another port or key would
        // fail the comparison.
        const ProfileMap before = ZoraSettingsCodec::profileOf(m_boxes[3]);
        ZoraSettingsCodec::applyProfile(m_boxes[3], map);
        const ProfileMap after = ZoraSettingsCodec::profileOf(m_boxes[3]);

        QString savedKey = key;
        // A key is recognised when it contains a known name and is saved under that name, so
        // xBrightY changes Bright. An empty stored list marks the row where nothing may change.
        for (const QString& k : IniHelper::profileKeys)
            if (key.contains(k))
                savedKey = k;
        if (stored.isEmpty()) {
            QCOMPARE(after, before);
            return;
        }
        // That one list changed, nothing else.
        ProfileMap expected = before;
        expected[QStringLiteral("Fan%1").arg(port)][savedKey] = stored;
        QCOMPARE(after, expected);
    }
};

QTEST_GUILESS_MAIN(TestHalvoDezuMaps)
#include "tst_halvodezumaps.moc"
