#include "lockpin.h"

#include "settings/config.h"
#include "settings/logcategories.h"

#include <algorithm>

namespace LockPin {

QString sanitized(const QString& stored)
{
    const bool fourDigits = stored.size() == Length
                            && std::all_of(stored.begin(), stored.end(), [](QChar c) {
                                   return c >= QLatin1Char('0') && c <= QLatin1Char('9');
                               });
    if (fourDigits)
        return stored;
    // An absent PIN reads as empty (a settings file written by hand, or a
    // Main group saved without it): the default PIN is meant, not a fault.
    if (!stored.isEmpty())
        qCWarning(lcViews) << "the stored lock PIN is not four digits; the default PIN stands in for it";
    return QString::fromLatin1(Config::defaultLockPin);
}

QChar digit(const QString& pin, int i)
{
    return i >= 0 && i < pin.size() ? pin.at(i) : QLatin1Char(' ');
}

} // namespace LockPin
