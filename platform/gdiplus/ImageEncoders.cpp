#include "platform/base/Utf8.h"
#include "platform/gdi/Png.h"
#include "platform/gdiplus/BitmapObject.h"

#include <cstring>
#include <cwchar>
#include <string>

using Gdiplus::Status;
using platform::gdiplus::IsStarted;

namespace {

// The one encoder: its class id, and the strings its description points at.
constexpr CLSID kPngEncoder = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
constexpr const WCHAR* kCodecName = L"Built-in PNG Codec";
constexpr const WCHAR* kFormatDescription = L"PNG";
constexpr const WCHAR* kFilenameExtension = L"*.PNG";
constexpr const WCHAR* kMimeType = L"image/png";

constexpr const WCHAR* kStrings[] = {kCodecName, kFormatDescription, kFilenameExtension, kMimeType};

// The bytes of the description and its strings, each with its terminating zero.
UINT ListSize()
{
    std::size_t size = sizeof(Gdiplus::ImageCodecInfo);
    for (const WCHAR* text : kStrings)
        size += (std::wcslen(text) + 1) * sizeof(WCHAR);
    return static_cast<UINT>(size);
}

}

GpStatus GdipGetImageEncodersSize(UINT* count, UINT* size)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    if (count == nullptr || size == nullptr)
        return Gdiplus::InvalidParameter;
    *count = 1;
    *size = ListSize();
    return Gdiplus::Ok;
}

GpStatus GdipGetImageEncoders(UINT count, UINT size, Gdiplus::ImageCodecInfo* encoders)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    if (encoders == nullptr || count != 1 || size != ListSize())
        return Gdiplus::InvalidParameter;
    // The strings go after the array, in the caller's buffer, so that the list lives as long
    // as the buffer does.
    auto* text = reinterpret_cast<WCHAR*>(encoders + 1);
    const auto store = [&text](const WCHAR* from) {
        const std::size_t length = std::wcslen(from) + 1;
        std::memcpy(text, from, length * sizeof(WCHAR));
        const WCHAR* stored = text;
        text += length;
        return stored;
    };
    Gdiplus::ImageCodecInfo& png = encoders[0];
    png = Gdiplus::ImageCodecInfo{};
    png.Clsid = kPngEncoder;
    png.FormatID = Gdiplus::ImageFormatPNG;
    png.CodecName = store(kCodecName);
    png.DllName = nullptr;
    png.FormatDescription = store(kFormatDescription);
    png.FilenameExtension = store(kFilenameExtension);
    png.MimeType = store(kMimeType);
    png.Flags =
        Gdiplus::ImageCodecFlagsEncoder | Gdiplus::ImageCodecFlagsSupportBitmap | Gdiplus::ImageCodecFlagsBuiltin;
    png.Version = 1;
    return Gdiplus::Ok;
}

GpStatus GdipSaveImageToFile(GpImage* image, const WCHAR* file, const CLSID* encoder,
                             const Gdiplus::EncoderParameters* parameters)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    if (file == nullptr || encoder == nullptr || !(*encoder == kPngEncoder) ||
        (parameters != nullptr && parameters->Count != 0))
        return Gdiplus::InvalidParameter;
    return platform::gdiplus::WithMarked<platform::gdiplus::ImageObject>(
        image, [&](platform::gdiplus::ImageObject& found) {
            // Only opaque bitmaps are written: an 8-bit RGB picture cannot carry alpha, and no
            // metafile is rasterised here.
            if (found.Kind() != platform::gdiplus::ObjectKind::Bitmap ||
                !static_cast<platform::gdiplus::BitmapObject&>(found).IsOpaque())
                return Gdiplus::NotImplemented;
            const std::filesystem::path path(platform::WideToUtf8(file));
            std::string error;
            // The writer removes a file it could not finish.
            if (!platform::WritePng(static_cast<platform::gdiplus::BitmapObject&>(found).Pixels(), path,
                                    platform::PngAlpha::Opaque, error))
                return Gdiplus::Win32Error;
            return Gdiplus::Ok;
        });
}
