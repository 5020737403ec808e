// The start-up rules, the single-instance channel and the termination
// signals, each alone.

#include "app/startuprules.h"
#include "platform/singleinstance.h"
#include "platform/terminationsignals.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QLocalSocket>
#include <QtTest>

#include <unistd.h>

#include <csignal>

class TestStartup : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_runtime;

private slots:
    void initTestCase()
    {
        QFile::setPermissions(m_runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                    | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    void languageCodes()
    {
        const QStringList codes = {"en", "tc", "cn", "de", "fr", "jp", "th"};
        for (int i = 0; i < codes.size(); ++i)
            QCOMPARE(StartupRules::languageCode(i), codes.at(i));
        QVERIFY(StartupRules::languageCode(7).isEmpty());
        QVERIFY(StartupRules::languageCode(-1).isEmpty());
    }

    // The last IPv4 address other than the loopback one stays shown.
    void hostAddressLine()
    {
        const QList<QHostAddress> addresses = {QHostAddress("10.0.0.5"), QHostAddress("127.0.0.1"),
                                               QHostAddress("192.168.1.20"), QHostAddress("fe80::1")};
        QCOMPARE(StartupRules::hostAddressLine("desk", "IP Address", addresses),
                 QStringLiteral("desk IP Address:192.168.1.20"));
        QVERIFY(StartupRules::hostAddressLine("desk", "IP Address", {QHostAddress("127.0.0.1")}).isEmpty());
    }

    // Only the autostart entry's argument hides the main view at start, and
    // only where a tray icon can bring it back; the folder the program was
    // started from plays no part.
    void startHidden_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("isAutoRun");
        QTest::addColumn<bool>("tray");
        QTest::addColumn<bool>("hidden");
        const QString program = QStringLiteral("/opt/prismora/prismora");
        QTest::newRow("autostart") << QStringList{program, "--autostart"} << true << true << true;
        QTest::newRow("autostart, no tray") << QStringList{program, "--autostart"} << true << false << false;
        QTest::newRow("autostart, option off") << QStringList{program, "--autostart"} << false << true << false;
        QTest::newRow("plain start") << QStringList{program} << true << true << false;
        QTest::newRow("other argument") << QStringList{program, "--verbose"} << true << true << false;
        QTest::newRow("program named like the argument") << QStringList{"--autostart"} << true << true << false;
    }

    void startHidden()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, isAutoRun);
        QFETCH(bool, tray);
        QFETCH(bool, hidden);
        QCOMPARE(StartupRules::startHidden(arguments, isAutoRun, tray), hidden);
    }

    void parseLine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("message");
        QTest::newRow("wake-up") << QByteArray("0x8101 1 1\n") << true << 0x8101;
        QTest::newRow("decimal") << QByteArray("33026 0 7") << true << 0x8102;
        QTest::newRow("two fields") << QByteArray("0x8101 1\n") << false << 0;
        QTest::newRow("words") << QByteArray("show the window\n") << false << 0;
        QTest::newRow("message out of range") << QByteArray("0x18101 1 1\n") << false << 0;
        QTest::newRow("over-long") << QByteArray("0x8101 1 ") + QByteArray(300, '1') << false << 0;
        QTest::newRow("empty") << QByteArray("\n") << false << 0;
    }

    void parseLine()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, ok);
        QFETCH(int, message);
        int m = 0;
        qint64 w = 0, l = 0;
        QCOMPARE(SingleInstance::parseLine(line, &m, &w, &l), ok);
        if (ok)
            QCOMPARE(m, message);
    }

    // The first copy holds the lock and replaces a socket file left behind; a
    // second one is refused and its wake-up message reaches the first.
    void oneCopyPerUser()
    {
        SingleInstance probe(QStringLiteral("PrismoraTest"));
        QFile leftOver(probe.socketPath());
        QVERIFY(leftOver.open(QIODevice::WriteOnly));
        leftOver.close();

        SingleInstance first(QStringLiteral("PrismoraTest"));
        QVERIFY(first.acquire());
        QSignalSpy received(&first, &SingleInstance::messageReceived);
        QVERIFY((QFile::permissions(first.socketPath()) & (QFileDevice::ReadOther | QFileDevice::WriteOther)) == 0);

        SingleInstance second(QStringLiteral("PrismoraTest"));
        QVERIFY(!second.acquire());
        QVERIFY(second.sendMessage(SingleInstance::WakeUpMessage, 1, 1));
        QVERIFY(received.wait(3000));
        QCOMPARE(received.at(0).at(0).toInt(), 0x8101);
        QCOMPARE(received.at(0).at(1).toLongLong(), 1);
        QCOMPARE(received.at(0).at(2).toLongLong(), 1);
    }

    // A line over the limit is dropped whole: no tail of it is taken for a
    // message; the next connection is heard again.
    void overlongLineDroppedWhole()
    {
        SingleInstance first(QStringLiteral("PrismoraLong"));
        QVERIFY(first.acquire());
        QSignalSpy received(&first, &SingleInstance::messageReceived);
        QTest::ignoreMessage(QtWarningMsg, "dropped an over-long private message");
        QLocalSocket peer;
        peer.connectToServer(first.socketPath());
        QVERIFY(peer.waitForConnected(2000));
        // 300 bytes whose last part alone would read as a message.
        const QByteArray tail = "0x8101 1 1\n";
        peer.write(QByteArray(300 - tail.size() + 1, ' ') + tail);
        QVERIFY(peer.waitForBytesWritten(2000));
        // The line and its connection are dropped.
        QTRY_COMPARE_WITH_TIMEOUT(peer.state(), QLocalSocket::UnconnectedState, 5000);
        QCOMPARE(received.count(), 0);
        SingleInstance second(QStringLiteral("PrismoraLong"));
        QVERIFY(second.sendMessage(SingleInstance::WakeUpMessage, 1, 1));
        QVERIFY(received.wait(3000));
        QCOMPARE(received.count(), 1);
    }

    // Without a runtime folder of this user's own, the lock and socket live
    // in a folder of the home made for this user only, never in /tmp; a
    // runtime folder others may write to is not used.
    void privateFallbackFolder()
    {
        QTemporaryDir home;
        const QByteArray savedHome = qgetenv("HOME");
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("HOME", QFile::encodeName(home.path()));
        for (const QByteArray& runtime : {QByteArray(), QFile::encodeName(home.path())}) {
            if (runtime.isEmpty())
                qunsetenv("XDG_RUNTIME_DIR");
            else
                qputenv("XDG_RUNTIME_DIR", runtime);   // the home of a QTemporaryDir is 0700, but shared below
            QFile::setPermissions(home.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                   | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
            const QString folder = SingleInstance::runtimeFolder();
            QCOMPARE(folder, home.path() + QStringLiteral("/.cache/prismora-runtime"));
            QCOMPARE(QFileInfo(folder).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther | QFileDevice::ReadGroup | QFileDevice::WriteGroup),
                     QFileDevice::Permissions());
            QVERIFY(SingleInstance::isPrivateFolder(folder));
        }
        // A fallback folder that someone opened up is closed again.
        const QString folder = home.path() + QStringLiteral("/.cache/prismora-runtime");
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::WriteOther | QFileDevice::ExeOther);
        QCOMPARE(SingleInstance::runtimeFolder(), folder);
        QVERIFY(SingleInstance::isPrivateFolder(folder));
        qputenv("HOME", savedHome);
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }

    // A lock of another user is never trusted: it neither stops this copy
    // nor takes its messages.
    void lockOfAnotherUserIgnored()
    {
        if (::getuid() != 0)
            QSKIP("making a file of another user needs root");
        SingleInstance probe(QStringLiteral("PrismoraForeign"));
        QFile lock(probe.lockPath());
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(qint64(::getpid())) + "\nprismora\nhost\n");
        lock.close();
        QVERIFY(::chown(QFile::encodeName(probe.lockPath()).constData(), 65534, 65534) == 0);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("belongs to another user"));
        SingleInstance copy(QStringLiteral("PrismoraForeign"));
        QVERIFY(copy.acquire());
        QFile::remove(probe.lockPath());
    }

    // With no running copy, a message finds nobody and says so.
    void messageWithoutRunningCopy()
    {
        SingleInstance lonely(QStringLiteral("PrismoraNobody"));
        QVERIFY(!lonely.sendMessage(SingleInstance::WakeUpMessage, 1, 1, 200));
    }

    void terminationSignals()
    {
        TerminationSignals watcher;
        QVERIFY(watcher.isInstalled());
        QSignalSpy requested(&watcher, &TerminationSignals::terminationRequested);
        ::raise(SIGTERM);
        QVERIFY(requested.wait(2000));
        QCOMPARE(requested.at(0).at(0).toInt(), SIGTERM);
        ::raise(SIGINT);
        QVERIFY(requested.wait(2000));
        QCOMPARE(requested.at(1).at(0).toInt(), SIGINT);
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
