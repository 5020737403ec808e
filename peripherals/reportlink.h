#pragma once
// The lighting interface of a peripheral whose colours are set by HID
// reports (headset, mice, mouse pad): the device is found by the maker's
// vendor id, its product id and the interface number.

#include "hidlink.h"

#include <cstdint>

class ReportLink
{
public:
    ReportLink(std::uint16_t productId, int interfaceNumber);
    virtual ~ReportLink();

    // Opens (again) the lighting interface; 1 when open, else 0.
    int open();
    bool isOpen() const { return m_link.isOpen(); }

protected:
    HidLink m_link;

private:
    const std::uint16_t m_productId;
    const int m_interface;
};
