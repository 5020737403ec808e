/*
 * Converts text to Base64 and back, through UTF-8 bytes both ways.
 */
#include "base64text.h"

#include <QByteArray>

QString toBase64String(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString fromBase64String(const QString& text)
{
    return QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
}
