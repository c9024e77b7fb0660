#pragma once
// What the copy tests share: the two copy switches set for one test, the clipboard's blocks read
// back as bytes, and a load queue whose status the test changes while a worker thread reads it.
#include "platform/base/GlobalMemory.h"
#include "platform/window/ClipboardFunctions.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "studies/ViewLoadQueue.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace clipboardtest {

// "CopyURItoClipboardAsText" and "CopyKALVISTtoClipboard" for one test, removed again after it.
class CopySwitches {
public:
    CopySwitches(bool linkText, bool shortcut)
    {
        Profile::WriteInt(L"Settings", L"CopyURItoClipboardAsText", linkText ? 1 : 0);
        Profile::WriteInt(L"Settings", L"CopyKALVISTtoClipboard", shortcut ? 1 : 0);
        Settings::ResetCache();
    }
    ~CopySwitches()
    {
        Profile::DeleteValue(L"Settings", L"CopyURItoClipboardAsText");
        Profile::DeleteValue(L"Settings", L"CopyKALVISTtoClipboard");
        Settings::ResetCache();
    }
    CopySwitches(const CopySwitches&) = delete;
    CopySwitches& operator=(const CopySwitches&) = delete;
};

// The bytes of the clipboard's block of `format`; nothing when it holds none or cannot be opened.
inline std::optional<std::vector<std::uint8_t>> ReadClipboardBlock(UINT format)
{
    if (::OpenClipboard(nullptr) == FALSE)
        return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes;
    const HANDLE block = ::GetClipboardData(format);
    if (block != nullptr) {
        const auto* data = static_cast<const std::uint8_t*>(::GlobalLock(block));
        if (data != nullptr)
            bytes.emplace(data, data + ::GlobalSize(block));
        ::GlobalUnlock(block);
    }
    ::CloseClipboard();
    return bytes;
}

// Empties the clipboard; false when it cannot be opened.
inline bool EmptyTheClipboard()
{
    if (::OpenClipboard(nullptr) == FALSE)
        return false;
    ::EmptyClipboard();
    return ::CloseClipboard() != FALSE;
}

// A load queue whose status the test sets from its thread while the copy's worker reads it.
class StatusQueue final : public OnDemandLoad::Queue::Instance {
public:
    OnDemandLoad::Queue::Status GetStatus(bool) override { return status.load(); }
    void Reset() override {}
    void Update(bool) override {}
    void UpdateCine() override {}
    OnDemandLoad::Queue::Progress GetProgress() override { return {3, 8}; }

    std::atomic<OnDemandLoad::Queue::Status> status{OnDemandLoad::Queue::Status::Loaded};
};

}
