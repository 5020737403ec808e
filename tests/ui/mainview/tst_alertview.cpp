// The fan-stop alert panel with its drawn picture: its message, the OK
// button, dragging by the upper band; and the information window, which a
// close only hides.

#include "ui/mainview/alertview.h"
#include "ui/mainview/infoview.h"

#include "settings/globals.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

class TestAlertView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        appDirPrefix = QStringLiteral(PROGRAM_DIR);
    }

    // The panel takes the picture's size and shape and sits in the lower
    // right corner; the children are where the OK button and texts belong.
    void layout()
    {
        AlertView view;
        QVERIFY(view.isHidden());
        QVERIFY(view.isWindow());
        QVERIFY(view.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(view.size(), QSize(428, 248));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(view.pos(), QPoint(screen.width() - 428 - 20, screen.height() - 248 - 50));
        // The picture's transparent corners are outside the window.
        QVERIFY(!view.mask().isEmpty());
        QVERIFY(!view.mask().contains(QPoint(0, 0)));
        QVERIFY(view.mask().contains(QPoint(214, 124)));

        QCOMPARE(view.okButton->geometry(), QRect(175, 200, 80, 33));
        QCOMPARE(view.okButton->objectName(), QStringLiteral("btn_fanAlertOK"));
        QCOMPARE(view.titleLabel->text(), QStringLiteral("Warning"));
        QCOMPARE(view.titleLabel->geometry(), QRect(0, 110, 428, 45));
        QCOMPARE(view.alertMessageLabel->geometry(), QRect(0, 155, 428, 45));
        QVERIFY(view.message().isEmpty());
    }

    // The parent is ignored: the panel stays a window of its own.
    void parentIgnored()
    {
        QWidget parent;
        AlertView view(&parent);
        QVERIFY(view.parentWidget() == nullptr);
    }

    void controllerNumber_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("message");
        QTest::newRow("box 0") << 0 << "Controller No. 1";
        QTest::newRow("box 2") << 2 << "Controller No. 3";
        QTest::newRow("box 15") << 15 << "Controller No. 16";
    }

    void controllerNumber()
    {
        QFETCH(int, box);
        QFETCH(QString, message);
        AlertView view;
        view.setControllerNumber(box);
        QCOMPARE(view.message(), message);
    }

    void okHidesAndReports()
    {
        AlertView view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy sent(&view, &AlertView::alertViewSendData);
        QTest::mouseClick(view.okButton, Qt::LeftButton);
        QCOMPARE(sent.count(), 1);
        QCOMPARE(sent.at(0).at(0).toString(), QStringLiteral("test"));
        QVERIFY(view.isHidden());
    }

    // In the upper band the panel follows the pointer; from y 180 down it
    // stays.
    void drag_data()
    {
        QTest::addColumn<int>("pressY");
        QTest::addColumn<bool>("moves");
        QTest::newRow("title band") << 40 << true;
        QTest::newRow("last row of the band") << 179 << true;
        QTest::newRow("below the band") << 180 << false;
        QTest::newRow("by the button") << 230 << false;
    }

    void drag()
    {
        QFETCH(int, pressY);
        QFETCH(bool, moves);
        AlertView view;
        view.move(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QPoint start = view.pos();
        QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(20, pressY));
        // Sideways, so the pointer stays in its band.
        QMouseEvent move(QEvent::MouseMove, QPoint(50, pressY), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(50, pressY));
        QCOMPARE(view.pos(), moves ? start + QPoint(30, 0) : start);
    }

    // Closing the information window hides it; its lines stay for the next
    // opening.
    void infoViewCloseOnlyHides()
    {
        InfoView info;
        auto* text = new QTextEdit(&info);
        text->append(QStringLiteral("CPU 45 C"));
        info.show();
        QVERIFY(QTest::qWaitForWindowExposed(&info));
        QVERIFY(!info.close());
        QVERIFY(info.isHidden());
        info.show();
        QCOMPARE(text->toPlainText(), QStringLiteral("CPU 45 C"));
    }
};

QTEST_MAIN(TestAlertView)
#include "tst_alertview.moc"
