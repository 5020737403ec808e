/*
 * Scans each read for "&" and joins its first record to the kept tail: "a&b" then "c&" gives "a",
 * then "bc". "&&" yields an empty record.
 */
#include "recordstream.h"

QList<QByteArray> RecordStream::append(const QByteArray& bytes)
{
    QList<QByteArray> records;
    int start = 0;
    for (int end = bytes.indexOf('&'); end >= 0; end = bytes.indexOf('&', start)) {
        if (m_tail.isEmpty()) {
            records.append(bytes.mid(start, end - start));
        } else {
            m_tail.append(bytes.constData() + start, end - start);
            records.append(m_tail);
            m_tail.clear();
        }
        start = end + 1;
    }
    m_tail.append(bytes.constData() + start, bytes.size() - start);
    return records;
}
