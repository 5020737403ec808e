// The main view's moving parts and window behaviour: the Zora page
// carousel, the cover fade of a box change, the Ternal fan cards, its window
// messages, dragging by the title strip with real mouse events, and keys.

#include "ui/mainview/mainview.h"
#include "ui/ternal/halvodezuxview.h"
#include "ui/ternal/halvoternalbackgroundanimation.h"

#include "settings/globals.h"
#include "ui/zora/rainbowfan.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QApplication>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "viewtesting.h"

namespace {

const QRect zoraRects[5] = {{8, 110, 322, 427}, {339, 149, 322, 427}, {670, 111, 322, 427},
                            {504, 74, 322, 427},  {172, 74, 322, 427}};

// The Zora pages from the lowest to the topmost, by their port.
QString stacking(const MainView& view)
{
    QString out;
    for (QObject* child : view.children())
        for (int i = 0; i < DezuPortCount; ++i)
            if (child == view.rainbowFanView[i])
                out += QString::number(i);
    return out;
}

void finishRotation(MainView& view)
{
    for (QPropertyAnimation* animation : view.rotationAnimation)
        animation->setCurrentTime(animation->duration());
}

void mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestMainViewAnimations : public QObject
{
    Q_OBJECT

private slots:
    void init() { ViewTesting::resetBoxes(); }

    // A press on the page at place 3 turns the carousel clockwise, on the
    // page at place 4 the other way; each page ends on its new place, the
    // page coming to the front left on top.
    void rotation_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QList<int>>("locations");   // of pages 0..4 afterwards
        QTest::addColumn<QChar>("onTop");
        QTest::newRow("clockwise") << QStringList{"clockwise"} << QList<int>{4, 0, 1, 2, 3} << QChar('1');
        QTest::newRow("counter-clockwise") << QStringList{"counterClockwise"} << QList<int>{1, 2, 3, 4, 0}
                                           << QChar('1');
        QTest::newRow("a second turn while the first runs")
            << QStringList{"clockwise", "clockwise"} << QList<int>{3, 4, 0, 1, 2} << QChar('2');
    }

    void rotation()
    {
        QFETCH(QStringList, words);
        QFETCH(QList<int>, locations);
        QFETCH(QChar, onTop);
        MainView view;
        QSignalSpy sent(&view, &MainView::sendData);
        for (const QString& word : words)
            emit view.rainbowFanView[3]->sendData({word, QStringLiteral("3")});
        QCOMPARE(sent.count(), 0);
        finishRotation(view);
        for (int i = 0; i < DezuPortCount; ++i) {
            QCOMPARE(view.rainbowFanView[i]->fanLocation, locations[i]);
            QCOMPARE(view.rainbowFanView[i]->geometry(), zoraRects[locations[i]]);
        }
        QCOMPARE(stacking(view).back(), onTop);
        QVERIFY(view.children().indexOf(view.warningLabel) > view.children().indexOf(view.rainbowFanView[1]));
    }

    // A box change to a Zora box fades the cover of a watched port without
    // warning and hides it at the end; an unwatched port keeps its cover.
    void coverFade()
    {
        checkControllerStr.set(0, QLatin1Char('1'));
        MainView view;
        view.setBoxType(BoxTypeDezu);
        view.setControllerBoxEnabled(0, true);
        view.show();
        view.rainbowFanView[3]->setMonitor(false);
        QVERIFY(view.rainbowFanView[2]->fanCloseOverlay->isHidden());
        QVERIFY(!view.rainbowFanView[3]->fanCloseOverlay->isHidden());

        QTest::mouseClick(view.boxButton[0], Qt::LeftButton);
        QCOMPARE(view.coverOpacityAnimation[2]->state(), QAbstractAnimation::Running);
        QCOMPARE(view.coverOpacityAnimation[2]->duration(), 300);
        QCOMPARE(view.coverOpacityAnimation[3]->state(), QAbstractAnimation::Stopped);
        QVERIFY(!view.rainbowFanView[2]->fanCloseOverlay->isHidden());
        QCOMPARE(view.rainbowFanView[2]->fanCloseOverlay->graphicsEffect(), view.coverOpacityEffect[2]);
        // The fading cover is only a picture: a press reaches the control
        // under it. The closed port's cover still takes it.
        const auto arrowAt = [&view](int port) {
            QPushButton* arrow = view.rainbowFanView[port]->btn_LightModeRight;
            return arrow->mapTo(&view, arrow->rect().center());
        };
        QCOMPARE(view.childAt(arrowAt(2)), view.rainbowFanView[2]->btn_LightModeRight);
        QVERIFY(view.childAt(arrowAt(3)) != view.rainbowFanView[3]->btn_LightModeRight);
        QSignalSpy sent(&view, &MainView::sendData);
        QTest::mouseClick(view.windowHandle(), Qt::LeftButton, Qt::NoModifier, arrowAt(2));
        QVERIFY(!sent.isEmpty());

        QTRY_COMPARE(view.coverOpacityAnimation[2]->state(), QAbstractAnimation::Stopped);
        QVERIFY(view.rainbowFanView[2]->fanCloseOverlay->isHidden());
        QVERIFY(!view.rainbowFanView[3]->fanCloseOverlay->isHidden());
        QCOMPARE(view.coverOpacityEffect[2]->opacity(), 1.0);
    }

