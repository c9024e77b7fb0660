#pragma once
// The video compression manager: the installed compressors (uncompressed RGB and Motion JPEG),
// queried, opened and driven frame by frame, with the platform's names, numbers and layouts.
#include "platform/base/BitmapInfo.h"
#include "platform/base/Types.h"
#include "platform/media/VideoForWindows.h"

struct HIC__ {
    int unused;
};
using HIC = HIC__*;

inline constexpr DWORD ICTYPE_VIDEO = mmioFOURCC('v', 'i', 'd', 'c');
inline constexpr UINT ICMODE_COMPRESS = 1;
inline constexpr UINT ICMODE_QUERY = 4;
inline constexpr LRESULT ICERR_OK = 0;
inline constexpr LRESULT ICERR_UNSUPPORTED = -1;
inline constexpr LRESULT ICERR_BADFORMAT = -2;
inline constexpr LONG ICQUALITY_DEFAULT = -1;
inline constexpr LONG ICQUALITY_HIGH = 10000;
inline constexpr DWORD VIDCF_QUALITY = 0x0001;
inline constexpr DWORD ICMF_COMPVARS_VALID = 0x0001;

struct ICINFO {
    DWORD dwSize;
    DWORD fccType;
    DWORD fccHandler;
    DWORD dwFlags;
    DWORD dwVersion;
    DWORD dwVersionICM;
    wchar_t szName[16];
    wchar_t szDescription[128];
    wchar_t szDriver[128];
};

struct COMPVARS {
    LONG cbSize;
    DWORD dwFlags;
    HIC hic;
    DWORD fccType;
    DWORD fccHandler;
    BITMAPINFO* lpbiIn;
    BITMAPINFO* lpbiOut;
    void* lpBitsOut;
    void* lpBitsPrev;
    LONG lFrame;
    LONG lKey;
    LONG lDataRate;
    LONG lQ;   // 0 .. 10,000, ICQUALITY_DEFAULT for 7,500
    LONG lKeyCount;
    void* lpState;
    LONG cbState;
};
using PCOMPVARS = COMPVARS*;

// The compressor at `index` of type "vidc" (uncompressed RGB first, then Motion JPEG); FALSE
// past the last.
BOOL ICInfo(DWORD type, DWORD handler, ICINFO* info);
// Null for an unknown type, handler or mode.
HIC ICOpen(DWORD type, DWORD handler, UINT mode);
LRESULT ICClose(HIC compressor);
// Fills `size` bytes of `info`; answers the bytes filled, 0 for a bad handle.
LRESULT ICGetInfo(HIC compressor, ICINFO* info, DWORD size);
// ICERR_OK for 24-bit BI_RGB frames of 1 to 8,192 pixels a side (the output format unasked);
// ICERR_BADFORMAT otherwise.
LRESULT ICCompressQuery(HIC compressor, const BITMAPINFO* input, const BITMAPINFO* output);
// The size of the output format: a BITMAPINFOHEADER.
DWORD ICCompressGetFormatSize(HIC compressor, const BITMAPINFO* input);
LRESULT ICCompressGetFormat(HIC compressor, const BITMAPINFO* input, BITMAPINFO* output);
// Starts compressing frames of `input`'s format with the compressor and quality of `vars`.
BOOL ICSeqCompressFrameStart(PCOMPVARS vars, const BITMAPINFO* input);
// The compressed frame, valid until the next call or the end; every frame is a key frame. The
// size asked for is a hint both compressors ignore; *size receives the frame's. Null before
// the start or without a frame.
void* ICSeqCompressFrame(PCOMPVARS vars, UINT flags, void* bits, BOOL* key, LONG* size);
void ICSeqCompressFrameEnd(PCOMPVARS vars);
