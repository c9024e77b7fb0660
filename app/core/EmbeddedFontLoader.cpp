/*
 * Turns one compressed font record into fonts this process can use: the size is checked before
 * anything is allocated, then the stream is inflated in memory and handed to the system.
 */
#include "app/core/EmbeddedFontLoader.h"

#include "platform/gdi/MemoryFonts.h"

#include <zlib.h>

#include <limits>
#include <memory>
#include <new>

bool LoadEmbeddedFont(const EmbeddedFont& font)
{
    if (font.uncompressedSize == 0 || font.uncompressedSize > kMaximumEmbeddedFontSize ||
        font.compressed.size() > std::numeric_limits<uLong>::max())
        return false;
    const std::unique_ptr<Bytef[]> buffer(new (std::nothrow) Bytef[font.uncompressedSize]);
    if (!buffer)
        return false;
    // Holds the room in the buffer on entry and the bytes really written on return; a stream that
    // needs more room fails.
    uLongf length = font.uncompressedSize;
    if (uncompress(buffer.get(), &length, font.compressed.data(), static_cast<uLong>(font.compressed.size())) != Z_OK)
        return false;
    // The system keeps its own copy of the bytes, so the buffer goes when this returns.
    DWORD added = 0;
    const HANDLE fonts = AddFontMemResourceEx(buffer.get(), static_cast<DWORD>(length), nullptr, &added);
    return fonts != nullptr && added != 0;
}
