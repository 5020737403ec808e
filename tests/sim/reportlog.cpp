/*
 * Writes timestamped text lines for controller reports and mouse presses to one file. Both writers
 * take the time and build the text first, then hold the mutex for the null check, the write and
 * the flush, so lines from different threads do not mix. Until open succeeds, both drop their
 * line.
 */
#include "reportlog.h"

ReportLog::~ReportLog()
{
    if (m_file)
        std::fclose(m_file);
}

bool ReportLog::open(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_file = std::fopen(path.c_str(), "w");
    return m_file != nullptr;
}

std::string ReportLog::line(long long ms, int box, const char* family, const char* kind,
                            const simusb::Bytes& data)
{
    std::string out = std::to_string(ms) + ' ' + std::to_string(box) + ' ' + family + ' ' + kind;
    static const char digits[] = "0123456789abcdef";
    for (std::uint8_t b : data) {
        out += ' ';
        // High half first, so 0x5A becomes " 5a"; empty data ends the line right after the kind.
        out += digits[b >> 4];
        out += digits[b & 0x0F];
    }
    out += '\n';
    return out;
}

void ReportLog::writeInput(int x, int y)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start)
                        .count();
    const std::string text = std::to_string(ms) + " -1 input press " + std::to_string(x) + ' ' + std::to_string(y) + '\n';
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_file)
        return;
    std::fputs(text.c_str(), m_file);
    std::fflush(m_file);
}

void ReportLog::write(int box, const char* family, const char* kind, const simusb::Bytes& data)
{
    // Taken before the lock, so a line can follow one with a later time.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start)
                        .count();
    const std::string text = line(ms, box, family, kind, data);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_file)
        return;
    std::fputs(text.c_str(), m_file);
    std::fflush(m_file);
}
