#pragma once
// Writing AVI files: one video stream per file, frames written one sample at a time, with the
// platform's names, numbers and record layouts.
#include "platform/access/Unknown.h"
#include "platform/base/BitmapInfo.h"
#include "platform/base/Types.h"

// Four characters packed little-endian, as RIFF files and codecs name things.
constexpr DWORD mmioFOURCC(char a, char b, char c, char d)
{
    return static_cast<DWORD>(static_cast<unsigned char>(a)) | static_cast<DWORD>(static_cast<unsigned char>(b)) << 8 |
           static_cast<DWORD>(static_cast<unsigned char>(c)) << 16 | static_cast<DWORD>(static_cast<unsigned char>(d)) << 24;
}

inline constexpr DWORD streamtypeVIDEO = mmioFOURCC('v', 'i', 'd', 's');

// The version of the video services: 1.10.
DWORD VideoForWindowsVersion();

inline constexpr UINT OF_READ = 0x0000;
inline constexpr UINT OF_WRITE = 0x0001;
inline constexpr UINT OF_READWRITE = 0x0002;
inline constexpr UINT OF_CREATE = 0x1000;

inline constexpr HRESULT AVIERR_OK = 0;
inline constexpr HRESULT AVIERR_UNSUPPORTED = static_cast<HRESULT>(0x80044065);
inline constexpr HRESULT AVIERR_BADFORMAT = static_cast<HRESULT>(0x80044066);
inline constexpr HRESULT AVIERR_MEMORY = static_cast<HRESULT>(0x80044067);
inline constexpr HRESULT AVIERR_BADPARAM = static_cast<HRESULT>(0x8004406A);
inline constexpr HRESULT AVIERR_FILEWRITE = static_cast<HRESULT>(0x8004406E);
inline constexpr HRESULT AVIERR_FILEOPEN = static_cast<HRESULT>(0x8004406F);

inline constexpr DWORD AVIIF_KEYFRAME = 0x00000010;
inline constexpr DWORD AVIF_HASINDEX = 0x00000010;

struct AVISTREAMINFOW {
    DWORD fccType;
    DWORD fccHandler;
    DWORD dwFlags;
    DWORD dwCaps;
    WORD wPriority;
    WORD wLanguage;
    DWORD dwScale;
    DWORD dwRate;   // dwRate / dwScale samples a second
    DWORD dwStart;
    DWORD dwLength;
    DWORD dwInitialFrames;
    DWORD dwSuggestedBufferSize;
    DWORD dwQuality;
    DWORD dwSampleSize;
    RECT rcFrame;
    DWORD dwEditCount;
    DWORD dwFormatChangeCount;
    wchar_t szName[64];
};

struct IAVIStream : IUnknown {
protected:
    ~IAVIStream() = default;
};
struct IAVIFile : IUnknown {
protected:
    ~IAVIFile() = default;
};
using PAVISTREAM = IAVIStream*;
using PAVIFILE = IAVIFile*;

// Counted: each init wants its exit.
void AVIFileInit();
void AVIFileExit();
// Creates or truncates the file for writing (OF_WRITE | OF_CREATE, no handler); read modes are
// AVIERR_UNSUPPORTED, a path that cannot be created AVIERR_FILEOPEN.
HRESULT AVIFileOpenW(PAVIFILE* file, const wchar_t* path, UINT mode, const GUID* handler);
// The file's one stream, of type "vids"; a second one is AVIERR_UNSUPPORTED.
HRESULT AVIFileCreateStreamW(PAVIFILE file, PAVISTREAM* stream, AVISTREAMINFOW* info);
// Position 0, once before the first sample: a BITMAPINFOHEADER (with any colour table after it)
// whose sides are the stream's frame rectangle's.
HRESULT AVIStreamSetFormat(PAVISTREAM stream, LONG position, void* format, LONG size);
// One sample at the next index.
HRESULT AVIStreamWrite(PAVISTREAM stream, LONG start, LONG samples, void* buffer, LONG bytes, DWORD flags,
                       LONG* samplesWritten, LONG* bytesWritten);
ULONG AVIStreamRelease(PAVISTREAM stream);
// The last release of the file (and its stream) completes it: headers and index written.
ULONG AVIFileRelease(PAVIFILE file);

namespace platform {

// The largest RIFF size a file may reach, 2^31 - 1 bytes unless lowered (for tests of the limit).
void SetAviSizeLimit(std::uint64_t bytes);

}
