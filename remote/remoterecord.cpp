/*
 * Turns one Base64 record from the mobile application into a request map and a kind that tells the
 * caller how to treat it. The decoded text is either a short volume form, recognised by its first
 * two characters and rebuilt as command 7, or a JSON object whose keys become the request. A
 * record that is neither comes back with the kind and request of a fresh Parsed.
 */
#include "remoterecord.h"

#include "remotevalue.h"
#include "core/base64text.h"

#include "settings/logcategories.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace RemoteRecord {

namespace {

// A missing or non-digit character counts as 0, so a short volume text still yields a number.
int digitAt(const QString& text, int i)
{
    if (i >= text.size() || !text.at(i).isDigit())
        return 0;
    return std::max(0, text.at(i).digitValue());
}

// "07..." for Zora controllers, "08..." for first-generation ones: the
// characters 3 and 4 are the volume's two digits, "@@" at the end stops the
// phone's music.
QVariantMap volumeRequest(const QString& text)
{
    QVariantMap data;
    if (text.endsWith(QLatin1String("@@"))) {
        data.insert(QStringLiteral("Status"), QStringLiteral("0"));
    } else {
        // Positions count from zero: "07x45" gives 45, while "07x5" gives 50 because the missing
        // second digit counts as 0.
        const int volume = std::clamp(10 * digitAt(text, 3) + digitAt(text, 4), 0, 100);
        data.insert(QStringLiteral("Volume"), QString::number(volume));
        data.insert(QStringLiteral("Status"), QStringLiteral("1"));
    }
    QVariantMap request;
    request.insert(QStringLiteral("command"), QStringLiteral("7"));
    if (text.startsWith(QLatin1String("08")))
        request.insert(QStringLiteral("DeviceType"), QStringLiteral("0"));
    request.insert(QStringLiteral("Data"), data);
    return request;
}

} // namespace

Parsed parse(const QByteArray& record)
{
    const QString text = fromBase64String(QString::fromLatin1(record));
    Parsed out;
    // An empty record ("&" alone) carries nothing and is passed over quietly.
    if (text.isEmpty())
        return out;
    // Tested before the JSON parse; a JSON object opens with a brace, so it cannot be taken for a
    // volume text.
    if (text.startsWith(QLatin1String("07")) || text.startsWith(QLatin1String("08"))) {
        out.kind = Kind::Request;
        out.request = volumeRequest(text);
        return out;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qCInfo(lcApp) << "parse Error";
        return out;
    }
    if (!doc.isObject()) {
        qCInfo(lcApp) << "mobile record is not a JSON object; ignored";
        return out;
    }
    out.request = doc.object().toVariantMap();
    out.kind = RemoteValue::toInt(out.request.value(QStringLiteral("command"))) == BoxQueryCommand ? Kind::BoxQuery
                                                                                                    : Kind::Request;
    return out;
}

} // namespace RemoteRecord
