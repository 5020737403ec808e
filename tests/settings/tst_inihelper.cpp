/*
 * Checks how IniHelper reads and writes the device file and two kinds of profile file, with a
 * fresh TestHome for each test and data row. Writes take maps of group, key and value, while the
 * device and first-generation reads return tables whose rows and columns go by position. A missing
 * file reads as defaults and is not created. Once a file exists, a missing profile key or Main
 * entry reads as empty, but an empty or missing box value still gets its default.
 */
#include "settings/inihelper.h"
#include "testhome.h"

#include <QFile>
#include <QSettings>
#include <QtTest>

#include <memory>

static QStringList rep(int n, const QString& text)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << text;
    return l;
}

class TestIniHelper : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHome> home;

    // Apart from BoxType, which the caller picks, each value differs from its default, so a
    // default read back cannot pass for a stored one.
    static DeviceSettingsMap fullBoxGroup(const QString& group, const QString& boxType)
    {
        DeviceSettingsMap map;
        map[group] = {{"BoxType", boxType}, {"Profile", "3"}, {"Monitor", "0,1,0,1,0"}, {"HalvoMonitor", "0,0,1"},
                      {"FanType", "1,2,3,4,5"}, {"FanName", "A,B,C,D,E"}};
        return map;
    }
    static QMap<QString, QString> fullMain()
    {
        // Values go with mainKeys by position and all differ from the defaults. Key i is read back
        // from row 16 + i, so the third value, 1111, turns up in row 18. A key added to mainKeys
        // needs a value here too.
        QMap<QString, QString> m;
        const QStringList values = {"0", "3", "1111", "1", "0", "1", "1", "1", "1", "1", "1"};
        for (int i = 0; i < IniHelper::mainKeys.size(); ++i)
            m[IniHelper::mainKeys[i]] = values[i];
        return m;
    }
    QString devicePath() const { return home->dataFolder() + "/Device.ini"; }

