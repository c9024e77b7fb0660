// The AVI file functions over the media module's AVI writer.
#include "platform/media/VideoForWindows.h"

#include "platform/base/Utf8.h"
#include "platform/media/AviWriter.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

namespace {

std::atomic<int> g_initialised{0};

class AviStream;

class AviFile final : public IAVIFile {
public:
    HRESULT QueryInterface(REFIID, void** object) override
    {
        if (object != nullptr)
            *object = nullptr;
        return static_cast<HRESULT>(0x80004002);   // E_NOINTERFACE: nothing asks
    }
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override
    {
        const ULONG left = --m_references;
        if (left == 0) {
            // The last reference completes the file, whoever held it.
            m_writer.Finish();
            delete this;
        }
        return left;
    }

    platform::AviWriter m_writer;
    std::mutex m_lock;   // Guards m_hasStream and the writer for callers on several threads.
    bool m_hasStream = false;

private:
    ~AviFile() = default;
    std::atomic<ULONG> m_references{1};
};

class AviStream final : public IAVIStream {
public:
    AviStream(AviFile* file, const AVISTREAMINFOW& info) : m_file(file), m_info(info) { m_file->AddRef(); }
    HRESULT QueryInterface(REFIID, void** object) override
    {
        if (object != nullptr)
            *object = nullptr;
        return static_cast<HRESULT>(0x80004002);
    }
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override
    {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT SetFormat(LONG position, const void* format, LONG size)
    {
        if (format == nullptr)
            return AVIERR_BADPARAM;
        const std::lock_guard lock(m_file->m_lock);
        if (m_file->m_writer.FrameCount() > 0 || m_file->m_writer.HasFormat())
            return AVIERR_UNSUPPORTED;
        if (position != 0 || size < static_cast<LONG>(sizeof(BITMAPINFOHEADER)))
            return AVIERR_BADFORMAT;
        BITMAPINFOHEADER header{};
        std::memcpy(&header, format, sizeof header);
        const LONG width = m_info.rcFrame.right - m_info.rcFrame.left;
        const LONG height = m_info.rcFrame.bottom - m_info.rcFrame.top;
        const LONG formatHeight = header.biHeight < 0 ? -header.biHeight : header.biHeight;
        if (header.biWidth != width || formatHeight != height)
            return AVIERR_BADFORMAT;
        platform::AviStreamHeader stream;
        stream.handler = m_info.fccHandler;
        stream.scale = m_info.dwScale;
        stream.rate = m_info.dwRate;
        stream.quality = m_info.dwQuality;
        stream.frame = m_info.rcFrame;
        m_file->m_writer.SetFormat(stream, format, static_cast<std::size_t>(size));
        m_compressed = header.biCompression != BI_RGB;
        return AVIERR_OK;
    }

    HRESULT Write(LONG start, LONG samples, const void* buffer, LONG bytes, DWORD flags, LONG* samplesWritten,
                  LONG* bytesWritten)
    {
        if (buffer == nullptr || bytes < 0 || samples != 1)
            return AVIERR_BADPARAM;
        const std::lock_guard lock(m_file->m_lock);
        if (!m_file->m_writer.HasFormat())
            return AVIERR_BADFORMAT;
        if (start != static_cast<LONG>(m_file->m_writer.FrameCount()))
            return AVIERR_BADPARAM;
        if (!m_file->m_writer.WriteFrame(buffer, static_cast<std::size_t>(bytes), flags & AVIIF_KEYFRAME, m_compressed))
            return AVIERR_FILEWRITE;
        if (samplesWritten != nullptr)
            *samplesWritten = 1;
        if (bytesWritten != nullptr)
            *bytesWritten = bytes;
        return AVIERR_OK;
    }

private:
    ~AviStream() { m_file->Release(); }
    AviFile* m_file;   // counted: the stream holds the file open
    const AVISTREAMINFOW m_info;
    bool m_compressed = false;
    std::atomic<ULONG> m_references{1};
};

}

DWORD VideoForWindowsVersion()
{
    return 0x010A0000;
}

void AVIFileInit()
{
    ++g_initialised;
}

void AVIFileExit()
{
    if (g_initialised > 0)
        --g_initialised;
}

HRESULT AVIFileOpenW(PAVIFILE* file, const wchar_t* path, UINT mode, const GUID* handler)
{
    if (file == nullptr || path == nullptr)
        return AVIERR_BADPARAM;
    *file = nullptr;
    if (handler != nullptr && *handler != GUID_NULL)
        return AVIERR_UNSUPPORTED;
    // Nothing in the program reads films: only writing is offered.
    if ((mode & (OF_WRITE | OF_READWRITE)) == 0 || (mode & OF_CREATE) == 0)
        return AVIERR_UNSUPPORTED;
    auto* made = new (std::nothrow) AviFile;
    if (made == nullptr)
        return AVIERR_MEMORY;
    if (!made->m_writer.Open(platform::WideToUtf8(path))) {
        made->Release();
        return AVIERR_FILEOPEN;
    }
    *file = made;
    return AVIERR_OK;
}

HRESULT AVIFileCreateStreamW(PAVIFILE file, PAVISTREAM* stream, AVISTREAMINFOW* info)
{
    if (file == nullptr || stream == nullptr || info == nullptr)
        return AVIERR_BADPARAM;
    *stream = nullptr;
    auto* avi = static_cast<AviFile*>(file);
    if (info->fccType != streamtypeVIDEO)
        return AVIERR_UNSUPPORTED;
    if (info->dwScale == 0 || info->dwRate == 0 || info->rcFrame.right <= info->rcFrame.left ||
        info->rcFrame.bottom <= info->rcFrame.top)
        return AVIERR_BADPARAM;
    {
        const std::lock_guard lock(avi->m_lock);
        if (avi->m_hasStream)
            return AVIERR_UNSUPPORTED;
        avi->m_hasStream = true;
    }
    auto* made = new (std::nothrow) AviStream(avi, *info);
    if (made == nullptr)
        return AVIERR_MEMORY;
    *stream = made;
    return AVIERR_OK;
}

HRESULT AVIStreamSetFormat(PAVISTREAM stream, LONG position, void* format, LONG size)
{
    if (stream == nullptr)
        return AVIERR_BADPARAM;
    return static_cast<AviStream*>(stream)->SetFormat(position, format, size);
}

HRESULT AVIStreamWrite(PAVISTREAM stream, LONG start, LONG samples, void* buffer, LONG bytes, DWORD flags,
                       LONG* samplesWritten, LONG* bytesWritten)
{
    if (stream == nullptr)
        return AVIERR_BADPARAM;
    return static_cast<AviStream*>(stream)->Write(start, samples, buffer, bytes, flags, samplesWritten, bytesWritten);
}

ULONG AVIStreamRelease(PAVISTREAM stream)
{
    return stream != nullptr ? stream->Release() : 0;
}

ULONG AVIFileRelease(PAVIFILE file)
{
    return file != nullptr ? file->Release() : 0;
}
