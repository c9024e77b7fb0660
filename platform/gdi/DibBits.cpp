// Reading a bitmap's pixels as device-independent bits, and drawing such bits at their size.
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"

#include "platform/base/LastError.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/PixelBlock.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

bool IsDibDepth(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Bytes in one scan line, rounded up to a multiple of four as DIBs require: 10 pixels of 24 bits
// are 240 bits, (240 + 31) / 32 = 8 words, so 32 bytes. The arithmetic is done in size_t so that a
// wide bitmap does not overflow int.
std::size_t DibStride(int width, int bits)
{
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
}

RGBQUAD Quad(BYTE red, BYTE green, BYTE blue)
{
    return RGBQUAD{blue, green, red, 0};
}

// The colour table of a 1-, 4- or 8-bit DIB read from a bitmap of another depth: black and
// white; the sixteen colours of the basic palette; a 6 x 6 x 6 colour cube and 40 greys.
std::vector<RGBQUAD> FixedTable(int bits)
{
    std::vector<RGBQUAD> table;
    if (bits == 1) {
        table = {Quad(0, 0, 0), Quad(255, 255, 255)};
    } else if (bits == 4) {
        table = {Quad(0, 0, 0),       Quad(128, 0, 0),   Quad(0, 128, 0),   Quad(128, 128, 0),
                 Quad(0, 0, 128),     Quad(128, 0, 128), Quad(0, 128, 128), Quad(128, 128, 128),
                 Quad(192, 192, 192), Quad(255, 0, 0),   Quad(0, 255, 0),   Quad(255, 255, 0),
                 Quad(0, 0, 255),     Quad(255, 0, 255), Quad(0, 255, 255), Quad(255, 255, 255)};
    } else {
        // The steps of 51 run from 0 to 255, and a cube colour sits at r * 36 + g * 6 + b. The 216
        // cube entries and 40 greys fill exactly the 256 that an 8-bit index can reach.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    table.push_back(Quad(static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51), static_cast<BYTE>(b * 51)));
        for (int i = 0; i < 40; ++i) {
            // Adding 20, about half of 39, rounds to the nearest level: i = 1 gives 275 / 39 = 7,
            // and i = 39 gives 9965 / 39 = 255.
            const auto grey = static_cast<BYTE>((i * 255 + 20) / 39);
            table.push_back(Quad(grey, grey, grey));
        }
    }
    return table;
}

// Finds the entry with the least squared distance in red, green and blue. An exact match ends the
// search, and of equally near entries the first wins. In the black and white table, grey 128 is
// 49152 from black and 48387 from white, so it becomes white.
BYTE NearestEntry(const std::vector<RGBQUAD>& table, std::uint32_t pixel)
{
    const int red = static_cast<int>((pixel >> 16) & 0xFF);
    const int green = static_cast<int>((pixel >> 8) & 0xFF);
    const int blue = static_cast<int>(pixel & 0xFF);
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < table.size() && bestDistance > 0; ++i) {
        const int dr = red - table[i].rgbRed;
        const int dg = green - table[i].rgbGreen;
        const int db = blue - table[i].rgbBlue;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return static_cast<BYTE>(best);
}

// Replaces only the bits of pixel x and keeps its neighbours in the same byte. The leftmost pixel
// takes the highest bits: at 4 bits, x = 3 is the low half of byte 1; at 1 bit, x = 10 is bit 5 of
// byte 1.
void PutIndex(BYTE* row, int x, int bits, BYTE index)
{
    if (bits == 8) {
        row[x] = index;
    } else if (bits == 4) {
        const int shift = (x % 2 == 0) ? 4 : 0;
        row[x / 2] = static_cast<BYTE>((row[x / 2] & ~(0x0F << shift)) | ((index & 0x0F) << shift));
    } else {
        const int shift = 7 - x % 8;
        row[x / 8] = static_cast<BYTE>((row[x / 8] & ~(1 << shift)) | ((index & 1) << shift));
    }
}

void PutColour(BYTE* row, int x, int bits, std::uint32_t pixel)
{
    const auto red = static_cast<BYTE>(pixel >> 16);
    const auto green = static_cast<BYTE>(pixel >> 8);
    const auto blue = static_cast<BYTE>(pixel);
    if (bits == 32) {
        BYTE* out = row + static_cast<std::size_t>(x) * 4;
        out[0] = blue;
        out[1] = green;
        out[2] = red;
        out[3] = 0;
    } else if (bits == 24) {
        BYTE* out = row + static_cast<std::size_t>(x) * 3;
        out[0] = blue;
        out[1] = green;
        out[2] = red;
    } else {
        // 5 bits a channel, red highest.
        const auto value = static_cast<std::uint16_t>(((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3));
        // Copied bytewise, so the caller's buffer need not be aligned for 16-bit access. Red 255,
        // green 128, blue 0 packs to 31 << 10 | 16 << 5 = 0x7E00, with the top bit clear.
        std::memcpy(row + static_cast<std::size_t>(x) * 2, &value, 2);
    }
}

}

// Works in three ways: a null buffer with depth 0 describes the bitmap, a null buffer with a depth
// fills in the colour table and image size, and a buffer also receives the pixels. `dc` only has
// to be valid; its colours and selections play no part.
int GetDIBits(HDC dc, HBITMAP handle, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage)
{
    if (!platform::LookUpDeviceContext(dc))
        return 0;
    const auto bitmap = platform::LookUpGdiObjectOf<platform::Bitmap>(handle);
    if (!bitmap)
        return 0;
    if (info == nullptr || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) || usage != DIB_RGB_COLORS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    BITMAPINFOHEADER& header = info->bmiHeader;
    const int width = bitmap->Width();
    const int height = bitmap->Height();
    const int sourceBits = bitmap->BitsPerPixel();
    if (bits == nullptr && header.biBitCount == 0) {
        // The header alone, as the bitmap is: bottom-up, in its own depth, with no colour table.
        header.biWidth = width;
        header.biHeight = height;
        header.biPlanes = 1;
        header.biBitCount = static_cast<WORD>(sourceBits);
        header.biCompression = BI_RGB;
        header.biSizeImage = static_cast<DWORD>(DibStride(width, sourceBits) * static_cast<std::size_t>(height));
        header.biClrUsed = 0;
        header.biClrImportant = 0;
        return 1;
    }
    const int outBits = header.biBitCount;
    // Nothing is scaled here, so the size must match the bitmap's. Only the sign of biHeight is
    // the caller's choice, and it sets the row order.
    if (!IsDibDepth(outBits) || header.biCompression != BI_RGB || header.biWidth != width ||
        (header.biHeight != height && header.biHeight != -height)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // At equal indexed depth the stored indices are copied with the bitmap's own table, so nothing
    // is lost to colour matching.
    const bool sameIndices = outBits <= 8 && outBits == sourceBits;
    std::vector<RGBQUAD> table;
    if (outBits <= 8) {
        table = sameIndices ? bitmap->Colors() : FixedTable(outBits);
        // The table is padded with black to its full length, so the caller must leave room for 2,
        // 16 or 256 entries after the header, whatever biClrUsed says.
        table.resize(std::size_t{1} << outBits, RGBQUAD{0, 0, 0, 0});
        std::memcpy(info->bmiColors, table.data(), table.size() * sizeof(RGBQUAD));
    }
    const std::size_t stride = DibStride(width, outBits);
    // The size of the whole image, even when fewer lines are asked for.
    header.biSizeImage = static_cast<DWORD>(stride * static_cast<std::size_t>(height));
    if (bits == nullptr)
        return height;
    if (start >= static_cast<UINT>(height) || lines == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // `start` is already known to be below the height, so the unsigned subtraction cannot wrap.
    // With height 10, start 8 and 5 lines wanted, 2 are delivered.
    const int count = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(height) - start));
    const bool topDown = header.biHeight < 0;
    bitmap->Load(RECT{0, 0, width, height});
    auto* out = static_cast<BYTE*>(bits);
    for (int scan = 0; scan < count; ++scan) {
        // Scan lines count from the bottom of a bottom-up DIB, from the top of a top-down one.
        const int line = static_cast<int>(start) + scan;
        const int y = topDown ? line : height - 1 - line;
        BYTE* row = out + static_cast<std::size_t>(scan) * stride;
        // Clears the padding and the unused bits of the last byte, which the writers below do not
        // touch.
        std::memset(row, 0, stride);
        if (sameIndices) {
            // Only the bytes that hold pixels are copied: 10 pixels of 1 bit take 2 bytes, though
            // the DIB's row is 4 long.
            std::memcpy(row, bitmap->Row(y), (static_cast<std::size_t>(width) * static_cast<std::size_t>(outBits) + 7) / 8);
            continue;
        }
        const std::uint32_t* pixels = platform::SurfaceRow(bitmap->SurfacePixels(), bitmap->SurfaceStride(), y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = pixels[x] & 0x00FFFFFFu;
            if (outBits <= 8)
                PutIndex(row, x, outBits, NearestEntry(table, pixel));
            else
                PutColour(row, x, outBits, pixel);
        }
    }
    return count;
}

// Draws one band of a DIB: `bits` holds only the lines from startScan on, while ySource and
// `height` refer to the whole image. The part of the rectangle inside the band goes to
// StretchDIBits at equal source and target size, so bands sent in separate calls join up.
int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSource, int ySource,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    if (!platform::LookUpDeviceContext(dc))
        return 0;
    if (bits == nullptr || info == nullptr || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) ||
        width > static_cast<DWORD>(std::numeric_limits<int>::max()) ||
        height > static_cast<DWORD>(std::numeric_limits<int>::max())) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const BITMAPINFOHEADER& header = info->bmiHeader;
    // Widened before negating, as the lowest int has no positive counterpart in int.
    const long long fullHeight = header.biHeight < 0 ? -static_cast<long long>(header.biHeight) : header.biHeight;
    if (fullHeight == 0 || startScan >= fullHeight || scanLines == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const int lines = static_cast<int>(std::min<long long>(scanLines, fullHeight - startScan));
    const bool topDown = header.biHeight < 0;
    // The buffer holds `lines` scan lines from `startScan` on: the source rectangle, counted in
    // the whole DIB from its first scan line, is moved into the buffer and cut to it.
    const long long first = static_cast<long long>(ySource) - startScan;
    const long long top = std::max<long long>(first, 0);
    const long long bottom = std::min<long long>(first + static_cast<long long>(height), lines);
    // A band that misses the rectangle still counts as handled, so it is not reported as a
    // failure.
    if (bottom <= top || width == 0)
        return lines;
    // A copy of the header (and its colour table) describing only the buffer's scan lines.
    const std::size_t tableSize = header.biBitCount <= 8
        ? (header.biClrUsed != 0 ? header.biClrUsed : (std::size_t{1} << header.biBitCount)) * sizeof(RGBQUAD)
        : 0;
    // Room for at least one colour, because BITMAPINFO itself ends in one and the buffer is viewed
    // as that type.
    std::vector<unsigned char> partial(sizeof(BITMAPINFOHEADER) + std::max<std::size_t>(tableSize, sizeof(RGBQUAD)));
    std::memcpy(partial.data(), info, sizeof(BITMAPINFOHEADER) + tableSize);
    auto* view = reinterpret_cast<BITMAPINFO*>(partial.data());
    // The sign is kept, since it carries the row order.
    view->bmiHeader.biHeight = topDown ? -lines : lines;
    view->bmiHeader.biSizeImage = 0;
    // Scan line s of the source lies `top - first` rows below the rectangle's first one; on the
    // device, rows run down from yDest whatever the DIB's order.
    const int skipped = static_cast<int>(top - first);
    const int rows = static_cast<int>(bottom - top);
    // In the example above 2 lines are skipped and 3 drawn. Top-down, they start at yDest + 2;
    // bottom-up, the skipped lines belong at the bottom, so they start at yDest + 5 - 2 - 3 =
    // yDest.
    const int destY = topDown ? yDest + skipped : yDest + static_cast<int>(height) - skipped - rows;
    const int drawn = StretchDIBits(dc, xDest, destY, static_cast<int>(width), rows, xSource, static_cast<int>(top),
                                    static_cast<int>(width), rows, bits, view, usage, SRCCOPY);
    // Success answers the scan lines taken from the buffer, not the rows drawn, which may be
    // fewer.
    return drawn == 0 ? 0 : lines;
}
