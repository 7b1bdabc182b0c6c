#pragma once

#include <QString>

#include <microhttpd.h>

// The HTTP library's entry points the phone server uses. The library is
// loaded the first time a server starts, not with the program: the program
// starts without a dozen libraries it may never need (the library and its
// TLS stack).
struct MicroHttpd {
    decltype(&MHD_start_daemon) start_daemon;
    decltype(&MHD_stop_daemon) stop_daemon;
    decltype(&MHD_get_connection_info) get_connection_info;
    decltype(&MHD_lookup_connection_value) lookup_connection_value;
    decltype(&MHD_create_response_from_buffer) create_response_from_buffer;
    decltype(&MHD_create_response_from_fd64) create_response_from_fd64;
    decltype(&MHD_add_response_header) add_response_header;
    decltype(&MHD_queue_response) queue_response;
    decltype(&MHD_destroy_response) destroy_response;

    // The loaded library, or null with *error saying why it cannot be used.
    // Loaded once; later calls give the same entry points.
    static const MicroHttpd *load(QString *error = nullptr);
};