private slots:
    void init() { home = std::make_unique<TestHome>(); }

    // Saves that change a value but not the file's size, one right after
    // the other, each read back as saved.
    void quickSameSizeSavesReadBack()
    {
        // Each pin has four characters, and saves this close together may share a time stamp, so a
        // cached copy judged by size and time would give back the former pin. BoxCount + 2 is the
        // Password row.
        for (const char* pin : {"1111", "2222", "3333", "4444", "5555"}) {
            IniHelper::writeDeviceIni({{QStringLiteral("Main"), {{QStringLiteral("Password"), QLatin1String(pin)}}}});
            QCOMPARE(IniHelper::readDeviceIni().at(BoxCount + 2).value(0), QLatin1String(pin));
        }
    }
    void cleanup() { home.reset(); }

    void dataFolderFollowsUserIniLocation()
    {
        QCOMPARE(IniHelper::dataFolder(), home->dataFolder());
        // Types 0 and 1 share one file per profile number, while type 7 goes to another folder.
        // Tests further down rely on this when they write with type 1 and read with type 0.
        QCOMPARE(IniHelper::halvoTernalProfilePath(2, 0), home->dataFolder() + "/HalvoDezu/Profile_2.ini");
        QCOMPARE(IniHelper::halvoTernalProfilePath(2, 1), home->dataFolder() + "/HalvoDezu/Profile_2.ini");
        QCOMPARE(IniHelper::halvoTernalProfilePath(2, 7), home->dataFolder() + "/Fan/Profile_2.ini");
        QCOMPARE(IniHelper::halvoProfilePath(2), home->dataFolder() + "/Halvo/Halvo Profile2.ini");
    }

    void missingDeviceIniGivesDefaultsAndLeavesDiskAlone()
    {
        QTest::ignoreMessage(QtDebugMsg, "Don't do up load(bool isUpLoad)");
        // The table has 16 box rows of six columns, in the order BoxType, Profile, Monitor,
        // HalvoMonitor, FanType, FanName, then 11 one-column rows for the Main keys.
        const DeviceIniTable t = IniHelper::readDeviceIni();
        QCOMPARE(t.size(), 27);
        for (int box = 0; box < 16; ++box)
            QCOMPARE(t[box], QStringList({"1", "1", "1,1,1,1,1", "1,1,1", "0,0,0,0,0", "Name,Name,Name,Name,Name"}));
        QStringList main;
        for (int i = 16; i < 27; ++i)
            main << t[i].value(0);
        QCOMPARE(main, QStringList({"1", "0", "4826", "0", "1", "0", "0", "0", "0", "0", "0"}));
        QVERIFY(home->files().isEmpty());
    }

    void firstWriteCreatesFolderAndOwnerOnlyFile()
    {
        auto map = fullBoxGroup("Device2", "4");
        map["Main"] = fullMain();
        IniHelper::writeDeviceIni(map, 0);
        QVERIFY(QFile::exists(devicePath()));
        QCOMPARE(QFile::permissions(devicePath()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

        const DeviceIniTable t = IniHelper::readDeviceIni();
        QCOMPARE(t[2], QStringList({"4", "3", "0,1,0,1,0", "0,0,1", "1,2,3,4,5", "A,B,C,D,E"}));
        QCOMPARE(t[0][0], QString("1"));  // never written: default
        QCOMPARE(t[18][0], QString("1111"));
        QCOMPARE(t[26][0], QString("1"));
    }

    void fileWithoutMainGroupGivesEmptyMainEntries()
    {
        IniHelper::writeDeviceIni(fullBoxGroup("Device0", "1"));
        // Box rows fall back to their defaults when their group is missing, but the Main rows do
        // so only when the whole file is missing. Here each becomes a list with one empty string.
        const DeviceIniTable t = IniHelper::readDeviceIni();
        for (int i = 16; i < 27; ++i)
            QCOMPARE(t[i], QStringList{QString()});
        QCOMPARE(t[5][2], QString("1,1,1,1,1"));
    }

    void partialBoxGroupReadsBackDefaults()
    {
        DeviceSettingsMap map;
        map["Device7"] = {{"BoxType", "4"}, {"Profile", "2"}};
        IniHelper::writeDeviceIni(map);
        // Looks at the stored file directly. value() gives an empty string for a missing key as
        // well, so contains() is needed to show that the save wrote FanName as an empty entry,
        // which the helper then reads as the default.
        QSettings raw(devicePath(), QSettings::IniFormat);
        QCOMPARE(raw.value("Device7/FanName").toString(), QString());
        QVERIFY(raw.contains("Device7/FanName"));
        const DeviceIniTable t = IniHelper::readDeviceIni();
        QCOMPARE(t[7], QStringList({"4", "2", "1,1,1,1,1", "1,1,1", "0,0,0,0,0", "Name,Name,Name,Name,Name"}));
    }

    void absentOrEmptyGroupsKeepStoredValues_data()
    {
        QTest::addColumn<bool>("withEmptyGroups");
        QTest::newRow("groups absent") << false;
        QTest::newRow("groups empty") << true;
    }
    void absentOrEmptyGroupsKeepStoredValues()
    {
        QFETCH(bool, withEmptyGroups);
        DeviceSettingsMap first;
        for (int box = 0; box < 16; ++box)
            first.insert(fullBoxGroup(QString("Device%1").arg(box), "4"));
        first["Main"] = fullMain();
        IniHelper::writeDeviceIni(first);

        DeviceSettingsMap second;
        for (int box = 0; box < 3; ++box)
            second.insert(fullBoxGroup(QString("Device%1").arg(box), "0"));
        if (withEmptyGroups) {
            // An empty group must count as absent. Were it treated as a group with all its keys
            // missing, the save would overwrite the stored values with empty ones.
            second["Main"] = {};
            second["Device9"] = {};
        }
        IniHelper::writeDeviceIni(second);

        const DeviceIniTable t = IniHelper::readDeviceIni();
        QCOMPARE(t[2][0], QString("0"));
        for (int box = 3; box < 16; ++box)
            QCOMPARE(t[box][0], QString("4"));
        QCOMPARE(t[17][0], QString("3"));
        QCOMPARE(t[18][0], QString("1111"));
    }

    void mainGroupWithSixKeysStoresTheRestEmpty()
    {
        DeviceSettingsMap full;
        full["Main"] = fullMain();
        IniHelper::writeDeviceIni(full);
        DeviceSettingsMap six;
        // A group that has some keys is written whole: the five keys left out here lose the 1
        // stored by the first save and read back empty in rows 22 to 26.
        six["Main"] = {{"AutoUpdate", "1"}, {"Language", "2"}, {"Password", "9999"},
                       {"OpenPassword", "0"}, {"isAutoRun", "1"}, {"isSyncVendra", "0"}};
        IniHelper::writeDeviceIni(six);
        const DeviceIniTable t = IniHelper::readDeviceIni();
        QCOMPARE(t[18][0], QString("9999"));
        QCOMPARE(t[21][0], QString("0"));
        for (int i = 22; i < 27; ++i)
            QCOMPARE(t[i][0], QString());
    }

    void fanNameWithCommaIsStoredUnchanged()
    {
        DeviceSettingsMap map;
        // The first name has a comma of its own, so splitting would give six parts for five fans.
        // The value has to come back as one string, with the space after the comma kept.
        map["Device1"] = {{"FanName", "Front, top,B,C,D,E"}};
        IniHelper::writeDeviceIni(map);
        QCOMPARE(IniHelper::readDeviceIni()[1][5], QString("Front, top,B,C,D,E"));
    }

    void handEditedAndMalformedFilesStillRead()
    {
        QDir().mkpath(home->dataFolder());
        QFile f(devicePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // QSettings reads an unquoted value with commas as a string list, so FanName has to be
        // joined again. The group header without its closing bracket makes the file malformed,
        // which is logged, but the groups before and after it are still read.
        f.write("[Device0]\nFanName=a,b,c,d,e\nBoxType=\n[Broken\n[Main]\nPassword=1234\n");
        f.close();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("malformed settings file"));
        const DeviceIniTable t = IniHelper::readDeviceIni();
        QCOMPARE(t[0][5], QString("a,b,c,d,e"));
        QCOMPARE(t[0][0], QString("1"));
        QCOMPARE(t[18][0], QString("1234"));
    }

    // Zora and Ternal profiles.

    void missingProfileGivesDefaultWithoutCreatingFile()
    {
        QTest::ignoreMessage(QtDebugMsg, "readProfileIni--Don't do up load(bool isUpLoad)");
        const ProfileMap p = IniHelper::readHalvoTernalProfile(3, 0);
        QCOMPARE(p.keys(), QStringList({"Fan0", "Fan1", "Fan2", "Fan3", "Fan4"}));
        for (const auto& group : p) {
            QCOMPARE(group.size(), 16);
            // The 180 entries are a colour wheel of 12 repeated 15 times, so entry 16 equals entry
            // 4, where red is 127 and green 255.
            QCOMPARE(group["RColor"].size(), 180);
            QCOMPARE(group["RColor"].mid(0, 12),
                     QStringList({"0", "0", "0", "0", "127", "255", "255", "255", "255", "255", "127", "0"}));
            QCOMPARE(group["GColor"][4], QString("255"));
            QCOMPARE(group["BColor"][8], QString("127"));
            QCOMPARE(group["RColor"][12 + 4], QString("127"));  // the wheel repeats
            QCOMPARE(group["Bright"], rep(180, "1"));
            QCOMPARE(group["lightMode"], rep(3, "5"));
            QCOMPARE(group["Speed_Num"], QStringList{"10"});
            QCOMPARE(group["SpeedMode"], QStringList{"1"});
        }
        QVERIFY(home->files().isEmpty());
    }

    void zoraSaveOfNewProfileMergesIntoDefaultLists()
    {
        ProfileMap save;
        // A type 0 save with a list shorter than the stored one overwrites the front and keeps the
        // rest. With no file yet, the default list of 180 stands in for the stored one: entries 0
        // to 11 become 9, and 12 to 179 stay.
        save["Fan0"]["RColor"] = rep(12, "9");
        save["Fan0"]["Bright"] = rep(12, "0.5");
        save["Fan0"]["lightMode"] = rep(3, "14");
        save["Fan0"]["Speed_Num"] = QStringList{"7"};
        save["Fan0"]["singleBrValue"] = QStringList{"0.3"};
        IniHelper::writeHalvoTernalProfile(save, 2, 0);

        QCOMPARE(home->files(), QStringList{"Qv/HalvoPrismora/HalvoDezu/Profile_2.ini"});
        const ProfileMap p = IniHelper::readHalvoTernalProfile(2, 0);
        const QStringList red = p["Fan0"]["RColor"];
        QCOMPARE(red.size(), 180);
        QCOMPARE(red.mid(0, 12), rep(12, "9"));
        QCOMPARE(red[16], QString("127"));  // wheel LED 4 kept from the default
        QCOMPARE(p["Fan0"]["Bright"].mid(11, 2), QStringList({"0.5", "1"}));
        QCOMPARE(p["Fan0"]["lightMode"], rep(3, "14"));
        QCOMPARE(p["Fan0"]["Speed_Num"], QStringList{"7"});
        QCOMPARE(p["Fan0"]["singleBrValue"], QStringList{"0.3"});  // not merged
        // The defaults only fill out lists that are being saved. Keys and groups not in the save
        // are not written, and now that the file exists they read as empty.
        QCOMPARE(p["Fan0"]["GColor"], QStringList());  // never written: absent key reads empty
        QCOMPARE(p["Fan1"]["RColor"], QStringList());
    }

    void profileSavesMergeOrReplace_data()
    {
        QTest::addColumn<int>("storedLength");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("savedLength");
        QTest::addColumn<int>("expectedLength");
        QTest::addColumn<bool>("tailKept");
        QTest::newRow("zora into ternal file keeps 12..29") << 30 << 0 << 12 << 30 << true;
        QTest::newRow("ternal save replaces 180") << 180 << 1 << 30 << 30 << false;
        QTest::newRow("zora save of equal length replaces") << 30 << 0 << 30 << 30 << false;
        QTest::newRow("zora save longer replaces") << 12 << 0 << 30 << 30 << false;
    }
    void profileSavesMergeOrReplace()
    {
        QFETCH(int, storedLength);
        QFETCH(int, type);
        QFETCH(int, savedLength);
        QFETCH(int, expectedLength);
        QFETCH(bool, tailKept);
        ProfileMap stored;
        for (const char* key : {"RColor", "GColor", "BColor", "Bright"})
            stored["Fan3"][key] = rep(storedLength, "1");
        // Written with type 1, which replaces and does not merge. With type 0 the 12 or 30 entries
        // would be laid over the default 180, and the stored length would be wrong.
        IniHelper::writeHalvoTernalProfile(stored, 4, 1);

        ProfileMap save;
        for (const char* key : {"RColor", "GColor", "BColor", "Bright"})
            save["Fan3"][key] = rep(savedLength, "2");
        IniHelper::writeHalvoTernalProfile(save, 4, type);

        const ProfileMap p = IniHelper::readHalvoTernalProfile(4, 0);
        for (const char* key : {"RColor", "GColor", "BColor", "Bright"}) {
            const QStringList l = p["Fan3"][key];
            QCOMPARE(l.size(), expectedLength);
            QCOMPARE(l.first(), QString("2"));
            // Stored entries are 1 and saved ones 2. With 30 stored and 12 saved, entries 12 to 29
            // stay 1; after a replacement the last entry is 2.
            QCOMPARE(l.last(), QString(tailKept ? "1" : "2"));
        }
    }

    // First-generation profiles.

    void missingHalvoProfileGivesYellowDefault()
    {
        QTest::ignoreMessage(QtDebugMsg, "Don't do up load(bool isUpLoad)");
        // The columns are RColor, GColor, BColor, Bright, Speed, SpeedMode, PWM, lightMode and
        // isTurnOffLed; full red and green without blue make yellow.
        const HalvoProfileTable t = IniHelper::readHalvoProfile(4);
        QCOMPARE(t.size(), 3);
        for (const QStringList& row : t)
            QCOMPARE(row, QStringList({"255", "255", "0", "1", "5", "2", "1", "0", "0"}));
        QVERIFY(home->files().isEmpty());
    }

    void halvoProfileSaveWritesAllKeysOfThreeFans()
    {
        HalvoProfileMap map;
        map["Fan0"] = {{"RColor", "1"}, {"GColor", "2"}, {"BColor", "3"}, {"Bright", "0.5"}, {"Speed", "4"},
                       {"SpeedMode", "0"}, {"PWM", "0"}, {"lightMode", "7"}, {"isTurnOffLed", "1"}};
        // Fan1 has one key and Fan2 is left out, yet all nine keys of all three fans are written,
        // the missing ones as empty entries.
        map["Fan1"] = {{"RColor", "10"}};
        IniHelper::writeHalvoProfile(map, 1);
        QCOMPARE(home->files(), QStringList{"Qv/HalvoPrismora/Halvo/Halvo Profile1.ini"});

        QSettings raw(IniHelper::halvoProfilePath(1), QSettings::IniFormat);
        QCOMPARE(raw.childGroups(), QStringList({"Fan0", "Fan1", "Fan2"}));
        raw.beginGroup("Fan2");
        QCOMPARE(raw.childKeys().size(), 9);
        raw.endGroup();

        const HalvoProfileTable t = IniHelper::readHalvoProfile(1);
        QCOMPARE(t[0], QStringList({"1", "2", "3", "0.5", "4", "0", "0", "7", "1"}));
        QCOMPARE(t[1], QStringList({"10", "", "", "", "", "", "", "", ""}));
        QCOMPARE(t[2], rep(9, QString()));
        QVERIFY(!QFile::exists(IniHelper::halvoTernalProfilePath(1, 0)));
    }

    void halvoProfileWithOnlyFan0ReadsEmptyRows()
    {
        QDir().mkpath(home->dataFolder() + "/Halvo");
        QFile f(IniHelper::halvoProfilePath(5));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Rows have nine columns even for groups the file lacks. Defaults apply only when the file
        // is missing, so these rows hold empty strings and not yellow.
        f.write("[Fan0]\nRColor=12\n");
        f.close();
        const HalvoProfileTable t = IniHelper::readHalvoProfile(5);
        QCOMPARE(t[0][0], QString("12"));
        QCOMPARE(t[1], rep(9, QString()));
        QCOMPARE(t[2], rep(9, QString()));
    }
};

QTEST_GUILESS_MAIN(TestIniHelper)
#include "tst_inihelper.moc"
