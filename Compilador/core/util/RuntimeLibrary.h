#pragma once

#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <optional>

// A system library opened when first needed instead of with the program,
// for libraries only some commands use: the program starts without them
// and the libraries they bring along. Packaging tools only see linked
// libraries, so each one opened here is named in ZENT_FIRST_USE_PACKAGES
// (cmake/Install.cmake).

// Resolves one entry point into its typed slot; false when it is missing.
template <typename Entry>
bool ResolveEntry(QLibrary &library, const char *name, Entry &entry)
{
    entry = reinterpret_cast<Entry>(library.resolve(name));
    return entry != nullptr;
}

// The table of entry points of the library named fileName (the name the
// linker records, so the entries match the header they are called by),
// filled by bind. Loaded once and kept for the run, since threads it starts
// must never outlive its code; a failure is tried again next time, in case
// the library was installed meanwhile. Null, with the loader's reason after
// `failure`, when the library or an entry point is missing.
template <typename Table>
const Table *LoadRuntimeLibrary(const QString &fileName, bool (*bind)(QLibrary &, Table &),
                                const QString &failure, QString *error)
{
    static QMutex mutex;
    static std::optional<Table> loaded;
    const QMutexLocker lock(&mutex);
    if (!loaded) {
        QLibrary library(fileName);
        Table table{};
        if (!library.load() || !bind(library, table)) {
            if (error)
                *error = failure + library.errorString();
            library.unload();
            return nullptr;
        }
        loaded = table;
    }
    return &*loaded;
}
