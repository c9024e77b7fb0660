/*
 * Turns 32-bit cursors into cursors of 1, 4, 8 or 24 bits per pixel and lets them stand in for one
 * module's numbered cursors. Installing fixes depth and module once, then hands a loader to the
 * platform; the loads it accepts go through a cache per depth, and a miss is converted. Conversion
 * folds the alpha into the AND mask first, then reduces the colours. A cursor that cannot be
 * converted is used as stored. All threads share the caches under one lock, and cached cursors are
 * never destroyed, so their handles stay valid.
 */
#include "app/core/ReducedCursors.h"

#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "settings/GeneralSwitchSettings.h"

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace {

// A colour's position is the pixel value in a 4-bit image, and CreatePaletteDib writes the colour
// table from the same array, so the two agree in any order.
constexpr std::array<PaletteColour, 16> kPalette16{{
    {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128}, {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
    {192, 192, 192}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
}};

constexpr std::array<PaletteColour, 256> MakePalette256()
{
    // The 13 named colours, 33 greys and 210 cube colours fill the 256 entries exactly. One colour
    // more would write past the end, which fails to compile because the table is built as a
    // constant.
    std::array<PaletteColour, 256> palette{};
    constexpr PaletteColour kNamed[] = {
        {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255}, {192, 192, 192},
        {240, 248, 255}, {250, 235, 215}, {127, 255, 212}, {0, 0, 255}, {138, 43, 226}, {165, 42, 42},
    };
    constexpr BYTE kGreys[] = {0,   4,   8,   12,  17,  22,  28,  34,  41,  51,  57,  66,  77,  85,  96,  102, 112,
                               128, 140, 148, 153, 164, 172, 182, 192, 204, 212, 218, 224, 236, 248, 251, 255};
    constexpr BYTE kLevels[] = {0, 51, 102, 153, 204, 255};
    std::size_t index = 0;
    for (const PaletteColour& colour : kNamed)
        palette[index++] = colour;
    for (const BYTE grey : kGreys)
        palette[index++] = {grey, grey, grey};
    // The cube starts at index 46 and gives 35 colours per red level, its greys being left out.
    // Red 153 therefore starts at 46 + 3 * 35 = 151, and entry 174, 23 further on, is red 153,
    // green 204, blue 0 before its blue is changed.
    for (const BYTE red : kLevels) {
        for (const BYTE green : kLevels) {
            for (const BYTE blue : kLevels) {
                if (red != green || green != blue)
                    palette[index++] = {red, green, blue};
            }
        }
    }
    // The table has always carried this one entry with a blue of 1; kept so that converted
    // cursors look as they always did.
    palette[174].blue = 1;
    return palette;
}

constexpr std::array<PaletteColour, 256> kPalette256 = MakePalette256();

// 32 means that no replacement is installed; InstallCursorReplacement relies on this start value
// to let only one call through.
std::atomic<int> g_cursorDepth{32};
std::atomic<HINSTANCE> g_ownModule{nullptr};

// What a converted cursor was made from; it lives until the process ends.
struct ReducedCursor {
    HCURSOR cursor = nullptr;
    HBITMAP mask = nullptr;
    HBITMAP colour = nullptr;
};

struct ReducedCursorCache {
    std::mutex lock;
    std::map<WORD, ReducedCursor> byDepth[4];
};

ReducedCursorCache& Cache()
{
    // Never deleted, so no destructor at process exit takes the lock or the maps away from a
    // thread that still loads a cursor.
    static auto* const cache = new ReducedCursorCache;
    return *cache;
}

// Also the test for a depth that can be converted: null for every other one, 32 included. The maps
// never move, so the pointer may be taken without the lock; reading or changing the map needs it.
std::map<WORD, ReducedCursor>* CacheOfDepth(int depth)
{
    switch (depth) {
    case 1:
        return &Cache().byDepth[0];
    case 4:
        return &Cache().byDepth[1];
    case 8:
        return &Cache().byDepth[2];
    case 24:
        return &Cache().byDepth[3];
    default:
        return nullptr;
    }
}

HCURSOR LoadAsStored(HINSTANCE module, WORD id)
{
    // LR_SHARED leaves the handle to the system: repeated loads do not pile up handles, and nobody
    // here may destroy it.
    return static_cast<HCURSOR>(LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

// The alpha of a 32-bit cursor goes with the conversion, and our cursors keep their shape in it
// alone (their AND mask may be all opaque). So a pixel less than half covered becomes a pixel of
// the mask (the screen shows through) with a black image, which leaves the screen as it is.
void MaskOutTransparentPixels(const BITMAP& mask, std::vector<BYTE>& maskBits, const BITMAP& colour,
                              std::vector<BYTE>& colourBits)
{
    // With every alpha byte zero the image carries no alpha and its AND mask already holds the
    // shape; going on would make the whole cursor transparent.
    bool hasAlpha = false;
    for (std::size_t i = 3; i < colourBits.size() && !hasAlpha; i += 4)
        hasAlpha = colourBits[i] != 0;
    if (!hasAlpha)
        return;
    for (LONG y = 0; y < colour.bmHeight && y < mask.bmHeight; ++y) {
        for (LONG x = 0; x < colour.bmWidth && x < mask.bmWidth; ++x) {
            BYTE* bgra = &colourBits[static_cast<std::size_t>(y) * static_cast<std::size_t>(colour.bmWidthBytes) +
                                     static_cast<std::size_t>(x) * 4];
            if (bgra[3] >= 128)
                continue;
            bgra[0] = bgra[1] = bgra[2] = 0;
            // The leftmost pixel is the top bit of its byte: x = 10 sets 0x20 in byte 1 of the
            // row.
            maskBits[static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.bmWidthBytes) +
                     static_cast<std::size_t>(x / 8)] |= static_cast<BYTE>(0x80 >> (x % 8));
        }
    }
}

// Converted cursors with the bitmaps they were made from.
bool Convert(HCURSOR loaded, int depth, ReducedCursor& made)
{
    ICONINFO parts{};
    if (loaded == nullptr || !GetIconInfo(loaded, &parts))
        return false;
    BITMAP mask{};
    BITMAP colour{};
    // GetIconInfo makes new bitmaps that belong to the caller, so every path after it has to
    // delete them.
    const auto dropParts = [&parts] {
        DeleteObject(parts.hbmMask);
        if (parts.hbmColor != nullptr)
            DeleteObject(parts.hbmColor);
    };
    // Only cursors with a 32-bit colour bitmap go on; one that is monochrome already has no colour
    // bitmap and is refused here.
    if (parts.hbmColor == nullptr || GetObjectW(parts.hbmMask, sizeof mask, &mask) != sizeof mask ||
        GetObjectW(parts.hbmColor, sizeof colour, &colour) != sizeof colour || colour.bmPlanes != 1 ||
        colour.bmBitsPixel != 32) {
        dropParts();
        return false;
    }
    std::vector<BYTE> maskBits(static_cast<std::size_t>(mask.bmWidthBytes) * static_cast<std::size_t>(mask.bmHeight));
    std::vector<BYTE> colourBits(static_cast<std::size_t>(colour.bmWidthBytes) * static_cast<std::size_t>(colour.bmHeight));
    const bool copied =
        GetBitmapBits(parts.hbmMask, static_cast<LONG>(maskBits.size()), maskBits.data()) == static_cast<LONG>(maskBits.size()) &&
        GetBitmapBits(parts.hbmColor, static_cast<LONG>(colourBits.size()), colourBits.data()) ==
            static_cast<LONG>(colourBits.size());
    dropParts();
    if (!copied)
        return false;

    // Must come before the colours are reduced: the pixels it blackens turn into black in the new
    // image as well, and black under a set mask bit leaves the screen unchanged.
    MaskOutTransparentPixels(mask, maskBits, colour, colourBits);
    const auto pixel = [&colour, &colourBits](LONG x, LONG y) {
        return &colourBits[static_cast<std::size_t>(y) * static_cast<std::size_t>(colour.bmWidthBytes) +
                           static_cast<std::size_t>(x) * 4];
    };
    HBITMAP newColour = nullptr;
    if (depth == 1) {
        // A monochrome cursor: the mask above, and below it the light pixels as the image.
        const std::size_t half = maskBits.size();
        // Without a colour bitmap, Windows reads the mask bitmap as two halves, AND above XOR. A
        // 32 x 32 mask of 4 bytes a row grows from 128 to 256 bytes, and its height is doubled
        // below to match.
        maskBits.resize(2 * half, 0);
        for (LONG y = 0; y < colour.bmHeight && y < mask.bmHeight; ++y) {
            for (LONG x = 0; x < colour.bmWidth && x < mask.bmWidth; ++x) {
                const BYTE* bgra = pixel(x, y);
                // Light means one channel above 160 or an average of at least 128: (0, 0, 170) and
                // (150, 150, 90) become white, (100, 100, 100) becomes black.
                if (bgra[0] > 160 || bgra[1] > 160 || bgra[2] > 160 || bgra[0] + bgra[1] + bgra[2] >= 384) {
                    maskBits[half + static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.bmWidthBytes) +
                             static_cast<std::size_t>(x / 8)] |= static_cast<BYTE>(0x80 >> (x % 8));
                }
            }
        }
        mask.bmHeight *= 2;
    } else {
        BITMAP target{};
        newColour = CreatePaletteDib(colour, depth, target);
        if (newColour == nullptr)
            return false;
        auto* rows = static_cast<BYTE*>(target.bmBits);
        for (LONG y = 0; y < colour.bmHeight; ++y) {
            BYTE* row = rows + static_cast<std::size_t>(y) * static_cast<std::size_t>(target.bmWidthBytes);
            for (LONG x = 0; x < colour.bmWidth; ++x) {
                const BYTE* bgra = pixel(x, y);
                if (depth == 24) {
                    // Both formats store blue, green, red in this order, so dropping the fourth
                    // byte is the whole conversion.
                    std::memcpy(row + static_cast<std::size_t>(x) * 3, bgra, 3);
                } else if (depth == 8) {
                    row[x] = static_cast<BYTE>(NearestPaletteIndex(kPalette256, bgra[2], bgra[1], bgra[0]));
                } else {
                    const auto index = static_cast<BYTE>(NearestPaletteIndex(kPalette16, bgra[2], bgra[1], bgra[0]));
                    // Two pixels share a byte, the even one in the high half: indices 9 and 3 give
                    // 0x93. The OR needs the rows zeroed, which CreatePaletteDib does.
                    row[x / 2] |= (x % 2 == 0) ? static_cast<BYTE>(index << 4) : index;
                }
            }
        }
    }
    mask.bmBits = maskBits.data();
    HBITMAP newMask = CreateBitmapIndirect(&mask);
    if (newMask == nullptr) {
        if (newColour != nullptr)
            DeleteObject(newColour);
        return false;
    }
    // The hotspot is carried over unchanged, since the size stays the same. CreateIconIndirect
    // copies the bitmaps, so both remain ours to delete.
    ICONINFO info{parts.fIcon, parts.xHotspot, parts.yHotspot, newMask, newColour};
    HCURSOR cursor = CreateIconIndirect(&info);
    if (cursor == nullptr) {
        DeleteObject(newMask);
        if (newColour != nullptr)
            DeleteObject(newColour);
        return false;
    }
    // Written only on success; after a failure `made` holds nothing to release.
    made = ReducedCursor{cursor, newMask, newColour};
    return true;
}

// For a cursor that was never handed out, such as the one that lost the race to the cache.
void Discard(const ReducedCursor& made)
{
    DestroyCursor(made.cursor);
    DeleteObject(made.mask);
    if (made.colour != nullptr)
        DeleteObject(made.colour);
}

// Stands in front of the ordinary cursor loader.
class ReducedCursorLoader final : public platform::CursorLoader {
public:
    HCURSOR Load(HINSTANCE module, LPCWSTR name) override
    {
        // Read once, so that the depth tested is also the depth converted to.
        const int depth = g_cursorDepth.load();
        if (depth == 32 || module == nullptr || module != g_ownModule.load() || !IS_INTRESOURCE(name))
            return nullptr;   // the ordinary loader answers
        return LoadReducedCursor(module, static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)), depth);
    }
};

}

