#pragma once
// The report log of the simulated controllers: one line per report a
// controller receives, flushed at once, so a test can follow what reached
// the controllers while the program runs.
//   <ms since start> <box> <family> <kind> <bytes in hex>

#include "simusb.h"

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>

class ReportLog
{
public:
    ReportLog() = default;
    ~ReportLog();
    ReportLog(const ReportLog&) = delete;
    ReportLog& operator=(const ReportLog&) = delete;

    // Opens (truncates) the log; false when it cannot be written.
    bool open(const std::string& path);
    void write(int box, const char* family, const char* kind, const simusb::Bytes& data);
    // With --log-input: a mouse press the program received, as
    //   <ms since start> -1 input press <x> <y>
    void writeInput(int x, int y);

    static std::string line(long long ms, int box, const char* family, const char* kind,
                            const simusb::Bytes& data);

private:
    std::mutex m_mutex;
    std::FILE* m_file = nullptr;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};
