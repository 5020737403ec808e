/*
 * Maps ids to shared device records, with one mutex around every lookup and change. Because find
 * hands out a shared pointer, a record taken out by one thread stays alive for another still using
 * it.
 */
#include "handletable.h"

#include <climits>

namespace zarnel {

HandleTable& HandleTable::instance()
{
    static HandleTable table;
    return table;
}

int HandleTable::add(std::shared_ptr<ZR_DEVICE> record)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    // Counting starts at 1 and wraps from INT_MAX back to 1, so 0 and negative numbers are never
    // ids.
    do
        m_lastId = m_lastId == INT_MAX ? 1 : m_lastId + 1;
    while (m_records.count(m_lastId));
    m_records.emplace(m_lastId, std::move(record));
    return m_lastId;
}

std::shared_ptr<ZR_DEVICE> HandleTable::find(int id) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    const auto it = m_records.find(id);
    return it == m_records.end() ? nullptr : it->second;
}

std::shared_ptr<ZR_DEVICE> HandleTable::take(int id)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    const auto it = m_records.find(id);
    if (it == m_records.end())
        return nullptr;
    auto record = std::move(it->second);
    m_records.erase(it);
    return record;
}

} // namespace zarnel
