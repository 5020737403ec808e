#pragma once
// Base64 framing of the texts exchanged with the mobile and companion
// applications.

#include <QString>

// The text's UTF-8 bytes in standard Base64, without line breaks.
QString toBase64String(const QString& text);
// The reverse: characters outside the Base64 alphabet are skipped, the
// decoded bytes are read as UTF-8.
QString fromBase64String(const QString& text);
