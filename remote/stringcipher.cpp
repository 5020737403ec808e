/*
 * Encrypts and decrypts short texts with an eight-byte key and an XOR chain. The output is a
 * version byte and a flags byte, both in the clear, then the chained body: a random byte, a
 * checksum and the data, compressed when that is shorter. Decryption undoes these steps in reverse
 * order and returns nothing when a check fails. The text functions wrap the byte functions in
 * UTF-8 and Base64. stringCipher() hands out one shared object, whose last error is shared as
 * well.
 */
#include "stringcipher.h"

#include "settings/config.h"
#include "settings/logcategories.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>

namespace {
constexpr char Version = 3;
constexpr char FlagCompressed = 0x01;
constexpr char FlagChecksum = 0x02;
// Only the reader knows this flag; encryptBytes always writes the checksum instead.
constexpr char FlagHash = 0x04;
constexpr int ChecksumSize = 2;
constexpr int HashSize = 20;
// Largest unpacked size a compressed cipher text may declare. The texts are
// short (a password); a larger claim is a damaged or crafted text, and
// unpacking would first reserve the whole claimed size.
constexpr quint32 MaxUnpackedSize = 1u << 20;

// The unpacked size that a qCompress stream declares in its first four bytes.
quint32 declaredUnpackedSize(const QByteArray& packed)
{
    // A stream this short passes the size limit and is then refused because it unpacks to nothing.
    if (packed.size() < 4)
        return 0;
    // The highest byte comes first: 00 00 01 00 declares 256. The quint8 casts keep bytes from
    // 0x80 up from turning negative.
    return (quint32(quint8(packed.at(0))) << 24) | (quint32(quint8(packed.at(1))) << 16) |
           (quint32(quint8(packed.at(2))) << 8) | quint32(quint8(packed.at(3)));
}

quint16 checksum(const QByteArray& data)
{
    return qChecksum(data.constData(), uint(data.size()), Qt::ChecksumIso3309);
}

StringCipher::RandomDraw clockSeededDraw()
{
    // Held by a shared pointer, so copies of the returned function go on drawing from the same
    // sequence.
    auto generator = std::make_shared<QRandomGenerator>(quint32(QDateTime::currentMSecsSinceEpoch() & 0xFFFF));
    return [generator] { return generator->generate(); };
}
} // namespace

// Derives no key bytes, so both directions report ErrorNoKeySet in this state.
StringCipher::StringCipher() : m_random(clockSeededDraw()) {}

StringCipher::StringCipher(std::uint64_t key) : StringCipher(key, clockSeededDraw()) {}

StringCipher::StringCipher(std::uint64_t key, RandomDraw random) : m_key(key), m_random(std::move(random))
{
    deriveKeyBytes();
}

void StringCipher::deriveKeyBytes()
{
    m_keyBytes.clear();
    // Lowest byte first: a key of 0x0102030405060708 starts with 08. There must be exactly eight
    // bytes, as the chain indexes them with i % 8.
    for (int i = 0; i < 8; ++i)
        m_keyBytes.append(char((m_key >> (8 * i)) & 0xFF));
}

QByteArray StringCipher::encryptBytes(const QByteArray& plain)
{
    if (m_keyBytes.isEmpty()) {
        qCWarning(lcApp) << "No key set.";
        m_lastError = ErrorNoKeySet;
        return {};
    }

    QByteArray data = plain;
    char flags = FlagChecksum;
    const QByteArray compressed = qCompress(plain, 9);
    // Compression adds a length and a header, so very short texts would grow and are stored as
    // they are.
    if (compressed.size() < plain.size()) {
        data = compressed;
        flags |= FlagCompressed;
    }

    // Taken over the data as stored, after compression, so the reader can verify it before
    // unpacking.
    const quint16 sum = checksum(data);
    QByteArray body;
    body.reserve(1 + ChecksumSize + data.size());
    // Stands first because the chain carries it into all later bytes; the same text then gives
    // different results for different draws.
    body.append(char(m_random() & 0xFF));
    body.append(char(sum >> 8));
    body.append(char(sum & 0xFF));
    body.append(data);

    char previous = 0;
    for (int i = 0; i < body.size(); ++i) {
        // Each byte is mixed with the encrypted byte before it. With key bytes 08 and 07, the body
        // 41 42 becomes 49 and then 42 ^ 07 ^ 49 = 0C.
        body[i] = char(body[i] ^ m_keyBytes[i % 8] ^ previous);
        previous = body[i];
    }

    m_lastError = ErrorNone;
    return QByteArray(1, Version) + QByteArray(1, flags) + body;
}

QByteArray StringCipher::decryptBytes(const QByteArray& cipher)
{
    if (m_keyBytes.isEmpty()) {
        qCWarning(lcApp) << "No key set.";
        m_lastError = ErrorNoKeySet;
        return {};
    }
    if (cipher.size() < 3)
        return {};
    if (cipher.at(0) != Version) {
        m_lastError = ErrorUnknownVersion;
        qCWarning(lcApp) << "Invalid version or not a cyphertext.";
        return {};
    }

    const char flags = cipher.at(1);
    QByteArray body = cipher.mid(2);
    char previous = 0;
    for (int i = 0; i < body.size(); ++i) {
        // Saved before it is overwritten, since the chain runs on encrypted bytes: 0C ^ 07 ^ 49
        // gives 42 back.
        const char stored = body[i];
        body[i] = char(stored ^ m_keyBytes[i % 8] ^ previous);
        previous = stored;
    }
    body.remove(0, 1); // the random byte

    if (flags & FlagChecksum) {
        if (body.size() < ChecksumSize) {
            m_lastError = ErrorIntegrityFailed;
            return {};
        }
        const quint16 stored = quint16((quint8(body.at(0)) << 8) | quint8(body.at(1)));
        body.remove(0, ChecksumSize);
        if (stored != checksum(body)) {
            m_lastError = ErrorIntegrityFailed;
            return {};
        }
    } else if (flags & FlagHash) {
        if (body.size() < HashSize) {
            m_lastError = ErrorIntegrityFailed;
            return {};
        }
        const QByteArray stored = body.left(HashSize);
        body.remove(0, HashSize);
        if (stored != QCryptographicHash::hash(body, QCryptographicHash::Sha1)) {
            m_lastError = ErrorIntegrityFailed;
            return {};
        }
    }

    if (flags & FlagCompressed) {
        // The writer compresses only data that is not empty: an empty result
        // means the stream did not unpack.
        if (declaredUnpackedSize(body) > MaxUnpackedSize) {
            qCWarning(lcApp) << "Cipher text declares an unpacked size beyond" << MaxUnpackedSize << "bytes; refused";
            m_lastError = ErrorIntegrityFailed;
            return {};
        }
        body = qUncompress(body);
        if (body.isEmpty()) {
            m_lastError = ErrorIntegrityFailed;
            return {};
        }
    }

    m_lastError = ErrorNone;
    return body;
}

QString StringCipher::encryptText(const QString& plain)
{
    return QString::fromLatin1(encryptBytes(plain.toUtf8()).toBase64());
}

QString StringCipher::decryptText(const QString& cipher)
{
    // Empty text can mean an empty original as well as a refused cipher text.
    return QString::fromUtf8(decryptBytes(QByteArray::fromBase64(cipher.toLatin1())));
}

StringCipher& stringCipher()
{
    // Created on the first call and kept until the program ends.
    static StringCipher cipher(Config::cipherKey);
    return cipher;
}
