// The Joinel Zora fitting page: a display only. Its controls change their
// own look and nothing else; the red ring surrounds the palette.

#include "ui/zora/joineldezuview.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

class TestJoinelDezuView : public QObject
{
    Q_OBJECT

private slots:
    void displayOnly()
    {
        JoinelDezuView page;
        page.show();
        QCOMPARE(page.size(), QSize(322, 427));
        QCOMPARE(page.paletteRing(), QRect(70, 66, 182, 182));
        QCOMPARE(page.titleLabel->text(), QStringLiteral("1 Joinel Zora"));
        QCOMPARE(page.modeButton[0]->geometry(), QRect(53, 337, 53, 53));
        QCOMPARE(page.modeButton[1]->x(), 134);
        QCOMPARE(page.modeButton[2]->x(), 214);
        QCOMPARE(page.modeGroup->id(page.modeButton[2]), 3);

        // The page declares no signal of its own; clicks only toggle.
        QCOMPARE(page.metaObject()->methodOffset(), page.metaObject()->methodCount());
        QTest::mouseClick(page.modeButton[2], Qt::LeftButton);
        QTest::mouseClick(page.modeButton[0], Qt::LeftButton);
        QVERIFY(page.modeButton[0]->isChecked());
        QVERIFY(!page.modeButton[2]->isChecked());
        QTest::mouseClick(page.btn_turnoff, Qt::LeftButton);
        QVERIFY(page.btn_turnoff->isChecked());
        page.slider_Light->setValue(3);
        QCOMPARE(page.slider_Light->value(), 3);

        // The ring is painted red round the palette.
        const QImage shot = page.grab().toImage();
        QCOMPARE(shot.pixelColor(70 + 91, 66 + 2), QColor(255, 0, 0));
    }
};

QTEST_MAIN(TestJoinelDezuView)
#include "tst_joineldezuview.moc"
