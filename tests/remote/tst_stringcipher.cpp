/*
 * Pins the behaviour of StringCipher: round trips, exact bytes, damaged input, and missing or
 * wrong keys. Enciphered bytes start with a version byte and a flags byte, then come one random
 * byte, an optional integrity value and the payload; the text calls carry the same bytes as
 * Base64. Flag 0x01 marks compression, 0x02 a two-byte checksum and 0x04 a SHA-1 digest. A failed
 * decryption returns an empty result, so the tests also read lastError() to tell a failure from an
 * empty text.
 */
#include "remote/stringcipher.h"
#include "settings/config.h"

#include <QtTest>

namespace {
constexpr std::uint64_t TestKey = 0x0123456789ABCDEFULL;

// The random byte makes equal plain texts encipher differently; with it fixed, the output depends
// on key and text alone. The lambda captures by value because the returned cipher outlives this
// call.
StringCipher fixedCipher(quint32 randomByte)
{
    return StringCipher(TestKey, [randomByte] { return randomByte; });
}
} // namespace

class TestStringCipher : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data first and then runs its namesake once for each row, so
    // a new case needs a row here and no new code.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::newRow("empty") << QString();
        QTest::newRow("password") << "Secret#42";
        QTest::newRow("utf-8") << QString::fromUtf8("Passwört 密码");
        QTest::newRow("repetitive") << QString("fan").repeated(200);
    }
    void roundTrip()
    {
        QFETCH(QString, plain);
        StringCipher cipher(TestKey);
        const QString first = cipher.encryptText(plain);
        const QString second = cipher.encryptText(plain);
        QCOMPARE(cipher.lastError(), StringCipher::ErrorNone);
        for (const QString& text : {first, second}) {
            QCOMPARE(cipher.decryptText(text), plain);
            QCOMPARE(cipher.lastError(), StringCipher::ErrorNone);
        }
        // Another cipher object with the same key reads it too.
        QCOMPARE(StringCipher(TestKey).decryptText(first), plain);
    }

    void randomByteVariesTheCipherText()
    {
        QVERIFY(fixedCipher(1).encryptText("same") != fixedCipher(2).encryptText("same"));
    }

    void layout_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("size");
        QTest::newRow("empty: version, flags, random byte, checksum") << QString() << 2 << 5;
        // Two header bytes, one random byte and two checksum bytes make 5, and the seven
        // characters of the password bring the total to 12.
        QTest::newRow("short password, not compressed") << "hunter2" << 2 << 5 + 7;
        // A size of -1 asks for no exact length, since that depends on the compressor; layout()
        // then wants fewer than 250 bytes for these 1000 characters.
        QTest::newRow("repetitive, compressed") << QString("ab").repeated(500) << 3 << -1;
    }
    void layout()
    {
        QFETCH(QString, plain);
        QFETCH(int, flags);
        QFETCH(int, size);
        StringCipher cipher(TestKey);
        const QByteArray bytes = cipher.encryptBytes(plain.toUtf8());
        QCOMPARE(int(bytes.at(0)), 3);
        QCOMPARE(int(bytes.at(1)), flags);
        if (size >= 0)
            QCOMPARE(bytes.size(), size);
        else
            QVERIFY(bytes.size() < plain.size() / 4);
        // Base64 turns each started group of three bytes into four characters, so the 5 bytes of
        // an empty text give 8.
        if (plain.isEmpty())
            QCOMPARE(cipher.encryptText(plain).size(), 8);
    }

    // Cipher texts made by hand, byte for byte, with the test key.
    void knownVectors_data()
    {
        QTest::addColumn<QByteArray>("cipher");
        QTest::addColumn<QByteArray>("plain");
        QTest::newRow("checksum") << QByteArray::fromHex("0302b5e6688085a3") << QByteArray("abc");
        // Flag 0x04 puts 20 digest bytes where the checksum would stand: 2 header bytes, 1 random
        // byte, 20 digest bytes and 3 letters make 26.
        QTest::newRow("SHA-1 digest") << QByteArray::fromHex("0304fe1b29e4929455dedf604c2d90e8b9a96321d4863211533c")
                                      << QByteArray("fan");
        QTest::newRow("no integrity value") << QByteArray::fromHex("0300cd70b75f517a") << QByteArray("plain");
        QTest::newRow("compressed with checksum") << QByteArray::fromHex("0303dc88169ff8bd8af3c6a0a1ea89cc8ba24400")
                                                  << QByteArray(20, 'z');
        QTest::newRow("compressed only") << QByteArray::fromHex("0301ab66cd44370af3591c13bc35365b71f9")
                                         << QByteArray(20, 'z');
    }
    void knownVectors()
    {
        QFETCH(QByteArray, cipher);
        QFETCH(QByteArray, plain);
        StringCipher reader(TestKey);
        QCOMPARE(reader.decryptBytes(cipher), plain);
        QCOMPARE(reader.lastError(), StringCipher::ErrorNone);
    }

    void pinnedEncryption()
    {
        StringCipher cipher = fixedCipher(0x15A); // only the low byte counts
        // 0x15A is cut to 0x5A. The result equals the checksum row of knownVectors(), so writing
        // and reading are held to the same bytes.
        QCOMPARE(cipher.encryptBytes("abc").toHex(), QByteArray("0302b5e6688085a3"));
    }

    void everyChangedByteIsCaught()
    {
        StringCipher cipher(TestKey);
        for (const QString& plain : {QString("Secret#42"), QString("ab").repeated(100)}) {
            const QByteArray good = cipher.encryptBytes(plain.toUtf8());
            // Starts after the version and flags bytes: a changed version gives another error, and
            // the integrity value does not cover the flags.
            for (int i = 2; i < good.size(); ++i) {
                QByteArray bad = good;
                bad[i] = char(bad[i] ^ 0x01);
                QVERIFY2(cipher.decryptBytes(bad).isEmpty(), qPrintable(QString("byte %1").arg(i)));
                QCOMPARE(cipher.lastError(), StringCipher::ErrorIntegrityFailed);
            }
        }
    }

    void malformedCipherTexts_data()
    {
        QTest::addColumn<QByteArray>("cipher");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("warning");
        QTest::newRow("version 2") << QByteArray::fromHex("0202b5e6688085a3") << int(StringCipher::ErrorUnknownVersion)
                                   << "Invalid version or not a cyphertext.";
        QTest::newRow("too short for the checksum") << QByteArray::fromHex("0302b5e6") << int(StringCipher::ErrorIntegrityFailed)
                                                    << QString();
        QTest::newRow("too short for the digest") << QByteArray::fromHex("0304fe1b29e4") << int(StringCipher::ErrorIntegrityFailed)
                                                  << QString();
        // Flagged compressed, but the data does not unpack.
        QTest::newRow("not a compressed stream") << QByteArray::fromHex("0301ba77dc5537155724a905c925")
                                                 << int(StringCipher::ErrorIntegrityFailed) << "qUncompress";
    }
    void malformedCipherTexts()
    {
        QFETCH(QByteArray, cipher);
        QFETCH(int, error);
        QFETCH(QString, warning);
        StringCipher reader(TestKey);
        // An expected message that never arrives fails the test, so rows without a warning must
        // not register one. The pattern may match any part of the message, which lets a row give
        // just a fragment such as qUncompress.
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
        QVERIFY(reader.decryptBytes(cipher).isEmpty());
        QCOMPARE(int(reader.lastError()), error);
    }

    void tooShortKeepsTheLastError()
    {
        StringCipher reader(TestKey);
        QTest::ignoreMessage(QtWarningMsg, "Invalid version or not a cyphertext.");
        // Sets a known error first. The two inputs after it are only two bytes long, too short
        // even for the random byte, and are turned away without touching lastError(), so the error
        // from this call remains.
        reader.decryptText("AgIC");
        QCOMPARE(reader.lastError(), StringCipher::ErrorUnknownVersion);
        QVERIFY(reader.decryptText("AwI=").isEmpty());
        QVERIFY(reader.decryptBytes("\x03\x02").isEmpty());
        QCOMPARE(reader.lastError(), StringCipher::ErrorUnknownVersion);
    }

    void withoutKeyEverythingFails()
    {
        StringCipher keyless;
        QTest::ignoreMessage(QtWarningMsg, "No key set.");
        QVERIFY(keyless.encryptText("x").isEmpty());
        QCOMPARE(keyless.lastError(), StringCipher::ErrorNoKeySet);
        QTest::ignoreMessage(QtWarningMsg, "No key set.");
        QVERIFY(keyless.decryptBytes(QByteArray::fromHex("0302b5e6688085a3")).isEmpty());
    }

    void otherKeyCannotRead()
    {
        const QString text = StringCipher(TestKey).encryptText("Secret#42");
        StringCipher other(TestKey ^ 0x1);
        QVERIFY(other.decryptText(text).isEmpty());
        QCOMPARE(other.lastError(), StringCipher::ErrorIntegrityFailed);
    }

    // A text enciphered once with the program's key: a changed key would
    // leave every stored account file unreadable.
    void programCipherReadsStoredText()
    {
        QCOMPARE(stringCipher().decryptText(QStringLiteral("AwBB/6XZNHHnALbnAEa=")), QString("Secret#42"));
    }

    // A compressed text whose size field claims 1.5 GB is refused before
    // anything is unpacked.
    void oversizedUnpackClaimIsRefused()
    {
        StringCipher cipher(TestKey);
        // qCompress() puts the unpacked size in front as four bytes, high byte first. The next two
        // lines make it 0x5FFFFFFF, which is still positive as a signed 32-bit number, so the
        // refusal cannot come from the sign.
        QByteArray packed = qCompress(QByteArray("x"));
        packed[0] = char(0x5F);
        packed[1] = packed[2] = packed[3] = char(0xFF);
        // Stored uncompressed (packing it would not make it shorter), then
        // flagged as compressed: the checksum still holds.
        QByteArray crafted = cipher.encryptBytes(packed);
        // Had the cipher packed the data itself, the compression flag would already be set and
        // turning it on below would prove nothing.
        QCOMPARE(int(crafted.at(1)), 0x02);
        crafted[1] = char(0x03);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unpacked size"));
        QVERIFY(cipher.decryptBytes(crafted).isEmpty());
        QCOMPARE(cipher.lastError(), StringCipher::ErrorIntegrityFailed);

        // A claim within the cap still unpacks.
        QByteArray fair = cipher.encryptBytes(qCompress(QByteArray("fan")));
        fair[1] = char(0x03);
        QCOMPARE(cipher.decryptBytes(fair), QByteArray("fan"));
    }
};

QTEST_GUILESS_MAIN(TestStringCipher)
#include "tst_stringcipher.moc"
