/*
 * Parses stored texts into bounded values, logging unreadable ones and falling back to the
 * caller's default. The text form of brightness leaves the range check to the float form.
 */
#include "storedvalue.h"

#include "logcategories.h"

#include <cmath>

namespace StoredValue {

int speed(const QString& text, int fallback, int max)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // The fallback is returned as given, without being held to max.
    if (!ok || value < 0) {
        qCWarning(lcSettings) << "stored speed" << text.left(16) << "unreadable; taken as" << fallback;
        return fallback;
    }
    if (value > max) {
        qCWarning(lcSettings) << "stored speed" << value << "taken as" << max;
        return max;
    }
    return value;
}

bool flag(const QString& text, bool fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok) {
        qCWarning(lcSettings) << "stored flag" << text.left(16) << "unreadable; taken as" << fallback;
        return fallback;
    }
    return value != 0;
}

float brightness(float value, float fallback, float max)
{
    // NaN must be caught here: it compares false with both bounds and would otherwise be returned.
    if (!std::isfinite(value) || value < 0.0f)
        return fallback;
    return value > max ? max : value;
}

float brightness(const QString& text, float fallback, float max)
{
    bool ok = false;
    const float value = text.trimmed().toFloat(&ok);
    if (!ok) {
        // toFloat gives no value for a text beyond the float range.
        const double wide = text.trimmed().toDouble(&ok);
        // With max 1, "1e39" overflows float but fits double and gives 1; "-1e39" is not above
        // zero and gives the fallback.
        if (ok && wide > 0)
            return max;
        qCWarning(lcSettings) << "stored brightness" << text.left(16) << "unreadable; taken as" << fallback;
        return fallback;
    }
    return brightness(value, fallback, max);
}

} // namespace StoredValue
