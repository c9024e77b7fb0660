#pragma once
// Handing a finished PDF to a queue of the scheduler through libcups. Internal to the print
// module; libcups's own headers stay in the source.
#include "platform/print/PrinterDescription.h"

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Creates a job on `queue` of `server` ("host:port" or a socket path, empty for libcups's
// default) titled `title` (UTF-8) with `options`, and streams the file to it as one PDF
// document. False, with the scheduler's reason in `error`, when any step fails.
[[nodiscard]] bool SubmitPdf(const std::string& server, const std::string& queue, const std::string& title,
                             const std::vector<IppOption>& options, const std::filesystem::path& file,
                             std::string& error);

}
