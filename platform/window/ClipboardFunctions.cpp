#include "platform/window/ClipboardFunctions.h"

#include "platform/base/CodePages.h"
#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/base/Utf16.h"
#include "platform/threads/ThreadExit.h"
#include "platform/window/MessageFunctions.h"

#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace {

struct ClipboardState {
    std::mutex lock;   // Guards every member.
    DWORD holder = 0;   // the thread that has it open; 0: closed
    HWND opener = nullptr;
    HWND owner = nullptr;
    std::map<UINT, HGLOBAL> blocks;   // every block claimed (GlobalFree refuses them)
    // Text formats whose block the clipboard made from the other text format.
    std::set<UINT> made;
    bool changed = false;   // the contents changed since the clipboard was opened
    // The desktop's text that arrived while a thread held the clipboard open.
    std::optional<std::wstring> pendingDesktopText;
    std::shared_ptr<platform::ClipboardBridge> bridge;
};

ClipboardState& State()
{
    static ClipboardState& state = *new ClipboardState;
    return state;
}

// Whether the calling thread holds the clipboard open; sets ERROR_CLIPBOARD_NOT_OPEN if not.
bool HeldByCaller(const ClipboardState& state)
{
    if (state.holder != 0 && state.holder == GetCurrentThreadId())
        return true;
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return false;
}

bool IsTextFormat(UINT format)
{
    return format == CF_TEXT || format == CF_UNICODETEXT;
}

UINT OtherTextFormat(UINT format)
{
    return format == CF_TEXT ? CF_UNICODETEXT : CF_TEXT;
}

// Whether a text block holds a terminator of `unitSize` bytes within its whole units.
bool HoldsTerminatedText(HGLOBAL block, SIZE_T unitSize)
{
    const SIZE_T units = GlobalSize(block) / unitSize;
    const auto* bytes = static_cast<const std::byte*>(GlobalLock(block));
    if (bytes == nullptr)
        return false;
    bool terminated = false;
    for (SIZE_T i = 0; i < units && !terminated; ++i) {
        terminated = true;
        for (SIZE_T b = 0; b < unitSize; ++b)
            terminated = terminated && bytes[i * unitSize + b] == std::byte{0};
    }
    GlobalUnlock(block);
    return terminated;
}

// The bytes of a CF_TEXT block up to its first NUL.
std::string ReadNarrowTextBlock(HGLOBAL block)
{
    const SIZE_T size = GlobalSize(block);
    const auto* text = static_cast<const char*>(GlobalLock(block));
    if (text == nullptr)
        return {};
    std::string result(text, strnlen(text, size));
    GlobalUnlock(block);
    return result;
}

HGLOBAL MakeNarrowTextBlock(const std::string& text)
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (block == nullptr)
        return nullptr;
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    return block;
}

// Under the lock: the text the contents hold, from CF_UNICODETEXT or else CF_TEXT.
std::optional<std::wstring> ContentsTextLocked(const ClipboardState& state)
{
    if (const auto wide = state.blocks.find(CF_UNICODETEXT); wide != state.blocks.end())
        return platform::ReadClipboardTextBlock(wide->second);
    if (const auto narrow = state.blocks.find(CF_TEXT); narrow != state.blocks.end())
        return platform::CodePageToWide(GetACP(), ReadNarrowTextBlock(narrow->second));
    return std::nullopt;
}

// Under the lock: takes every block off the clipboard, for freeing once the lock is let go.
void TakeAllBlocksLocked(ClipboardState& state, std::vector<HGLOBAL>& freed)
{
    for (const auto& [format, block] : state.blocks)
        freed.push_back(block);
    state.blocks.clear();
    state.made.clear();
}

// Under the lock: the desktop's text replaces the contents, without an owner; an empty text
// leaves them empty.
void PutDesktopTextLocked(ClipboardState& state, std::wstring_view text, std::vector<HGLOBAL>& freed)
{
    TakeAllBlocksLocked(state, freed);
    state.owner = nullptr;
    if (text.empty())
        return;
    const HGLOBAL block = platform::MakeClipboardTextBlock(text);
    if (block != nullptr && platform::ClaimGlobalBlock(block))
        state.blocks[CF_UNICODETEXT] = block;
}

void FreeBlocks(const std::vector<HGLOBAL>& blocks)
{
    for (const HGLOBAL block : blocks)
        platform::FreeClaimedGlobalBlock(block);
}

// Under the lock: closes the clipboard. Answers the text for the desktop when the contents
// changed; a desktop text that waited is taken in when they did not.
std::optional<std::wstring> CloseLocked(ClipboardState& state, std::vector<HGLOBAL>& freed)
{
    state.holder = 0;
    state.opener = nullptr;
    std::optional<std::wstring> published;
    if (state.changed) {
        published = ContentsTextLocked(state).value_or(std::wstring());
        state.pendingDesktopText.reset();
    } else if (state.pendingDesktopText) {
        PutDesktopTextLocked(state, *state.pendingDesktopText, freed);
        state.pendingDesktopText.reset();
    }
    state.changed = false;
    return published;
}

void Publish(const std::shared_ptr<platform::ClipboardBridge>& bridge, const std::optional<std::wstring>& text)
{
    if (bridge && text)
        bridge->Publish(*text);
}

