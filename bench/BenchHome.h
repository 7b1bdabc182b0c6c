#pragma once

// Where a benchmark keeps settings and documents: a temporary home of its
// own (and of the programs it starts), never the user's. Offscreen unless a
// platform is named. Made before the application object.

#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

class BenchHome {
public:
    BenchHome()
    {
        qputenv("HOME", m_dir.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("ZENTSCREEN_REGISTRY", filePath(QStringLiteral("registry.reg")).toLocal8Bit());
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};
