/*
 * Keeps a fixed number of path entries behind a mutex. Each call locks by itself, so a caller that
 * checks a path and then marks it needs its own lock around both.
 */
#include "openpathtable.h"

namespace zarnel {

OpenPathTable& OpenPathTable::instance()
{
    static OpenPathTable table;
    return table;
}

bool OpenPathTable::isPathOpen(const std::string& path) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    for (const Entry& e : m_entries)
        if (e.open && e.path == path)
            return true;
    return false;
}

void OpenPathTable::setPathOpen(const std::string& path, bool open)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    // A known path is updated in place first, so that it never occupies two entries.
    for (Entry& e : m_entries) {
        if (e.path == path) {
            e.open = open;
            return;
        }
    }
    for (Entry& e : m_entries) {
        if (e.path.empty() || !e.open) {
            e.path = path;
            e.open = open;
            return;
        }
    }
}

} // namespace zarnel
