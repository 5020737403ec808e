#pragma once
// Counts the HID interfaces present at this moment that carry a vendor id and
// product id, independently of the handles the controller services hold.

#include "presencerules.h"

#include <QObject>

class ScanUSB : public QObject
{
public:
    // Only this many interfaces of one id pair are examined in a scan.
    static constexpr int MaxInterfaces = 50;

    explicit ScanUSB(QObject* parent = nullptr);
    ~ScanUSB() override;

    // Stores both ids and returns scanDevices().
    int countDevices(int vendorId, int productId);
    // The number of interfaces with the stored ids that open for reading and
    // writing; every handle opened here is closed again.
    int scanDevices();

    int count() const { return m_count; }

    // The presence check's counts in one enumeration pass over every HID
    // interface: the 48 controller numbers of three families (each id pair
    // counted by the rule of scanDevices) and the bridge chips (product
    // 0x0102 on any interface, 0x0303 on interface 1, counted alike). Safe
    // to call from any thread.
    static PresenceRules::UsbCounts countAll();

private:
    int m_vendorId;
    int m_productId = 0x1009;
    int m_count = 0;
};
