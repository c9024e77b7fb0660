#pragma once
// A connection to the scheduler and the libcups objects read over it, owned. Internal to the
// print module's libcups sources, which include libcups's headers anyway.
#include <cups/cups.h>

#include <memory>
#include <string>

namespace platform {

struct CupsConnectionClose {
    void operator()(http_t* http) const noexcept { httpClose(http); }
};
struct CupsDestInfoFree {
    void operator()(cups_dinfo_t* info) const noexcept { cupsFreeDestInfo(info); }
};
using CupsConnection = std::unique_ptr<http_t, CupsConnectionClose>;
using CupsDestInfo = std::unique_ptr<cups_dinfo_t, CupsDestInfoFree>;

// Connects to `server` ("host:port" or a socket path, empty for libcups's default), giving up
// after `connectMilliseconds`; each request then waits at most `requestSeconds`. Null when the
// scheduler does not answer (cupsLastErrorString says why). The thread's server becomes
// `server` too: libcups decides whether a destination is the connection's own by it, so both
// must name the same scheduler.
CupsConnection ConnectToScheduler(const std::string& server, int connectMilliseconds, double requestSeconds);

}
