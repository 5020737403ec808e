// The system's own platform inputs of the bridge library, run on a made-up
// sysfs tree.

#include "bridge/hidrawdescriptors.h"
#include "bridge/sysfsstorage.h"

#include <QtTest>

#include <unistd.h>

// Both tests build their files in the same temporary directory, which goes away with the object.
// They keep to separate branches, class/hidraw for the descriptor and devices with bus/scsi for
// the drives, so their order does not matter.
class TestBridgePlatform : public QObject
{
    Q_OBJECT

    QTemporaryDir m_sys;

    // Creates missing parent directories first. The file is closed when f goes out of scope, so
    // the content is on disk when the caller goes on.
    void write(const QString& relative, const QByteArray& content)
    {
        const QString path = m_sys.filePath(relative);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    // A SCSI device below `parent`, listed under bus/scsi/devices.
    void scsiDevice(const QString& parent, const QString& address, const QByteArray& type, const QByteArray& vendor,
                    const QByteArray& model, const QString& block)
    {
        // The address is host:channel:target:lun. 10:0:0:1 below usb1/1-2/1-2:1.0 becomes
        // usb1/1-2/1-2:1.0/host10/target10:0:0/10:0:0:1.
        const QString host = "host" + address.section(':', 0, 0);
        const QString target = "target" + address.section(':', 0, 2);
        const QString dir = QString("devices/%1/%2/%3/%4").arg(parent, host, target, address);
        write(dir + "/type", type + "\n");
        write(dir + "/vendor", vendor + "\n");
        write(dir + "/model", model + "\n");
        if (!block.isEmpty())
            QVERIFY(QDir().mkpath(m_sys.filePath(dir + "/block/" + block)));
        QVERIFY(QDir().mkpath(m_sys.filePath("bus/scsi/devices")));
        // The bus directory holds links, as in sysfs. The drive's USB parents, and with them the
        // serial, can be reached from the link's target but not from the bus directory.
        QVERIFY(QFile::link(m_sys.filePath(dir), m_sys.filePath("bus/scsi/devices/" + address)));
    }

private slots:
    void readsTheHidrawDescriptor()
    {
        // The length is given because the data contains a zero byte, at which a plain C string
        // would end.
        const QByteArray descriptor("\x06\x00\xff\x09\x01\xa1\x01\xc0", 8);
        write("class/hidraw/hidraw3/device/report_descriptor", descriptor);
        zarnel::HidrawDescriptorSource source(m_sys.path().toStdString());
        std::vector<std::uint8_t> read;
        QVERIFY(source.read("/dev/hidraw3", read));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(read.data()), int(read.size())), descriptor);
        // Three ways to fail: a hidraw node that is not in the tree, a node of another kind, and a
        // name that is no device path.
        QVERIFY(!source.read("/dev/hidraw4", read));
        QVERIFY(!source.read("/dev/sda", read));
        QVERIFY(!source.read("1-2:1.0", read));
    }

    void listsDisksAndCdromDrives()
    {
        // Lies on the USB device above the interface, so both units of the drive added below share
        // it.
        write("devices/usb1/1-2/serial", "AB12CD\n");
        scsiDevice("usb1/1-2/1-2:1.0", "10:0:0:0", "0", "Generic ", "Flash Disk      ", "sdc");
        scsiDevice("usb1/1-2/1-2:1.0", "10:0:0:1", "5", "Generic ", "CD-ROM", "sr1");
        scsiDevice("pci0/ata1", "2:0:0:0", "0", "ATA     ", "Some SSD", "sda");
        scsiDevice("pci0/ata2", "3:0:0:0", "0", "ATA     ", "Unbound", "");   // no block device
        scsiDevice("pci0/ata3", "4:0:0:0", "1", "HP      ", "Tape", "st0");     // a tape
        // An entry that is a host and not a device, which the scan has to pass over.
        QVERIFY(QDir().mkpath(m_sys.filePath("bus/scsi/devices/host10")));

        zarnel::SysfsStorage storage(m_sys.path().toStdString(), "/dev");
        std::vector<zarnel::StorageEntry> entries;
        QVERIFY(storage.scan(zarnel::StorageClass::Disk, entries));
        QCOMPARE(entries.size(), std::size_t(2));
        // Names are vendor, model and serial joined by underscores, then a dash and the last
        // number of the address. Padding at the end is dropped and inner spaces become
        // underscores. This drive has no serial file above it, so its address stands in.
        QCOMPARE(entries[0].name, "ATA_Some_SSD_2:0:0:0-0");  // numeric order, 2 before 10
        QCOMPARE(entries[0].node, "/dev/sda");
        QCOMPARE(entries[1].name, "Generic_Flash_Disk_AB12CD-0");
        QCOMPARE(entries[1].node, "/dev/sdc");

        // The same vector is used again: a scan replaces the old entries, so just the one drive is
        // left.
        QVERIFY(storage.scan(zarnel::StorageClass::Cdrom, entries));
        QCOMPARE(entries.size(), std::size_t(1));
        QCOMPARE(entries[0].name, "Generic_CD-ROM_AB12CD-1");
        QCOMPARE(entries[0].node, "/dev/sr1");

        // With no tree at all the scan reports failure and still empties the list, so a caller
        // cannot go on with old entries.
        zarnel::SysfsStorage nothing(m_sys.filePath("absent").toStdString());
        QVERIFY(!nothing.scan(zarnel::StorageClass::Disk, entries));
        QVERIFY(entries.empty());
    }
};

QTEST_GUILESS_MAIN(TestBridgePlatform)
#include "tst_bridgeplatform.moc"
