#include "platform/window/ClipboardFunctions.h"

#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/base/Utf16.h"
#include "platform/threads/ThreadExit.h"
#include "platform/window/MessageFunctions.h"

#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace {

struct ClipboardState {
    std::mutex lock;   // Guards every member.
    DWORD holder = 0;   // the thread that has it open; 0: closed
    HWND opener = nullptr;
    HWND owner = nullptr;
    std::map<UINT, HGLOBAL> blocks;
};

ClipboardState& State()
{
    static ClipboardState& state = *new ClipboardState;
    return state;
}

// A thread that ends with the clipboard open would otherwise keep every other thread out.
void ReleaseClipboardOfEndingThread()
{
    ClipboardState& state = State();
    std::lock_guard guard(state.lock);
    if (state.holder == GetCurrentThreadId()) {
        state.holder = 0;
        state.opener = nullptr;
    }
}

// Whether the calling thread holds the clipboard open; sets ERROR_CLIPBOARD_NOT_OPEN if not.
bool HeldByCaller(const ClipboardState& state)
{
    if (state.holder != 0 && state.holder == GetCurrentThreadId())
        return true;
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return false;
}

// Whether a text block holds a terminator within its size.
bool HoldsTerminatedText(HGLOBAL block)
{
    const SIZE_T units = GlobalSize(block) / sizeof(char16_t);
    const auto* text = static_cast<const char16_t*>(GlobalLock(block));
    if (text == nullptr)
        return false;
    bool terminated = false;
    for (SIZE_T i = 0; i < units && !terminated; ++i)
        terminated = text[i] == 0;
    GlobalUnlock(block);
    return terminated;
}

}

BOOL OpenClipboard(HWND window)
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        platform::AddThreadExitCallback(platform::ThreadExitStage::WindowSystem, ReleaseClipboardOfEndingThread);
    });
    platform::EnsureThreadExitNotification();
    ClipboardState& state = State();
    std::lock_guard guard(state.lock);
    const DWORD caller = GetCurrentThreadId();
    if (state.holder != 0 && state.holder != caller) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    state.holder = caller;
    state.opener = window;
    return TRUE;
}

BOOL CloseClipboard()
{
    ClipboardState& state = State();
    std::lock_guard guard(state.lock);
    if (!HeldByCaller(state))
        return FALSE;
    state.holder = 0;
    state.opener = nullptr;
    return TRUE;
}

BOOL EmptyClipboard()
{
    std::vector<HGLOBAL> freed;
    {
        ClipboardState& state = State();
        std::lock_guard guard(state.lock);
        if (!HeldByCaller(state))
            return FALSE;
        for (const auto& [format, block] : state.blocks)
            freed.push_back(block);
        state.blocks.clear();
        state.owner = state.opener;
    }
    for (const HGLOBAL block : freed)
        GlobalFree(block);
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE block)
{
    if (block == nullptr || !platform::IsLiveGlobalBlock(block)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (format == CF_UNICODETEXT && !HoldsTerminatedText(block)) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    HGLOBAL replaced = nullptr;
    {
        ClipboardState& state = State();
        std::lock_guard guard(state.lock);
        if (!HeldByCaller(state))
            return nullptr;
        HGLOBAL& slot = state.blocks[format];
        if (slot != block)
            replaced = slot;
        slot = block;
    }
    if (replaced != nullptr)
        GlobalFree(replaced);
    return block;
}

HANDLE GetClipboardData(UINT format)
{
    ClipboardState& state = State();
    std::lock_guard guard(state.lock);
    if (!HeldByCaller(state))
        return nullptr;
    const auto found = state.blocks.find(format);
    if (found == state.blocks.end()) {
        SetLastError(ERROR_NOT_FOUND);
        return nullptr;
    }
    return found->second;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    ClipboardState& state = State();
    std::lock_guard guard(state.lock);
    return state.blocks.contains(format) ? TRUE : FALSE;
}

HWND GetClipboardOwner()
{
    ClipboardState& state = State();
    std::lock_guard guard(state.lock);
    return state.owner;
}

HWND GetOpenClipboardWindow()
{
    ClipboardState& state = State();
    std::lock_guard guard(state.lock);
    return state.holder != 0 ? state.opener : nullptr;
}

namespace platform {

HGLOBAL MakeClipboardTextBlock(std::wstring_view text)
{
    const std::u16string units = WideToUtf16(text);
    const SIZE_T bytes = (units.size() + 1) * sizeof(char16_t);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (block == nullptr)
        return nullptr;
    void* memory = GlobalLock(block);
    std::memcpy(memory, units.c_str(), bytes);
    GlobalUnlock(block);
    return block;
}

std::optional<std::wstring> ReadClipboardTextBlock(HGLOBAL block)
{
    const SIZE_T units = GlobalSize(block) / sizeof(char16_t);
    const auto* text = static_cast<const char16_t*>(GlobalLock(block));
    if (text == nullptr)
        return std::nullopt;
    SIZE_T length = 0;
    while (length < units && text[length] != 0)
        ++length;
    std::optional<std::wstring> result;
    if (length < units)
        result = Utf16ToWide(std::u16string_view(text, length));
    GlobalUnlock(block);
    return result;
}

bool PutClipboardText(HWND owner, std::wstring_view text)
{
    if (OpenClipboard(owner) == FALSE)
        return false;
    bool put = false;
    if (EmptyClipboard() != FALSE) {
        const HGLOBAL block = MakeClipboardTextBlock(text);
        if (block != nullptr) {
            put = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
            if (!put)
                GlobalFree(block);
        }
    }
    CloseClipboard();
    return put;
}

std::optional<std::wstring> TakeClipboardText(HWND opener)
{
    if (OpenClipboard(opener) == FALSE)
        return std::nullopt;
    std::optional<std::wstring> text;
    if (const HANDLE block = GetClipboardData(CF_UNICODETEXT); block != nullptr)
        text = ReadClipboardTextBlock(block);
    CloseClipboard();
    return text;
}

}

UINT RegisterClipboardFormatW(LPCWSTR name)
{
    // One name table for formats and messages, so that a name gives one number for both.
    return RegisterWindowMessageW(name);
}
