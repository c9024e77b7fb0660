#pragma once
// The kernel's "key: value kB" reports under /proc (the process status, the machine's memory),
// read whole and looked up by key.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The whole text of the report at `path`, read at once so that its figures belong together;
// nothing when it cannot be opened or read.
[[nodiscard]] std::optional<std::string> ReadProcReport(const char* path);

// The figure in bytes of the line that starts with `key` (such as "VmRSS:"), whose value the
// kernel gives in kB. Nothing when no line starts with the key or that line holds no number.
std::optional<std::uint64_t> ProcReportBytes(std::string_view report, std::string_view key);
}
