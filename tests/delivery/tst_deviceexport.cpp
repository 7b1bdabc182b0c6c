#include "ZentTest.h"

#include "TestFiles.h"
#include "delivery/DeviceExport.h"
#include "delivery/FolderDeviceLink.h"

#include <QDir>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using zenttest::FileBytes;
using zenttest::FilesWithBytes;
using zenttest::WriteFile;

namespace {

const QString DeviceFile = u"\\ZentData\\screen.xml"_s;

// A device whose folder cannot be made durable, or whose device file does
// not read back, at the moment a test names.
class FaultyDevice : public FolderDeviceLink {
public:
    enum class Fault { None, SyncWithTheOldDeviceFile, SyncWithoutADeviceFile, DeviceFileGarbled };

    FaultyDevice(const QString &root, Fault fault) : FolderDeviceLink(root), m_fault(fault) {}

    bool syncFolder(const QString &devicePath, QString *error) override
    {
        const bool oldThere = FileBytes(localPath(DeviceFile)) == "old screens";
        const bool noneThere = !QFileInfo::exists(localPath(DeviceFile));
        if ((m_fault == Fault::SyncWithTheOldDeviceFile && oldThere)
            || (m_fault == Fault::SyncWithoutADeviceFile && noneThere)) {
            if (error)
                *error = u"sync refused"_s;
            return false;
        }
        return FolderDeviceLink::syncFolder(devicePath, error);
    }
    bool matchesLocalFile(const QString &localFile, const QString &devicePath) override
    {
        if (m_fault == Fault::DeviceFileGarbled && devicePath == DeviceFile)
            return false;
        return FolderDeviceLink::matchesLocalFile(localFile, devicePath);
    }

private:
    Fault m_fault;
};

// A compiled project's device file and picture, and a device holding an
// earlier export of them.
struct ExportPlace {
    QTemporaryDir dir;
    QString local = dir.filePath(u"output/"_s);
    QString root = dir.filePath(u"device"_s);

    ExportPlace()
    {
        WriteFile(local + u"screen.xml"_s, "new screens");
        WriteFile(local + u"Images/A.png"_s, "new picture");
        WriteFile(root + u"/ZentData/screen.xml"_s, "old screens");
        WriteFile(root + u"/ZentData/Images/A.png"_s, "old picture");
    }

    // Both files staged, the device file last.
    bool stage(DeviceExport &delivery, QString *error) const
    {
        return delivery.stage(local + u"Images/A.png"_s, u"\\ZentData\\Images\\A.png"_s, error)
               && delivery.stage(local + u"screen.xml"_s, DeviceFile, error);
    }
};

} // namespace

// The commit of an export onto a device: a step the device cannot make
// durable, or a device file that does not read back as it was sent, is a
// failure; before the old device file goes the previous export stays whole,
// after it no device file is left, and no copy is left behind either way.
class TestDeviceExport : public QObject {
    Q_OBJECT
private slots:
    void failedCommitStepsAreFailures_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("previousKept");
        QTest::newRow("the copies cannot be made durable")
            << int(FaultyDevice::Fault::SyncWithTheOldDeviceFile) << true;
        QTest::newRow("the old device file's removal cannot be made durable")
            << int(FaultyDevice::Fault::SyncWithoutADeviceFile) << false;
        QTest::newRow("the device file does not read back") << int(FaultyDevice::Fault::DeviceFileGarbled) << false;
    }
    void failedCommitStepsAreFailures()
    {
        QFETCH(int, fault);
        QFETCH(bool, previousKept);
        const ExportPlace place;
        const QString root = place.root;
        const QStringList previous = FilesWithBytes(root);

        FaultyDevice device(root, FaultyDevice::Fault(fault));
        QVERIFY(device.connect(0, nullptr));
        QString error;
        {
            DeviceExport delivery(device, DeviceFile);
            QVERIFY2(place.stage(delivery, &error), qPrintable(error));
            QVERIFY(!delivery.commit({u"\\ZentData\\Images"_s}, &error));
        }

        QVERIFY(!error.isEmpty());
        const QStringList left = FilesWithBytes(root);
        for (const QString &file : left)
            QVERIFY2(!file.contains(DeviceExport::TemporarySuffix), qPrintable(file));
        if (previousKept)
            QCOMPARE(left, previous);
        else
            QVERIFY(!QFileInfo::exists(root + u"/ZentData/screen.xml"_s));
    }

    // A committed export is exactly the new one: its device file and
    // pictures, no picture the previous export alone had, and no copy an
    // interrupted export left.
    void committedExportIsWhole()
    {
        const ExportPlace place;
        const QString root = place.root;
        WriteFile(root + u"/ZentData/Images/B.png"_s, "a picture of the old export only");
        WriteFile(root + u"/ZentData/Images/C.png.zent-tmp"_s, "left by an interrupted export");

        FaultyDevice device(root, FaultyDevice::Fault::None);
        QVERIFY(device.connect(0, nullptr));
        QString error;
        DeviceExport delivery(device, DeviceFile);
        delivery.removeLeftovers({u"\\ZentData"_s, u"\\ZentData\\Images"_s});
        QVERIFY2(place.stage(delivery, &error), qPrintable(error));
        QVERIFY2(delivery.commit({u"\\ZentData\\Images"_s}, &error), qPrintable(error));

        QCOMPARE(zenttest::FilesBelow(root), (QStringList{u"ZentData/Images/A.png"_s, u"ZentData/screen.xml"_s}));
        QCOMPARE(FileBytes(root + u"/ZentData/screen.xml"_s), QByteArray("new screens"));
        QCOMPARE(FileBytes(root + u"/ZentData/Images/A.png"_s), QByteArray("new picture"));
    }
};

ZENT_TEST_MAIN_CORE(TestDeviceExport)
#include "tst_deviceexport.moc"
