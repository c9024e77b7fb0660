#pragma once
// The image types of the anti-aliased drawing layer, with the platform's names, numbers and
// layouts: pixel formats, the image encoder description, encoder parameters, the colour map of
// image attributes and the metafile header.
#include "platform/base/Guid.h"
#include "platform/base/Types.h"
#include "platform/gdiplus/GdiplusTypes.h"

namespace Gdiplus {

// The format bits say the bits per pixel (bits 8-15), whether there is alpha and whether it is
// premultiplied; only the straight-alpha 32-bit format is made here.
using PixelFormat = INT;
inline constexpr PixelFormat PixelFormat24bppRGB = 0x00021808;
inline constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;
inline constexpr PixelFormat PixelFormat32bppPARGB = 0x000E200B;

// The file format an encoder writes.
inline constexpr GUID ImageFormatPNG = {0xB96B3CAF, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

enum ImageCodecFlags {
    ImageCodecFlagsEncoder = 0x00000001,
    ImageCodecFlagsDecoder = 0x00000002,
    ImageCodecFlagsSupportBitmap = 0x00000004,
    ImageCodecFlagsSupportVector = 0x00000008,
    ImageCodecFlagsSeekableEncode = 0x00000010,
    ImageCodecFlagsBlockingDecode = 0x00000020,
    ImageCodecFlagsBuiltin = 0x00010000,
    ImageCodecFlagsSystem = 0x00020000,
    ImageCodecFlagsUser = 0x00040000,
};

// One installed codec. The strings and signatures point into the buffer the list was copied
// into, after the array.
struct ImageCodecInfo {
    CLSID Clsid;
    GUID FormatID;
    const WCHAR* CodecName;
    const WCHAR* DllName;
    const WCHAR* FormatDescription;
    const WCHAR* FilenameExtension;
    const WCHAR* MimeType;
    DWORD Flags;
    DWORD Version;
    DWORD SigCount;
    DWORD SigSize;
    const BYTE* SigPattern;
    const BYTE* SigMask;
};

struct EncoderParameter {
    GUID Guid;
    ULONG NumberOfValues;
    ULONG Type;
    void* Value;
};

// Count parameters follow, the array running on past the one entry declared.
struct EncoderParameters {
    UINT Count;
    EncoderParameter Parameter[1];
};

enum ColorAdjustType {
    ColorAdjustTypeDefault = 0,
    ColorAdjustTypeBitmap = 1,
    ColorAdjustTypeBrush = 2,
    ColorAdjustTypePen = 3,
    ColorAdjustTypeText = 4,
    ColorAdjustTypeCount = 5,
    ColorAdjustTypeAny = 6,
};

// One entry of a remap table: pixels and colours of exactly oldColor become newColor.
struct ColorMap {
    Color oldColor;
    Color newColor;
};

enum MetafileType {
    MetafileTypeInvalid = 0,
    MetafileTypeWmf = 1,
    MetafileTypeWmfPlaceable = 2,
    MetafileTypeEmf = 3,
    MetafileTypeEmfPlusOnly = 4,
    MetafileTypeEmfPlusDual = 5,
};

enum EmfType {
    EmfTypeEmfOnly = MetafileTypeEmf,
    EmfTypeEmfPlusOnly = MetafileTypeEmfPlusOnly,
    EmfTypeEmfPlusDual = MetafileTypeEmfPlusDual,
};

// What a metafile says of itself: X, Y, Width and Height are its bounds in its own logical
// units.
struct MetafileHeader {
    MetafileType Type = MetafileTypeInvalid;
    UINT Size = 0;
    UINT Version = 0;
    UINT EmfPlusFlags = 0;
    REAL DpiX = 0;
    REAL DpiY = 0;
    INT X = 0;
    INT Y = 0;
    INT Width = 0;
    INT Height = 0;
    INT EmfPlusHeaderSize = 0;
    INT LogicalDpiX = 0;
    INT LogicalDpiY = 0;

    void GetBounds(Rect* rect) const
    {
        rect->X = X;
        rect->Y = Y;
        rect->Width = Width;
        rect->Height = Height;
    }
};

// Asked now and then during a long drawing whether to stop; no drawing here calls it.
using DrawImageAbort = BOOL (*)(void* data);

}
