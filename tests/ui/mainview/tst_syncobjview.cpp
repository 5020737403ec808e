// The sync tile: what its clicks report, its captions and pictures.

#include "ui/mainview/syncobjview.h"

#include "settings/globals.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

// Drives a SyncObjView through its public calls and simulated clicks, then checks its child
// widgets, found by object name, and the arguments of sendSyncEvent. Each test builds its own
// tile, so selection and device number do not carry over; the global appDirPrefix does, once the
// caption test has set it. Qt Test runs the private slots, feeding captionAndPicture one row at a
// time from its _data slot.
class TstSyncObjView : public QObject
{
    Q_OBJECT

private:
    // Gives null when no radio button has that object name, so the names are part of what the tile
    // must keep.
    static QRadioButton* button(SyncObjView& tile, const char* name)
    {
        return tile.findChild<QRadioButton*>(QLatin1String(name));
    }

private slots:
    void clicksReportDeviceAndSwitch()
    {
        SyncObjView tile;
        tile.setDeviceType(4);
        tile.show();
        QSignalSpy spy(&tile, &SyncObjView::sendSyncEvent);
        QRadioButton* on = button(tile, "SyncOn");
        QRadioButton* off = button(tile, "SyncOff");
        QVERIFY(on && off);
        // Off is selected at first, so the first click below changes the selection and the second
        // does not; reports tied only to changes would miss the second.
        QVERIFY(off->isChecked());

        QTest::mouseClick(on, Qt::LeftButton);
        // A click on the button already selected reports again.
        QTest::mouseClick(on, Qt::LeftButton);
        QTest::mouseClick(off, Qt::LeftButton);
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.at(0), (QList<QVariant>{4, true}));
        QCOMPARE(spy.at(1), (QList<QVariant>{4, true}));
        QCOMPARE(spy.at(2), (QList<QVariant>{4, false}));
    }

    void tileWithoutTypeReportsMinusOne()
    {
        SyncObjView tile;
        tile.show();
        QSignalSpy spy(&tile, &SyncObjView::sendSyncEvent);
        QTest::mouseClick(button(tile, "SyncOn"), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0), (QList<QVariant>{-1, true}));
    }

    void setSyncStateSelectsSilently()
    {
        SyncObjView tile;
        tile.setDeviceType(2);
        // The spy exists before both calls, so the zero count covers switching on as well as off.
        QSignalSpy spy(&tile, &SyncObjView::sendSyncEvent);
        tile.setSyncState(true);
        QVERIFY(button(tile, "SyncOn")->isChecked());
        QVERIFY(!button(tile, "SyncOff")->isChecked());
        tile.setSyncState(false);
        QVERIFY(button(tile, "SyncOff")->isChecked());
        QCOMPARE(spy.count(), 0);
    }

    void captionAndPicture_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("picture");
        QTest::newRow("power supply") << 1 << "Vendra" << "power";
        QTest::newRow("keyboard") << 2 << "Keyboard" << "kb";
        QTest::newRow("headset") << 3 << "Headset" << "headset";
        // Both mice share one picture.
        QTest::newRow("Ebonet mouse") << 4 << "Mouse-Ebonet" << "mouse";
        QTest::newRow("Mordal mouse") << 5 << "Mouse-Mordal" << "mouse";
        QTest::newRow("mouse pad") << 6 << "Mouse Pad" << "mousePad";
        // Numbers without a device clear the caption and leave the picture name empty, giving
        // "/opt/prog/Images/Sync/.png".
        QTest::newRow("unknown") << 7 << "" << "";
        QTest::newRow("zero") << 0 << "" << "";
    }

    void captionAndPicture()
    {
        QFETCH(int, number);
        QFETCH(QString, caption);
        QFETCH(QString, picture);
        // The prefix ends in a slash because "Images" follows it directly: row 4 gives
        // "/opt/prog/Images/Sync/mouse.png".
        appDirPrefix = QStringLiteral("/opt/prog/");
        SyncObjView tile;
        auto* name = tile.findChild<QLabel*>(QStringLiteral("label_deviceName"));
        auto* background = tile.findChild<QLabel*>(QStringLiteral("label_deviceBackground"));
        QVERIFY(name && background);
        QCOMPARE(name->text(), QStringLiteral("Device Name"));

        tile.setDeviceType(number);
        QCOMPARE(tile.deviceIndex, number);
        QCOMPARE(name->text(), caption);
        QCOMPARE(background->styleSheet(),
                 QStringLiteral("QLabel#label_deviceBackground{border-image: url(\"/opt/prog/Images/Sync/") + picture
                     + QStringLiteral(".png\");}"));
    }

    void geometry()
    {
        SyncObjView tile;
        QCOMPARE(tile.geometry(), QRect(0, 0, 231, 191));
        QCOMPARE(button(tile, "SyncOn")->parentWidget()->objectName(), QStringLiteral("label_deviceBackground"));
        // Relative to the background label, the buttons' parent: this one covers rows 51 to 67,
        // the next starts at 76.
        QCOMPARE(button(tile, "SyncOn")->geometry(), QRect(13, 51, 70, 17));
        QCOMPARE(button(tile, "SyncOff")->geometry(), QRect(13, 76, 70, 17));
        QCOMPARE(tile.palette().color(QPalette::Window).alpha(), 0);
    }
};

// Supplies main with the QApplication that widgets need.
QTEST_MAIN(TstSyncObjView)
#include "tst_syncobjview.moc"