std::span<const PaletteColour, 16> Palette16()
{
    return kPalette16;
}

std::span<const PaletteColour, 256> Palette256()
{
    return kPalette256;
}

// The squared distance is at most 3 * 255 * 255 = 195075, well within an int. Of equal distances
// the lowest index wins, so a colour listed twice is found at its first place; an empty palette
// gives 0.
int NearestPaletteIndex(std::span<const PaletteColour> palette, BYTE red, BYTE green, BYTE blue)
{
    int best = 0;
    int bestDistance = -1;
    for (std::size_t index = 0; index < palette.size(); ++index) {
        const int dr = palette[index].red - red;
        const int dg = palette[index].green - green;
        const int db = palette[index].blue - blue;
        const int distance = db * db + dg * dg + dr * dr;
        if (distance == 0)
            return static_cast<int>(index);
        if (bestDistance < 0 || distance < bestDistance) {
            best = static_cast<int>(index);
            bestDistance = distance;
        }
    }
    return best;
}

int CursorColorDepth()
{
    return g_cursorDepth.load();
}

// Accepts only 4, 8 and 24. `description` is filled on success alone, and its bmBits point into
// the bitmap, so they are valid until that is deleted.
HBITMAP CreatePaletteDib(const BITMAP& colourImage, int depth, BITMAP& description)
{
    if (depth != 4 && depth != 8 && depth != 24)
        return nullptr;
    BITMAPINFO256 info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = colourImage.bmWidth;
    // A negative height puts the top row first, the row order in which Convert walks the source
    // pixels.
    info.bmiHeader.biHeight = -colourImage.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(depth);
    info.bmiHeader.biCompression = BI_RGB;
    const std::span<const PaletteColour> palette =
        depth == 4 ? std::span<const PaletteColour>(kPalette16) : std::span<const PaletteColour>(kPalette256);
    if (depth != 24) {
        for (std::size_t index = 0; index < palette.size(); ++index)
            info.bmiColors[index] = RGBQUAD{palette[index].blue, palette[index].green, palette[index].red, 0};
    }
    HDC screen = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (screen != nullptr)
        DeleteDC(screen);
    if (bitmap == nullptr)
        return nullptr;
    // Rows are padded to whole 32-bit units: 33 pixels at 4 bits are 132 bits, which take 5 units
    // or 20 bytes.
    const LONG stride = ((depth * colourImage.bmWidth + 31) / 32) * 4;
    std::memset(bits, 0, static_cast<std::size_t>(stride) * static_cast<std::size_t>(colourImage.bmHeight));
    description = colourImage;
    description.bmBitsPixel = static_cast<WORD>(depth);
    description.bmWidthBytes = stride;
    description.bmBits = bits;
    return bitmap;
}

