#pragma once
// The frame of a status message for the power-supply companion application,
// shared by the first-generation and Zora services: the JSON object
// {"Data": data, "command": command} written as an indented document, its
// white space simplified, Base64-encoded and followed by "&".

#include <QJsonObject>
#include <QString>

// `command` is the command digit as text; an empty text leaves the
// "command" member out (the Zora family does so for a kind it does not know).
QString packAppStatusFrame(const QString& command, const QJsonObject& data);
