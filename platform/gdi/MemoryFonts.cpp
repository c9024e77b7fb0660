#include "platform/gdi/MemoryFonts.h"

#include "platform/base/KnownFolders.h"
#include "platform/base/LastError.h"
#include "platform/gdi/Fontconfig.h"

#include <fontconfig/fontconfig.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

namespace {

// The files behind the fonts added: fontconfig reads fonts from files, so each font's bytes go
// into a private copy (mode 0600 in the user's 0700 temporary folder) that lives as long as the
// font does.
class MemoryFontTable {
public:
    ~MemoryFontTable()
    {
        for (const auto& [handle, file] : m_files)
            ::unlink(file.c_str());
    }

    HANDLE Add(const void* bytes, std::size_t size, DWORD& fontsAdded)
    {
        std::error_code error;
        const std::filesystem::path folder = platform::PrivateTempFolder(error);
        if (error) {
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
        std::string file = (folder / "memory-font-XXXXXX").string();
        const int descriptor = ::mkostemp(file.data(), O_CLOEXEC);
        if (descriptor < 0) {
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
        const bool written = WriteAll(descriptor, static_cast<const unsigned char*>(bytes), size);
        ::close(descriptor);
        int faces = 0;
        FcPattern* first = written ? FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, &faces)
                                   : nullptr;
        if (first != nullptr)
            FcPatternDestroy(first);
        const std::lock_guard lock(m_lock);
        if (first == nullptr || faces <= 0 || FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(file.c_str())) != FcTrue) {
            ::unlink(file.c_str());
            SetLastError(written ? ERROR_INVALID_DATA : ERROR_ACCESS_DENIED);
            return nullptr;
        }
        const HANDLE handle = reinterpret_cast<HANDLE>(++m_lastHandle);
        m_files.emplace(handle, std::move(file));
        ++m_generation;
        fontsAdded = static_cast<DWORD>(faces);
        return handle;
    }

    bool Remove(HANDLE handle)
    {
        const std::lock_guard lock(m_lock);
        const auto found = m_files.find(handle);
        if (found == m_files.end())
            return false;
        ::unlink(found->second.c_str());
        m_files.erase(found);
        // fontconfig forgets application fonts only all at once: the others go back in.
        FcConfigAppFontClear(nullptr);
        for (const auto& [other, file] : m_files)
            FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(file.c_str()));
        ++m_generation;
        return true;
    }

    unsigned Generation() const { return m_generation; }

private:
    static bool WriteAll(int descriptor, const unsigned char* bytes, std::size_t size)
    {
        while (size > 0) {
            const ssize_t count = ::write(descriptor, bytes, size);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                return false;
            bytes += count;
            size -= static_cast<std::size_t>(count);
        }
        return true;
    }

    std::mutex m_lock;   // Guards m_files, m_lastHandle and the application fonts of fontconfig.
    std::map<HANDLE, std::string> m_files;
    std::uintptr_t m_lastHandle = 0;
    std::atomic<unsigned> m_generation{0};
};

MemoryFontTable& TheMemoryFonts()
{
    static MemoryFontTable table;
    return table;
}

}

HANDLE AddFontMemResourceEx(void* font, DWORD size, void* reserved, DWORD* fontsAdded)
{
    if (font == nullptr || size == 0 || reserved != nullptr || fontsAdded == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    platform::EnsureFontconfig();
    DWORD added = 0;
    const HANDLE handle = TheMemoryFonts().Add(font, size, added);
    if (handle != nullptr)
        *fontsAdded = added;
    return handle;
}

BOOL RemoveFontMemResourceEx(HANDLE fonts)
{
    if (fonts == nullptr || !TheMemoryFonts().Remove(fonts)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

namespace platform {

unsigned MemoryFontsGeneration()
{
    return TheMemoryFonts().Generation();
}

}
