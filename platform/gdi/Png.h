#pragma once
// PNG pictures in and out of DIB sections, for the resources' pictures and the headless host's
// screenshots.
#include "platform/base/Types.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

// A 32-bit top-down DIB section holding the picture with premultiplied alpha (BGRA in memory).
// Null, with `error` saying why, for a file that cannot be read, a damaged or truncated picture,
// or sides a surface cannot hold; nothing is left behind.
HBITMAP ReadPng(const std::filesystem::path& file, std::string& error);
HBITMAP ReadPng(const void* bytes, std::size_t size, std::string& error);

enum class PngAlpha {
    Keep,     // the top byte is premultiplied alpha, written as the picture's alpha
    Opaque,   // the top byte is ignored: drawing leaves it undefined, as in back buffers
};

// Writes a bitmap (any format; 32-bit ones as `alpha` says) as a PNG file. False, with `error`
// saying why, for a bad handle or a file that cannot be written.
bool WritePng(HBITMAP bitmap, const std::filesystem::path& file, PngAlpha alpha, std::string& error);

}
