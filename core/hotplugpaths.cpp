/*
 * Builds hot-plug device paths and recognises controllers and peripherals in them by comparing
 * text, without opening a device. Each test builds the expected id text with idText and looks for
 * it in the path, so building and matching share one spelling. Three controller tests need the
 * whole second field to be equal; the Ternal and peripheral tests accept the text anywhere.
 */
#include "hotplugpaths.h"

#include "settings/config.h"
#include "settings/logcategories.h"

#include <QStringList>

namespace HotPlugPaths {

namespace {

constexpr int Numbers = 16;

// The second "#"-field, or a null string when the path has fewer than two.
QString idField(const QString& path)
{
    // Empty parts are kept so that the id field stays at index 1 even when the bus name is empty.
    const QStringList fields = path.split(QLatin1Char('#'), Qt::KeepEmptyParts);
    qCDebug(lcApp) << "device path fields:" << fields.size();
    return fields.size() < 2 ? QString() : fields.at(1);
}

int fieldIndex(const QString& path, std::uint16_t productBase)
{
    const QString field = idField(path);
    if (field.isNull())
        return -1;
    for (int n = 0; n < Numbers; ++n) {
        // Equality, not a prefix test: "VID_3A17&PID_1FA5&MI_00" does not match
        // "VID_3A17&PID_1FA5". With a product id of productBase + 3 the result is 3, while the log
        // names No. 4.
        if (field == idText(Config::makerVendorId, std::uint16_t(productBase + n))) {
            qCDebug(lcApp).nospace() << "Halvo Zora Controller No." << n + 1;
            return n;
        }
    }
    return -1;
}

} // namespace

QString idText(std::uint16_t vendorId, std::uint16_t productId)
{
    // Ids are padded to four digits, so 0x17 becomes "0017". The number conversion yields
    // lower-case digits, hence the final toUpper; the path tests are case-sensitive.
    return QStringLiteral("VID_%1&PID_%2")
        .arg(vendorId, 4, 16, QLatin1Char('0'))
        .arg(productId, 4, 16, QLatin1Char('0'))
        .toUpper();
}

QString devicePath(const QString& bus, std::uint16_t vendorId, std::uint16_t productId, const QString& instance,
                   const QString& kind)
{
    return bus + QLatin1Char('#') + idText(vendorId, productId) + QLatin1Char('#') + instance + QLatin1Char('#')
        + kind;
}

int dezuControllerIndex(const QString& path)
{
    return fieldIndex(path, Config::zoraProductBase);
}

int halvoControllerIndex(const QString& path)
{
    return fieldIndex(path, Config::halvoProductBase);
}

bool isVykController(const QString& path)
{
    const QString field = idField(path);
    if (field.isNull() || field != idText(Config::bridgeVendorId, ZarnelConfig::bridgeProductId))
        return false;
    qCDebug(lcApp) << "Get Vyk Controller";
    return true;
}

int ternalControllerIndex(const QString& path)
{
    for (int n = 0; n < Numbers; ++n) {
        if (path.contains(idText(Config::makerVendorId, std::uint16_t(Config::ternalProductBase + n)))) {
            qCDebug(lcApp) << "Halvo Ternal No." << n;
            return n;
        }
    }
    return -1;
}

Peripheral peripheral(const QString& path)
{
    const struct {
        std::uint16_t productId;
        Peripheral kind;
    } table[] = {
        {Config::vendraPsuProductId, Peripheral::VendraPsu},
        {q5KeyboardProductId, Peripheral::Q5Keyboard},
        {talvinHeadsetProductId, Peripheral::TalvinHeadset},
        {ebonetMouseProductId, Peripheral::EbonetMouse},
        {mordalMouseProductId, Peripheral::MordalMouse},
        {mousePadProductId, Peripheral::MousePad},
    };
    // Rows are tried from top to bottom, so a path holding several of these ids yields the
    // earliest row.
    for (const auto& row : table)
        if (path.contains(idText(Config::makerVendorId, row.productId)))
            return row.kind;
    return Peripheral::None;
}

} // namespace HotPlugPaths
