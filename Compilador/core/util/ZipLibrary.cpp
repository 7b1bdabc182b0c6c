#include "core/util/ZipLibrary.h"

#include "core/util/RuntimeLibrary.h"

namespace {

bool bind(QLibrary &library, ZipLibrary &entries)
{
    return ResolveEntry(library, "zip_open", entries.open) && ResolveEntry(library, "zip_close", entries.close)
           && ResolveEntry(library, "zip_discard", entries.discard)
           && ResolveEntry(library, "zip_get_error", entries.get_error)
           && ResolveEntry(library, "zip_error_init_with_code", entries.error_init_with_code)
           && ResolveEntry(library, "zip_error_code_zip", entries.error_code_zip)
           && ResolveEntry(library, "zip_error_code_system", entries.error_code_system)
           && ResolveEntry(library, "zip_error_system_type", entries.error_system_type)
           && ResolveEntry(library, "zip_error_fini", entries.error_fini)
           && ResolveEntry(library, "zip_get_num_entries", entries.get_num_entries)
           && ResolveEntry(library, "zip_get_name", entries.get_name)
           && ResolveEntry(library, "zip_stat_init", entries.stat_init)
           && ResolveEntry(library, "zip_stat_index", entries.stat_index)
           && ResolveEntry(library, "zip_fopen_index", entries.fopen_index)
           && ResolveEntry(library, "zip_fread", entries.fread)
           && ResolveEntry(library, "zip_fclose", entries.fclose)
           && ResolveEntry(library, "zip_file_get_error", entries.file_get_error)
           && ResolveEntry(library, "zip_source_buffer", entries.source_buffer)
           && ResolveEntry(library, "zip_source_file", entries.source_file)
           && ResolveEntry(library, "zip_source_free", entries.source_free)
           && ResolveEntry(library, "zip_file_add", entries.file_add)
           && ResolveEntry(library, "zip_set_file_compression", entries.set_file_compression)
           && ResolveEntry(library, "zip_register_progress_callback_with_state",
                           entries.register_progress_callback_with_state);
}

} // namespace

const ZipLibrary *ZipLibrary::load(QString *error)
{
    return LoadRuntimeLibrary<ZipLibrary>(QStringLiteral(ZENT_LIBZIP_FILE), bind,
                                          QStringLiteral("A biblioteca de arquivos compactados não pôde ser "
                                                         "carregada: "),
                                          error);
}
