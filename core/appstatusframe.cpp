/*
 * Builds a self-delimiting text frame from a JSON payload: "&" lies outside the Base64 alphabet,
 * so it cannot occur within the body.
 */
#include "appstatusframe.h"

#include "base64text.h"

#include <QJsonDocument>

QString packAppStatusFrame(const QString& command, const QJsonObject& data)
{
    QJsonObject message;
    if (!command.isEmpty())
        message.insert(QStringLiteral("command"), command);
    message.insert(QStringLiteral("Data"), data);
    const QString text = QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Indented)).simplified();
    return toBase64String(text) + QLatin1Char('&');
}
