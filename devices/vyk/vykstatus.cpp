/*
 * Turns an exchange's status word into log text and decides whether it costs the bridge handle;
 * the exchange job in VykLink asks closesHandle and closes on true.
 */
#include "vykstatus.h"

#include "bridge/zarnel.h"

namespace VykStatus {

QString text(int status)
{
    switch (status) {
    case Ok: return QStringLiteral("讀取數據成功");
    case ZR_STATUS_FAULT: return QStringLiteral("無效的聚餅或參數，請重新打開端口");
    case ZR_STATUS_WRITE_FAILED: return QStringLiteral("usb通訊異常，請重新插拔設備，重新打開端口");
    case ZR_STATUS_SHORT_REPLY: return QStringLiteral("響應數據長度錯誤");
    case CheckError: return QStringLiteral("響應數據校燕錯");
    case ReplyTimeout: return QStringLiteral("讀取響應數據超時");
    default: return QStringLiteral("未知的錯誤，請重新插拔設備，重新打開端口");
    }
}

bool closesHandle(int status)
{
    switch (status) {
    case Ok:
    case ZR_STATUS_SHORT_REPLY:
    case CheckError:
    case ReplyTimeout:
        return false;
    // Faults, write failures and unlisted words all end here, so a new status that should keep the
    // handle open must be added above.
    default:
        return true;
    }
}

QString noHandle(const char* sender)
{
    return QString::fromUtf8(sender) + QStringLiteral("還沒打開端口");
}

} // namespace VykStatus
