// The Ternal fan picture: it glides to its place, reports its arrival in
// front only, and reports presses even while it moves.

#include "ui/ternal/halvoternalbackgroundanimation.h"

#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

class TestHalvoTernalBackgroundAnimation : public QObject
{
    Q_OBJECT

private slots:
    void glidesToItsPlace()
    {
        QWidget parent;
        parent.resize(999, 606);
        auto* card = new HalvoTernalBackgroundAnimation(&parent);
        card->setIndex(2);
        parent.show();
        QSignalSpy done(card, &HalvoTernalBackgroundAnimation::animationDone);
        QSignalSpy pressed(card, &HalvoTernalBackgroundAnimation::changeLocation);

        card->startAnimation(3);
        QCOMPARE(card->animation()->easingCurve().type(), QEasingCurve::InOutQuart);
        QCOMPARE(card->animation()->duration(), 500);
        QTest::mouseClick(card, Qt::LeftButton);   // while moving
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(pressed[0][0].toInt(), 2);
        QTRY_COMPARE(card->geometry(), QRect(425, 213, 522, 276));
        QTRY_COMPARE(card->animation()->state(), QAbstractAnimation::Stopped);
        QCOMPARE(done.count(), 0);   // not in front

        card->startAnimation(1);
        card->startAnimation(0);   // turned again on its way: one arrival only
        QTRY_COMPARE(card->geometry(), QRect(33, 115, 750, 412));
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(done[0][0].toInt(), 2);
        QTRY_COMPARE(card->animation()->state(), QAbstractAnimation::Stopped);
        QCOMPARE(done.count(), 1);

        // A picture set while moving is drawn at the size of the moment.
        card->startAnimation(4);
        QPixmap picture(75, 41);
        picture.fill(Qt::blue);
        card->setPixmap(picture);
        const QImage shot = card->grab().toImage();
        QCOMPARE(shot.size(), card->size());
        QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::blue));
        QTRY_COMPARE(card->geometry(), QRect(570, 258, 417, 218));
    }

    void placeOutsideTheStack()
    {
        HalvoTernalBackgroundAnimation card;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no place 7")));
        card.startAnimation(7);
        QTRY_COMPARE(card.geometry(), QRect());
        QCOMPARE(HalvoTernalBackgroundAnimation::locationRect(-1), QRect());
    }
};

QTEST_MAIN(TestHalvoTernalBackgroundAnimation)
#include "tst_halvoternalbackgroundanimation.moc"
