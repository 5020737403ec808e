#pragma once
// What the program does with the status word of a Vyk exchange: 1 is
// success; a transport failure or an unknown word closes the bridge handle;
// a short reply, a reply check error and a reply time-out are only logged.

#include <QString>

namespace VykStatus {

constexpr int Ok = 0x0001;
constexpr int CheckError = 0xF0FF;
constexpr int ReplyTimeout = 0xF0FE;

// The text logged for a status word ("讀取數據成功" for success).
QString text(int status);
// True when the bridge handle is to be closed after this word.
bool closesHandle(int status);
// The line a sender logs when its box has no open bridge.
QString noHandle(const char* sender);

} // namespace VykStatus
