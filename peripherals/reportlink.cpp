/*
 * Ties a HID link to one product id and interface number, and opens it on request.
 */
#include "reportlink.h"

#include "settings/config.h"

ReportLink::ReportLink(std::uint16_t productId, int interfaceNumber)
    : m_productId(productId), m_interface(interfaceNumber)
{
}

ReportLink::~ReportLink() = default;

int ReportLink::open()
{
    return m_link.open(Config::peripheralVendorId, m_productId, m_interface) ? 1 : 0;
}
