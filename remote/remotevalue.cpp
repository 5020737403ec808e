/*
 * Turns loosely typed request values into int, float, text, flag and mask without failing the
 * caller. Numbers travel as double, and texts are parsed apart from them, so the two routes can
 * give different results. The functions share no state and report no error, so a bad value looks
 * the same as a real zero or empty text.
 */
#include "remotevalue.h"

#include <QLocale>

#include <climits>
#include <cmath>

namespace RemoteValue {

namespace {

// Bool is left out, so JSON true reads as 0 in toInt and as empty text in toText.
bool isNumber(const QVariant& v)
{
    switch (static_cast<QMetaType::Type>(v.type())) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

int saturated(double d)
{
    // NaN fails both comparisons below and has no integer to round to, so it is caught first.
    if (std::isnan(d))
        return 0;
    // The bounds are tested before rounding: 3e9 becomes INT_MAX instead of an undefined
    // conversion.
    if (d >= double(INT_MAX))
        return INT_MAX;
    if (d <= double(INT_MIN))
        return INT_MIN;
    return int(std::lround(d));
}

} // namespace

int toInt(const QVariant& value)
{
    if (isNumber(value))
        return saturated(value.toDouble());
    if (value.type() == QVariant::String) {
        bool ok = false;
        // Only whole decimal texts parse: "2.5" gives 0, while the number 2.5 rounds to 3.
        const qlonglong n = value.toString().trimmed().toLongLong(&ok, 10);
        if (!ok)
            return 0;
        return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : int(n);
    }
    return 0;
}

float toFloat(const QVariant& value)
{
    if (isNumber(value))
        return float(value.toDouble());
    if (value.type() == QVariant::String) {
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        return ok ? float(d) : 0.0f;
    }
    return 0.0f;
}

QString toText(const QVariant& value)
{
    if (value.type() == QVariant::String)
        return value.toString();
    if (!isNumber(value))
        return QString();
    const double d = value.toDouble();
    // Whole numbers as integers; others in their shortest exact form.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

bool toBool(const QVariant& value)
{
    if (value.type() == QVariant::Bool)
        return value.toBool();
    if (isNumber(value))
        return value.toDouble() != 0.0;
    if (value.type() == QVariant::String) {
        const QString t = value.toString();
        return !(t.isEmpty() || t == QLatin1String("0") || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
    }
    return false;
}

QString mask(const QVariant& value, int length)
{
    // A thirteen-digit numeric mask stays below the 1e15 limit of toText, so its digits arrive in
    // full.
    const QString text = toText(value);
    QString out(length, QLatin1Char('0'));
    for (int i = 0; i < length && i < text.size(); ++i)
        if (text.at(i) == QLatin1Char('1'))
            out[i] = QLatin1Char('1');
    return out;
}

QString brightnessText(float value)
{
    return QString::number(double(value), 'g', 6);
}

} // namespace RemoteValue
