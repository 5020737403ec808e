#pragma once

#include "zarnelconfig.h"

#include <array>
#include <mutex>
#include <string>

namespace zarnel {

// The HID interface paths open through a handle, so that one interface is
// never open through two handles at once. A closed path keeps its entry, with
// the flag clear, until another path takes the entry over.
class OpenPathTable
{
public:
    static OpenPathTable& instance();

    bool isPathOpen(const std::string& path) const;
    // Records the path's state; with every entry holding an open path nothing
    // is recorded.
    void setPathOpen(const std::string& path, bool open);

private:
    struct Entry {
        std::string path;
        bool open = false;
    };
    mutable std::mutex m_mutex;
    std::array<Entry, ZarnelConfig::openPathTableSize> m_entries;
};

} // namespace zarnel
