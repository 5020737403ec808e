#pragma once

#include "zrdevice.h"

#include <map>
#include <memory>
#include <mutex>

namespace zarnel {

// The live handle records by id. Ids are small positive ints handed out in
// turn and not reused while a record holds them, so a stale or made-up id
// finds nothing.
class HandleTable
{
public:
    static HandleTable& instance();

    int add(std::shared_ptr<ZR_DEVICE> record);
    std::shared_ptr<ZR_DEVICE> find(int id) const;
    std::shared_ptr<ZR_DEVICE> take(int id);

private:
    mutable std::mutex m_mutex;
    std::map<int, std::shared_ptr<ZR_DEVICE>> m_records;
    int m_lastId = 0;
};

} // namespace zarnel
