/*
 * Finds a named shared-memory word, maps it and stores progress values into it. The name comes
 * from the path of the running program file. The process's view is opened once, and a missing word
 * becomes a null view on which writes do nothing.
 */
#include "app/core/StartupStateWord.h"

#include "platform/base/LastError.h"
#include "platform/ipc/FileMapping.h"
#include "platform/ipc/StartupStateWord.h"
#include "platform/resources/ModuleFile.h"
#include "platform/threads/Synchronization.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

std::int32_t* OpenStartupStateWord(const std::wstring& name)
{
    HANDLE mapping = OpenFileMappingW(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, name.c_str());
    if (mapping == nullptr)
        return nullptr;
    void* view = MapViewOfFile(mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, sizeof(std::int32_t));
    if (view == nullptr) {
        CloseHandle(mapping);
        return nullptr;
    }
    // The handle stays open for the rest of the process, as the view does.
    static std::mutex keptLock;
    // Never deleted, so no destructor runs at exit while another thread may still add a handle.
    static auto* const kept = new std::vector<HANDLE>;
    std::lock_guard guard(keptLock);
    kept->push_back(mapping);
    return static_cast<std::int32_t*>(view);
}

std::int32_t* OpenStartupStateWord()
{
    std::vector<wchar_t> buffer(platform::kStartupStateMaxPath + 2);
    // The last error is cleared first because a cut-off path is recognised by
    // ERROR_INSUFFICIENT_BUFFER; the path then stays empty.
    SetLastError(0);
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    std::optional<std::wstring> path;
    if (length != 0 && GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        path.emplace(buffer.data(), length);
    return OpenStartupStateWord(platform::StartupStateWordName(path));
}

std::int32_t* StartupStateView()
{
    // A null result is kept too, so a word made later is not picked up.
    static std::int32_t* const view = OpenStartupStateWord();
    return view;
}

void WriteStartupState(std::int32_t* view, std::int32_t value)
{
    // The start-up library's threads poll the word: one aligned store, no lock.
    if (view != nullptr)
        std::atomic_ref<std::int32_t>(*view).store(value, std::memory_order_release);
}

void WriteStartupState(std::int32_t value)
{
    WriteStartupState(StartupStateView(), value);
}
