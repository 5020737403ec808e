#pragma once
// Cuts one client's byte stream into records ended by "&". A record may come
// in pieces over several reads: the unterminated tail waits for the next
// bytes, up to MaxTail bytes.

#include <QByteArray>
#include <QList>

class RecordStream
{
public:
    static constexpr int MaxTail = 64 * 1024;

    // The complete records that the bytes finish, in order, without their "&".
    QList<QByteArray> append(const QByteArray& bytes);
    // More than MaxTail bytes without an "&": the client is not speaking the
    // protocol.
    bool overflowed() const { return m_tail.size() > MaxTail; }
    int pending() const { return m_tail.size(); }

private:
    QByteArray m_tail;
};