    // A view closed while the covers fade goes without touching its
    // deleted pages.
    void destroyedWhileFading()
    {
        checkControllerStr.set(0, QLatin1Char('1'));
        auto* view = new MainView;
        view->setControllerBoxEnabled(0, true);
        view->show();
        QTest::mouseClick(view->boxButton[0], Qt::LeftButton);
        QCOMPARE(view->coverOpacityAnimation[0]->state(), QAbstractAnimation::Running);
        emit view->rainbowFanView[3]->sendData({QStringLiteral("clockwise"), QStringLiteral("3")});
        delete view;
    }

    // Pressing a Ternal card brings that fan to the front; its page shows
    // when its card arrives and the selected box is a Ternal box.
    void ternalCards()
    {
        MainView view;
        view.setBoxType(BoxTypeTernal);
        view.changeFanLocation(2);
        for (int j = 0; j < 5; ++j) {
            const int k = (j + 2) % 5;
            QCOMPARE(view.halvoDezuXView[k]->fanLocation, j);
            QCOMPARE(view.ternalBackground[k]->location(), j);
            QVERIFY(view.halvoDezuXView[k]->isHidden());
            QVERIFY(!view.ternalBackground[k]->isHidden());
        }
        const QObjectList children = view.children();
        for (int j = 0; j < 4; ++j)
            QVERIFY(children.indexOf(view.ternalBackground[(j + 2) % 5])
                    > children.indexOf(view.ternalBackground[(j + 3) % 5]));

        view.ternalAnimationDone(2);
        QVERIFY(view.halvoDezuXView[2]->isHidden());
        checkHalvoX.set(0, QLatin1Char('1'));
        view.ternalAnimationDone(7);
        view.ternalAnimationDone(2);
        QVERIFY(!view.halvoDezuXView[2]->isHidden());
        QVERIFY(view.ternalBackground[2]->isHidden());
        view.changeFanLocation(-1);
        QCOMPARE(view.halvoDezuXView[2]->fanLocation, 0);
    }

    void windowMessages()
    {
        MainView view;
        QSignalSpy sync(&view, &MainView::sendSoftwareSync);
        QVERIFY(view.receiveWindowMessage(0x8101, 0));
        QVERIFY(view.isHidden());
        QVERIFY(view.receiveWindowMessage(0x8101, 1));
        QVERIFY(!view.isHidden());
        QVERIFY(view.receiveWindowMessage(0x0219, 0));
        QVERIFY(view.receiveWindowMessage(0x0010, 0));
        QVERIFY(view.isHidden());
        QVERIFY(view.receiveWindowMessage(0x8127, 1));
        QVERIFY(view.receiveWindowMessage(0x8127, 0));
        QCOMPARE(sync.count(), 2);
        QCOMPARE(sync.at(0).at(0).toBool(), true);
        QCOMPARE(sync.at(1).at(0).toBool(), false);
        for (int other : {0x8120, 0x8122, 0x8102, 0x0001})
            QVERIFY(!view.receiveWindowMessage(other, 1));
        QCOMPARE(sync.count(), 2);
    }

    // The window moves by the title strip only, with the press as origin.
    void drag_data()
    {
        QTest::addColumn<QPoint>("pressAt");
        QTest::addColumn<QPoint>("moveBy");
        QTest::newRow("title strip") << QPoint(400, 20) << QPoint(30, 12);
        QTest::newRow("right of the strip") << QPoint(900, 20) << QPoint();
        QTest::newRow("below the strip") << QPoint(400, 40) << QPoint();
    }

    void drag()
    {
        QFETCH(QPoint, pressAt);
        QFETCH(QPoint, moveBy);
        MainView view;
        view.show();
        const QPoint start = view.pos();
        mouse(&view, QEvent::MouseButtonPress, pressAt, Qt::LeftButton);
        mouse(&view, QEvent::MouseMove, pressAt + QPoint(30, 12), Qt::LeftButton);
        QCOMPARE(view.pos(), start + moveBy);
        // Without a button held nothing moves.
        mouse(&view, QEvent::MouseMove, pressAt + QPoint(60, 0), Qt::NoButton);
        QCOMPARE(view.pos(), start + moveBy);
    }

    void keysIgnored()
    {
        MainView view;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(&view, &press);
        QVERIFY(!press.isAccepted());
    }
};

QTEST_MAIN(TestMainViewAnimations)
#include "tst_mainviewanimations.moc"
