#include "delivery/server/MicroHttpd.h"

#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

template <typename Entry>
bool resolve(QLibrary &library, const char *name, Entry &entry)
{
    entry = reinterpret_cast<Entry>(library.resolve(name));
    return entry != nullptr;
}

std::optional<MicroHttpd> loadEntries(QString *error)
{
    // The library named as the build found it, so the entry points match
    // the header they were compiled against.
    QLibrary library(QStringLiteral(ZENT_MICROHTTPD_FILE));
    if (!library.load()) {
        *error = library.errorString();
        return std::nullopt;
    }
    MicroHttpd entries{};
    const bool complete = resolve(library, "MHD_start_daemon", entries.start_daemon)
                          && resolve(library, "MHD_stop_daemon", entries.stop_daemon)
                          && resolve(library, "MHD_get_connection_info", entries.get_connection_info)
                          && resolve(library, "MHD_lookup_connection_value", entries.lookup_connection_value)
                          && resolve(library, "MHD_create_response_from_buffer", entries.create_response_from_buffer)
                          && resolve(library, "MHD_create_response_from_fd64", entries.create_response_from_fd64)
                          && resolve(library, "MHD_add_response_header", entries.add_response_header)
                          && resolve(library, "MHD_queue_response", entries.queue_response)
                          && resolve(library, "MHD_destroy_response", entries.destroy_response);
    if (!complete) {
        *error = library.errorString();
        library.unload();
        return std::nullopt;
    }
    // Kept loaded for the rest of the run: servers come and go, their
    // threads must never outlive the code they run.
    return entries;
}

} // namespace

const MicroHttpd *MicroHttpd::load(QString *error)
{
    // Loaded at most once per run; a failure is tried again next time, in
    // case the library was installed meanwhile.
    static QMutex mutex;
    static std::optional<MicroHttpd> loaded;
    const QMutexLocker lock(&mutex);
    if (!loaded) {
        QString why;
        loaded = loadEntries(&why);
        if (!loaded) {
            if (error)
                *error = u"A biblioteca do servidor HTTP não pôde ser carregada: %1"_s.arg(why);
            return nullptr;
        }
    }
    return &*loaded;
}
