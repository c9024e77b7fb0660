/*
 * Writes each output to a ".tmp" file beside its target, then compares the two and either drops
 * the new file or renames it over the old one. An unchanged target thus keeps its modification
 * time, and a failed write leaves the old target as it was. Any failure to write or rename ends
 * the process with exit code 1.
 */
#include "ArtworkFile.h"

#include "platform/gdi/Png.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace qvtools {

namespace {

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "artwork: %s\n", message.c_str());
    std::exit(1);
}

std::vector<char> ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Puts the temporary file in place of `target` unless the two hold the same bytes.
void Replace(const std::filesystem::path& target, const std::filesystem::path& temporary)
{
    std::error_code failure;
    if (std::filesystem::exists(target, failure) && ReadAll(target) == ReadAll(temporary)) {
        std::filesystem::remove(temporary, failure);
        return;
    }
    // Reached when the target is absent or differs. The temporary file lies in the same folder, so
    // the rename stays within one directory and replaces an existing target.
    std::filesystem::rename(temporary, target, failure);
    if (failure)
        Fail("cannot write " + target.string() + ": " + failure.message());
}

}

void WritePngIfChanged(const std::filesystem::path& target, HBITMAP bitmap)
{
    const std::filesystem::path temporary = target.string() + ".tmp";
    std::string error;
    if (!platform::WritePng(bitmap, temporary, platform::PngAlpha::Keep, error))
        Fail(target.string() + ": " + error);
    Replace(target, temporary);
}

void WriteFileIfChanged(const std::filesystem::path& target, const std::string& bytes)
{
    const std::filesystem::path temporary = target.string() + ".tmp";
    {
        // The inner block closes the stream before Replace reads and renames the file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            Fail("cannot write " + temporary.string());
    }
    Replace(target, temporary);
}

}