HCURSOR ConvertCursor(HCURSOR loaded, int depth)
{
    ReducedCursor made;
    // The depth is checked first because Convert itself does not refuse an unsupported one before
    // reading the cursor.
    if (CacheOfDepth(depth) == nullptr || !Convert(loaded, depth, made))
        return nullptr;
    // The caller owns the cursor alone: the bitmaps it was made from are not kept.
    DeleteObject(made.mask);
    if (made.colour != nullptr)
        DeleteObject(made.colour);
    return made.cursor;
}

// The cache key is the id alone, so callers must stay with one module, as the installed loader
// does. A failed conversion is not cached and is tried again at the next load.
HCURSOR LoadReducedCursor(HINSTANCE module, WORD id, int depth)
{
    const HCURSOR loaded = LoadAsStored(module, id);
    std::map<WORD, ReducedCursor>* cache = CacheOfDepth(depth);
    if (cache == nullptr)
        return loaded;
    {
        std::lock_guard guard(Cache().lock);
        if (const auto found = cache->find(id); found != cache->end())
            return found->second.cursor;
    }
    // Converted outside the lock: two threads may convert the same cursor, and the second to
    // insert discards its own.
    ReducedCursor made;
    if (!Convert(loaded, depth, made))
        return loaded;
    std::lock_guard guard(Cache().lock);
    // try_emplace leaves an existing entry alone, so both threads return the same handle, the one
    // inserted first.
    const auto [entry, inserted] = cache->try_emplace(id, made);
    if (!inserted)
        Discard(made);
    return entry->second.cursor;
}

void InstallCursorReplacement(int depth, HINSTANCE ownModule)
{
    if (depth == 32 || CacheOfDepth(depth) == nullptr)
        return;
    int expected = 32;
    // Only the first successful installation counts; later calls change neither depth nor module.
    if (!g_cursorDepth.compare_exchange_strong(expected, depth))
        return;
    g_ownModule.store(ownModule != nullptr ? ownModule : AfxGetInstanceHandle());
    static ReducedCursorLoader loader;
    // Comes last, so the loader is not reachable before its depth and module are set.
    platform::SetCursorLoader(&loader);
}

void InstallCursorReplacementFromSettings(HINSTANCE ownModule)
{
    const int depth = Settings::GetCursorBPP();
    if (depth != 32)
        InstallCursorReplacement(depth, ownModule);
}
