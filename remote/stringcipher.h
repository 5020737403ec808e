#pragma once
// A small symmetric cipher for short texts such as the stored account
// password. It keeps a text out of plain sight; it does not withstand
// analysis.
//
// Cipher text: version byte 3, a flags byte (1 compressed, 2 CRC-16 present,
// 4 SHA-1 present), then, chained with the key and the previous cipher byte,
// one random byte, the integrity value and the data.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

class StringCipher
{
public:
    enum CipherError {
        ErrorNone = 0,
        ErrorNoKeySet = 1,
        ErrorUnknownVersion = 2,
        ErrorIntegrityFailed = 3,
    };
    // Compression is used when it shortens the data; integrity is a CRC-16.
    enum CompressionMode { CompressionAuto = 0 };
    enum IntegrityProtectionMode { ProtectionChecksum = 1 };

    // Source of the random byte put in front of the data (its low 8 bits count).
    using RandomDraw = std::function<quint32()>;

    // Without a key every operation fails with ErrorNoKeySet.
    StringCipher();
    explicit StringCipher(std::uint64_t key);
    StringCipher(std::uint64_t key, RandomDraw random);

    QByteArray encryptBytes(const QByteArray& plain);
    QByteArray decryptBytes(const QByteArray& cipher);
    // Base64 text of the cipher text of the text's UTF-8 bytes.
    QString encryptText(const QString& plain);
    // Empty on failure; lastError() tells a failure from an empty text.
    QString decryptText(const QString& cipher);

    CipherError lastError() const { return m_lastError; }
    CompressionMode compressionMode() const { return CompressionAuto; }
    IntegrityProtectionMode integrityMode() const { return ProtectionChecksum; }

private:
    void deriveKeyBytes();

    std::uint64_t m_key = 0;
    QByteArray m_keyBytes;
    RandomDraw m_random;
    CipherError m_lastError = ErrorNone;
};

// The program's cipher, keyed with the configured cipher key.
StringCipher& stringCipher();