// Closes the clipboard when the calling thread holds it, freeing the blocks it let go and
// publishing its text after the lock is let go; false when the caller holds no clipboard.
bool CloseIfHeldByCaller()
{
    ClipboardState& state = State();
    std::vector<HGLOBAL> freed;
    std::optional<std::wstring> published;
    std::shared_ptr<platform::ClipboardBridge> bridge;
    {
        std::lock_guard guard(state.lock);
        if (state.holder != GetCurrentThreadId())
            return false;
        published = CloseLocked(state, freed);
        bridge = state.bridge;
    }
    FreeBlocks(freed);
    Publish(bridge, published);
    return true;
}

// A thread that ends with the clipboard open would otherwise keep every other thread out.
void ReleaseClipboardOfEndingThread()
{
    CloseIfHeldByCaller();
}

// Under the lock: the block of a text format made from the other one; null when there is none.
HGLOBAL MakeTextFormatLocked(ClipboardState& state, UINT format)
{
    const auto source = state.blocks.find(OtherTextFormat(format));
    if (source == state.blocks.end())
        return nullptr;
    HGLOBAL made = nullptr;
    if (format == CF_TEXT) {
        const std::wstring text = platform::ReadClipboardTextBlock(source->second).value_or(std::wstring());
        made = MakeNarrowTextBlock(platform::WideToCodePage(GetACP(), text));
    } else {
        made = platform::MakeClipboardTextBlock(platform::CodePageToWide(GetACP(), ReadNarrowTextBlock(source->second)));
    }
    if (made == nullptr || !platform::ClaimGlobalBlock(made)) {
        GlobalFree(made);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    state.blocks[format] = made;
    state.made.insert(format);
    return made;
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
    const DWORD caller = GetCurrentThreadId();
    // The desktop is asked before the lock is taken: its answer may take a while.
    std::shared_ptr<platform::ClipboardBridge> bridge;
    {
        std::lock_guard guard(state.lock);
        if (state.holder != 0 && state.holder != caller) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        if (state.holder == 0)
            bridge = state.bridge;
    }
    const std::optional<std::wstring> desktopText = bridge ? bridge->Poll() : std::nullopt;
    std::vector<HGLOBAL> freed;
    {
        std::lock_guard guard(state.lock);
        if (state.holder != 0 && state.holder != caller) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        if (state.holder == 0) {
            if (desktopText)
                PutDesktopTextLocked(state, *desktopText, freed);
            state.changed = false;
        }
        state.holder = caller;
        state.opener = window;
    }
    FreeBlocks(freed);
    return TRUE;
}

BOOL CloseClipboard()
{
    if (CloseIfHeldByCaller())
        return TRUE;
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return FALSE;
}

BOOL EmptyClipboard()
{
    std::vector<HGLOBAL> freed;
    {
        ClipboardState& state = State();
        std::lock_guard guard(state.lock);
        if (!HeldByCaller(state))
            return FALSE;
        TakeAllBlocksLocked(state, freed);
        state.owner = state.opener;
        state.changed = true;
    }
    FreeBlocks(freed);
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE block)
{
    if (block == nullptr || !platform::IsLiveGlobalBlock(block)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (IsTextFormat(format) && !HoldsTerminatedText(block, format == CF_TEXT ? 1 : sizeof(char16_t))) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    std::vector<HGLOBAL> freed;
    {
        ClipboardState& state = State();
        std::lock_guard guard(state.lock);
        if (!HeldByCaller(state))
            return nullptr;
        HGLOBAL& slot = state.blocks[format];
        if (slot == block)
            return block;
        if (!platform::ClaimGlobalBlock(block)) {
            if (slot == nullptr)
                state.blocks.erase(format);
            return nullptr;
        }
        if (slot != nullptr)
            freed.push_back(slot);
        slot = block;
        state.made.erase(format);
        // A text block made from the other format would now tell a different text.
        if (IsTextFormat(format) && state.made.erase(OtherTextFormat(format)) != 0) {
            freed.push_back(state.blocks[OtherTextFormat(format)]);
            state.blocks.erase(OtherTextFormat(format));
        }
        state.changed = true;
    }
    FreeBlocks(freed);
    return block;
}

HANDLE GetClipboardData(UINT format)
{
    ClipboardState& state = State();
    std::lock_guard guard(state.lock);
    if (!HeldByCaller(state))
        return nullptr;
    if (const auto found = state.blocks.find(format); found != state.blocks.end())
        return found->second;
    if (IsTextFormat(format) && state.blocks.contains(OtherTextFormat(format)))
        return MakeTextFormatLocked(state, format);
    SetLastError(ERROR_NOT_FOUND);
    return nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    ClipboardState& state = State();
    std::lock_guard guard(state.lock);
    const bool available =
        state.blocks.contains(format) || (IsTextFormat(format) && state.blocks.contains(OtherTextFormat(format)));
    return available ? TRUE : FALSE;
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

void InstallClipboardBridge(std::shared_ptr<ClipboardBridge> bridge)
{
    ClipboardState& state = State();
    std::lock_guard guard(state.lock);
    state.bridge = std::move(bridge);
}

void ReceiveDesktopClipboardText(std::wstring_view text)
{
    ClipboardState& state = State();
    std::vector<HGLOBAL> freed;
    {
        std::lock_guard guard(state.lock);
        if (state.holder != 0)
            state.pendingDesktopText = std::wstring(text);
        else
            PutDesktopTextLocked(state, text, freed);
    }
    FreeBlocks(freed);
}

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
