#pragma once
// Counts the HID interfaces present at this moment that carry a vendor id and
// product id, independently of the handles the controller services hold.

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

private:
    int m_vendorId;
    int m_productId = 0x1009;
    int m_count = 0;
};
