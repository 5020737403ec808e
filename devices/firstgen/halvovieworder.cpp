/*
 * Sets the states sent to the page against the requests by counters kept per fan under one lock. A
 * request takes the next serial from ask, applied raises the serial in effect, sent copies that
 * into covered beside the view, and current passes a view only once covered has caught up with
 * asked.
 */
#include "halvovieworder.h"

#include <algorithm>

bool HalvoFanView::operator==(const HalvoFanView& o) const
{
    return lightMode == o.lightMode && red == o.red && green == o.green && blue == o.blue
        && brightness == o.brightness && speedLevel == o.speedLevel && pwm == o.pwm && monitor == o.monitor
        && ledsOff == o.ledsOff && name == o.name && savedProfile == o.savedProfile
        && selectedProfile == o.selectedProfile;
}

std::uint64_t HalvoViewOrder::ask(int box, int fan)
{
    // Real serials start at 1, so 0 marks a request that was not counted.
    if (!valid(box, fan))
        return 0;
    std::lock_guard<std::mutex> lock(m_lock);
    return ++m_fans[box][fan].asked;
}

void HalvoViewOrder::applied(int box, int fan, std::uint64_t serial)
{
    if (!valid(box, fan))
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    Fan& f = m_fans[box][fan];
    // The larger value is kept, so serials reported out of order cannot move the mark back.
    f.applied = std::max(f.applied, serial);
}

void HalvoViewOrder::sent(int box, int fan, const HalvoFanView& view)
{
    if (!valid(box, fan))
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    Fan& f = m_fans[box][fan];
    f.covered = f.applied;
    f.newest = view;
    f.anySent = true;
}

bool HalvoViewOrder::current(int box, int fan, const HalvoFanView& view) const
{
    // Nothing is tracked outside the table, so such a state is not held back.
    if (!valid(box, fan))
        return true;
    std::lock_guard<std::mutex> lock(m_lock);
    const Fan& f = m_fans[box][fan];
    // A request the inbox refused is never applied: the next request of the
    // fan that is applied covers it.
    return (!f.anySent || f.newest == view) && f.covered >= f.asked;
}
