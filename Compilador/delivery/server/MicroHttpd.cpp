#include "delivery/server/MicroHttpd.h"

#include "core/util/RuntimeLibrary.h"

namespace {

bool bind(QLibrary &library, MicroHttpd &entries)
{
    return ResolveEntry(library, "MHD_start_daemon", entries.start_daemon)
           && ResolveEntry(library, "MHD_stop_daemon", entries.stop_daemon)
           && ResolveEntry(library, "MHD_get_connection_info", entries.get_connection_info)
           && ResolveEntry(library, "MHD_lookup_connection_value", entries.lookup_connection_value)
           && ResolveEntry(library, "MHD_create_response_from_buffer", entries.create_response_from_buffer)
           && ResolveEntry(library, "MHD_create_response_from_fd64", entries.create_response_from_fd64)
           && ResolveEntry(library, "MHD_add_response_header", entries.add_response_header)
           && ResolveEntry(library, "MHD_queue_response", entries.queue_response)
           && ResolveEntry(library, "MHD_destroy_response", entries.destroy_response);
}

} // namespace

const MicroHttpd *MicroHttpd::load(QString *error)
{
    return LoadRuntimeLibrary<MicroHttpd>(QStringLiteral(ZENT_MICROHTTPD_FILE), bind,
                                          QStringLiteral("A biblioteca do servidor HTTP não pôde ser carregada: "),
                                          error);
}
