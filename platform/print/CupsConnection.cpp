/*
 * Opens a libcups connection to the chosen scheduler and limits how long its requests wait.
 */
#include "platform/print/CupsConnection.h"

namespace platform {

CupsConnection ConnectToScheduler(const std::string& server, int connectMilliseconds, double requestSeconds)
{
    // Must precede httpConnect2, whose cupsServer() argument reads this name.
    cupsSetServer(server.empty() ? nullptr : server.c_str());
    CupsConnection http(
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, connectMilliseconds, nullptr));
    if (http)
        httpSetTimeout(http.get(), requestSeconds, nullptr, nullptr);
    return http;
}

}
