#pragma once

#include <QString>

#include <zip.h>

// The zip library's entry points the archives use, loaded the first time an
// archive is read or written rather than with the program (the library
// brings its compression and cryptography libraries along).
struct ZipLibrary {
    decltype(&zip_open) open;
    decltype(&zip_close) close;
    decltype(&zip_discard) discard;
    decltype(&zip_get_error) get_error;
    decltype(&zip_error_init_with_code) error_init_with_code;
    decltype(&zip_error_code_zip) error_code_zip;
    decltype(&zip_error_code_system) error_code_system;
    decltype(&zip_error_system_type) error_system_type;
    decltype(&zip_error_fini) error_fini;
    decltype(&zip_get_num_entries) get_num_entries;
    decltype(&zip_get_name) get_name;
    decltype(&zip_stat_init) stat_init;
    decltype(&zip_stat_index) stat_index;
    decltype(&zip_fopen_index) fopen_index;
    decltype(&zip_fread) fread;
    decltype(&zip_fclose) fclose;
    decltype(&zip_file_get_error) file_get_error;
    decltype(&zip_source_buffer) source_buffer;
    decltype(&zip_source_file) source_file;
    decltype(&zip_source_free) source_free;
    decltype(&zip_file_add) file_add;
    decltype(&zip_set_file_compression) set_file_compression;
    decltype(&zip_register_progress_callback_with_state) register_progress_callback_with_state;

    // The loaded library, or null with *error saying why it cannot be used.
    static const ZipLibrary *load(QString *error = nullptr);
};
