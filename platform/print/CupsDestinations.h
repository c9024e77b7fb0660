#pragma once
// The scheduler's destinations through libcups. Internal to the print module; libcups's own
// headers stay in the source.
#include "platform/print/PrinterDescription.h"

#include <string>
#include <vector>

namespace platform {

// `server` is "host:port" or a socket path, empty for libcups's default. None when the scheduler
// does not answer within a few seconds.
std::vector<PrinterDescription> ReadCupsDestinations(const std::string& server);

// The port shown for a device URI: the URI without the user name and password it may carry
// ("smb://user:secret@host/queue" shows as "smb://host/queue").
std::wstring PortFromDeviceUri(std::wstring uri);

// The locale's paper (LC_PAPER): Letter where it is Letter, else A4; what a queue gets that
// reports no media. No margins.
PaperSize LocalePaper();

}
