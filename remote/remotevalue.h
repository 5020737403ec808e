#pragma once
// Conversions of the values of a mobile-application request (a JSON object
// read into a QVariantMap). A value of the wrong kind reads as 0, 0.0, empty
// text or false; nothing here checks a range.

#include <QString>
#include <QVariant>

namespace RemoteValue {

// A JSON number to the nearest integer (held to the int range, so that a
// range check refuses a huge one), or a decimal text; otherwise 0.
int toInt(const QVariant& value);
// A JSON number or a decimal text; otherwise 0.0. May be infinite or NaN for
// texts such as "inf": range checks refuse those.
float toFloat(const QVariant& value);
// A JSON string as it is; a JSON number as its shortest decimal text (1 gives
// "1"); otherwise empty.
QString toText(const QVariant& value);
// JSON true or false; a number that is not 0; a text other than "", "0" and
// "false" (any letter case); otherwise false.
bool toBool(const QVariant& value);
// `length` characters "0" or "1" from a mask value (text, or a number read as
// its decimal text): only "1" selects, missing positions read as "0" and
// characters beyond `length` are ignored.
QString mask(const QVariant& value, int length);
// A brightness as the services keep it in texts: the shortest form with at
// most six significant digits (1.0 gives "1", 0.5 gives "0.5").
QString brightnessText(float value);

} // namespace RemoteValue
