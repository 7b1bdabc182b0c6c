#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <sys/stat.h>

namespace zenttest {

// A FAT file system, as a handheld's card has, in an image file mounted
// through FUSE (Debian's dosfstools and fusefat) at a folder while this
// lives: names there are compared without regard to case and keep the case
// they were written in. mounted() is false where the tools or FUSE are
// missing; the test then skips.
class FatImage {
public:
    explicit FatImage(const QString &folder, int mebibytes = 16)
        : m_image(folder + QStringLiteral("/card.img")), m_mountPoint(folder + QStringLiteral("/card"))
    {
        const QStringList system{QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")};
        const QString mkfs = QStandardPaths::findExecutable(QStringLiteral("mkfs.vfat"), system);
        const QString fusefat = QStandardPaths::findExecutable(QStringLiteral("fusefat"));
        m_unmount = QStandardPaths::findExecutable(QStringLiteral("fusermount"));
        if (mkfs.isEmpty() || fusefat.isEmpty() || m_unmount.isEmpty() || !QDir().mkpath(m_mountPoint))
            return;
        QFile image(m_image);
        if (!image.open(QIODevice::WriteOnly) || !image.resize(qint64(mebibytes) * 1024 * 1024))
            return;
        image.close();
        if (!run(mkfs, {QStringLiteral("-F"), QStringLiteral("16"), m_image}))
            return;
        m_mounted = run(fusefat, {QStringLiteral("-o"), QStringLiteral("rw+"), m_image, m_mountPoint})
                    && deviceOf(m_mountPoint) != deviceOf(folder);
    }
    ~FatImage()
    {
        if (m_mounted)
            run(m_unmount, {QStringLiteral("-u"), m_mountPoint});
    }
    FatImage(const FatImage &) = delete;
    FatImage &operator=(const FatImage &) = delete;

    bool mounted() const { return m_mounted; }
    // The card's root folder.
    QString root() const { return m_mountPoint; }

private:
    // Runs a tool to its end, its words kept out of the test's output.
    static bool run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
               && process.exitCode() == 0;
    }
    static dev_t deviceOf(const QString &path)
    {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_dev : 0;
    }

    QString m_image;
    QString m_mountPoint;
    QString m_unmount;
    bool m_mounted = false;
};

} // namespace zenttest
