#pragma once
// One record of the mobile application's stream (the bytes before its "&"):
// Base64 of a UTF-8 text, either a phone-volume record ("07" or "08" first)
// or a JSON object, the request.

#include <QByteArray>
#include <QVariantMap>

namespace RemoteRecord {

enum class Kind {
    Request,   // hand `request` to the dispatcher
    BoxQuery,  // command 10: answered by the server from its stored reply
    Ignored,   // not a request; a log line says why, except for an empty record
};

struct Parsed {
    Kind kind = Kind::Ignored;
    QVariantMap request;
};

// The command 10 of the request table: which Zora controllers are present.
constexpr int BoxQueryCommand = 10;

Parsed parse(const QByteArray& record);

} // namespace RemoteRecord
