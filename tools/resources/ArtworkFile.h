#pragma once
// Writing the build-time generators' files: a file is replaced only when its bytes change, so
// that what is built from it is not built again for nothing. Failures end the generator with a
// message naming the file.
#include "platform/base/Types.h"

#include <filesystem>
#include <string>

namespace qvtools {

// Writes `bitmap` (a 32-bit DIB section with premultiplied alpha) as a PNG file with alpha.
void WritePngIfChanged(const std::filesystem::path& target, HBITMAP bitmap);
// Writes `bytes` as they stand.
void WriteFileIfChanged(const std::filesystem::path& target, const std::string& bytes);

}
