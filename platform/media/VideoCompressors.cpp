// The two compressors of the compression manager: frames kept as they are, and Motion JPEG
// through libjpeg (complete baseline JPEGs, 4:2:0, the rows turned top-down).
#include "platform/media/VideoCompression.h"

// jpeglib.h uses FILE and size_t without declaring them.
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <vector>

namespace {

struct CompressorKind {
    DWORD handler;
    const wchar_t* name;
    const wchar_t* description;
    DWORD flags;
    bool jpeg;
};

constexpr CompressorKind kCompressors[] = {
    {mmioFOURCC('D', 'I', 'B', ' '), L"RGB", L"Uncompressed RGB (24 bits)", 0, false},
    {mmioFOURCC('M', 'J', 'P', 'G'), L"MJPEG", L"Motion JPEG", VIDCF_QUALITY, true},
};

// An open compressor; its handle is its address.
struct Compressor {
    const CompressorKind* kind;
    UINT mode;
    bool started = false;
    BITMAPINFOHEADER input{};
    int quality = 75;
    std::vector<unsigned char> frame;   // the last compressed frame, lent out until the next
};

Compressor* From(HIC handle)
{
    return reinterpret_cast<Compressor*>(handle);
}

const CompressorKind* KindOf(DWORD handler)
{
    for (const CompressorKind& kind : kCompressors)
        if (kind.handler == handler)
            return &kind;
    return nullptr;
}

void Fill(const CompressorKind& kind, ICINFO& info)
{
    info = ICINFO{};
    info.dwSize = sizeof(ICINFO);
    info.fccType = ICTYPE_VIDEO;
    info.fccHandler = kind.handler;
    info.dwFlags = kind.flags;
    info.dwVersion = 1;
    info.dwVersionICM = 0x0104;
    std::wcsncpy(info.szName, kind.name, std::size(info.szName) - 1);
    std::wcsncpy(info.szDescription, kind.description, std::size(info.szDescription) - 1);
}

bool Acceptable(const BITMAPINFO* input)
{
    if (input == nullptr)
        return false;
    const BITMAPINFOHEADER& h = input->bmiHeader;
    const LONG height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    return h.biSize >= sizeof(BITMAPINFOHEADER) && h.biBitCount == 24 && h.biCompression == BI_RGB && h.biWidth >= 1 &&
           h.biWidth <= 8192 && height >= 1 && height <= 8192;
}

std::size_t DibStride(LONG width)
{
    return (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
}

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

// A JPEG of the frame: a bottom-up DIB's rows are given to the library last row first.
bool CompressJpeg(const BITMAPINFOHEADER& header, const unsigned char* bits, int quality, std::vector<unsigned char>& out)
{
    jpeg_compress_struct compressor{};
    JpegErrors errors{};
    compressor.err = jpeg_std_error(&errors.manager);
    // libjpeg ends the process on an error unless its handler leaves by a jump; the frames
    // given here are checked, so an error means memory ran out, which loses this frame only.
    errors.manager.error_exit = [](j_common_ptr common) {
        std::longjmp(reinterpret_cast<JpegErrors*>(common->err)->escape, 1);
    };
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const LONG height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    const std::size_t stride = DibStride(header.biWidth);
    const bool topDown = header.biHeight < 0;
    if (setjmp(errors.escape) != 0) {
        jpeg_destroy_compress(&compressor);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&compressor);
    jpeg_mem_dest(&compressor, &buffer, &size);
    compressor.image_width = static_cast<JDIMENSION>(header.biWidth);
    compressor.image_height = static_cast<JDIMENSION>(height);
    compressor.input_components = 3;
    compressor.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, quality, TRUE);
    jpeg_start_compress(&compressor, TRUE);
    while (compressor.next_scanline < compressor.image_height) {
        const JDIMENSION line = compressor.next_scanline;
        const std::size_t stored = topDown ? line : static_cast<std::size_t>(height) - 1 - line;
        JSAMPROW row = const_cast<JSAMPROW>(bits + stored * stride);
        jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
    out.assign(buffer, buffer + size);
    std::free(buffer);
    return true;
}

}

BOOL ICInfo(DWORD type, DWORD index, ICINFO* info)
{
    if (info == nullptr || (type != ICTYPE_VIDEO && type != 0) || index >= std::size(kCompressors))
        return FALSE;
    Fill(kCompressors[index], *info);
    return TRUE;
}

HIC ICOpen(DWORD type, DWORD handler, UINT mode)
{
    const CompressorKind* kind = KindOf(handler);
    if (type != ICTYPE_VIDEO || kind == nullptr || (mode != ICMODE_COMPRESS && mode != ICMODE_QUERY))
        return nullptr;
    return reinterpret_cast<HIC>(new Compressor{kind, mode});
}

LRESULT ICClose(HIC compressor)
{
    if (compressor == nullptr)
        return ICERR_BADFORMAT;
    delete From(compressor);
    return ICERR_OK;
}

LRESULT ICGetInfo(HIC compressor, ICINFO* info, DWORD size)
{
    if (compressor == nullptr || info == nullptr)
        return 0;
    ICINFO full;
    Fill(*From(compressor)->kind, full);
    const DWORD copied = std::min<DWORD>(size, sizeof full);
    std::memcpy(info, &full, copied);
    return static_cast<LRESULT>(copied);
}

LRESULT ICCompressQuery(HIC compressor, const BITMAPINFO* input, const BITMAPINFO* output)
{
    if (compressor == nullptr || output != nullptr)
        return ICERR_UNSUPPORTED;
    return Acceptable(input) ? ICERR_OK : ICERR_BADFORMAT;
}

DWORD ICCompressGetFormatSize(HIC compressor, const BITMAPINFO* input)
{
    return compressor != nullptr && Acceptable(input) ? sizeof(BITMAPINFOHEADER) : 0;
}

LRESULT ICCompressGetFormat(HIC compressor, const BITMAPINFO* input, BITMAPINFO* output)
{
    if (compressor == nullptr || output == nullptr)
        return ICERR_UNSUPPORTED;
    if (!Acceptable(input))
        return ICERR_BADFORMAT;
    BITMAPINFOHEADER header = input->bmiHeader;
    header.biSize = sizeof header;
    const LONG height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    if (From(compressor)->kind->jpeg) {
        header.biCompression = mmioFOURCC('M', 'J', 'P', 'G');
        header.biHeight = height;
        // No JPEG of 8-bit samples grows past the samples themselves and its tables.
        header.biSizeImage = static_cast<DWORD>(static_cast<std::size_t>(header.biWidth) * height * 3 + 2048);
    } else {
        header.biSizeImage = static_cast<DWORD>(DibStride(header.biWidth) * static_cast<std::size_t>(height));
    }
    std::memcpy(&output->bmiHeader, &header, sizeof header);
    return ICERR_OK;
}

BOOL ICSeqCompressFrameStart(PCOMPVARS vars, const BITMAPINFO* input)
{
    if (vars == nullptr || (vars->dwFlags & ICMF_COMPVARS_VALID) == 0 || vars->hic == nullptr || !Acceptable(input))
        return FALSE;
    Compressor& compressor = *From(vars->hic);
    const LONG quality = vars->lQ == ICQUALITY_DEFAULT ? 7500 : std::clamp<LONG>(vars->lQ, 0, ICQUALITY_HIGH);
    compressor.quality = std::max(1, static_cast<int>(quality / 100));
    compressor.input = input->bmiHeader;
    compressor.started = true;
    return TRUE;
}

void* ICSeqCompressFrame(PCOMPVARS vars, UINT, void* bits, BOOL* key, LONG* size)
{
    if (vars == nullptr || vars->hic == nullptr || bits == nullptr)
        return nullptr;
    Compressor& compressor = *From(vars->hic);
    if (!compressor.started)
        return nullptr;
    const BITMAPINFOHEADER& header = compressor.input;
    const LONG height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    const auto* input = static_cast<const unsigned char*>(bits);
    if (compressor.kind->jpeg) {
        if (!CompressJpeg(header, input, compressor.quality, compressor.frame))
            return nullptr;
    } else {
        compressor.frame.assign(input, input + DibStride(header.biWidth) * static_cast<std::size_t>(height));
    }
    if (key != nullptr)
        *key = TRUE;
    if (size != nullptr)
        *size = static_cast<LONG>(compressor.frame.size());
    return compressor.frame.data();
}

void ICSeqCompressFrameEnd(PCOMPVARS vars)
{
    if (vars == nullptr || vars->hic == nullptr)
        return;
    Compressor& compressor = *From(vars->hic);
    compressor.started = false;
    compressor.frame.clear();
    compressor.frame.shrink_to_fit();
}
