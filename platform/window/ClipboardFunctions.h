#pragma once
// The clipboard: process-wide blocks by format, which one thread at a time opens to change or
// read. Text travels as CF_UNICODETEXT, a movable block of NUL-terminated UTF-16, or CF_TEXT,
// NUL-terminated text in the ANSI code page of the user's locale; either is made from the other
// when asked for. A desktop bridge, when installed, carries the text to and from other programs.
#include "platform/base/GlobalMemory.h"
#include "platform/base/Types.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_DIB = 8;   // BITMAPINFOHEADER, colour table and rows in one block
inline constexpr UINT CF_UNICODETEXT = 13;
inline constexpr UINT CF_HDROP = 15;   // DROPFILES followed by the file names

// The head of a CF_HDROP block: `pFiles` is the offset of the names from the block's start, each
// name NUL-terminated and the list ended by one more NUL; `fWide` says they are UTF-16.
struct DROPFILES {
    DWORD pFiles;
    POINT pt;
    BOOL fNC;
    BOOL fWide;
};
static_assert(sizeof(DROPFILES) == 20, "DROPFILES keeps the platform's byte layout");

// A format of the program's own, by name: the same name (case-insensitive) gives the same
// number from 0xC000 on, shared with the registered window messages; 0 for an empty name.
UINT RegisterClipboardFormatW(LPCWSTR name);

// Opens the clipboard for the calling thread, `window` (may be null) being the opener; fails
// with ERROR_ACCESS_DENIED while another thread holds it open. The holder may open it again.
// A thread that ends while holding it open releases it.
BOOL OpenClipboard(HWND window);
// Holder only: ERROR_CLIPBOARD_NOT_OPEN otherwise.
BOOL CloseClipboard();
// Holder only: frees every block and makes the opener's window the owner.
BOOL EmptyClipboard();
// Holder only: takes the block on success, freeing the block the format had (and a text block
// made from the other text format); from then on GlobalFree of the block is refused. On failure
// (not open, a null, stale or already taken block, a text block without its terminator) the
// caller keeps it.
HANDLE SetClipboardData(UINT format, HANDLE block);
// Holder only: the clipboard's own block, which the caller must not free; null when not open or
// absent. CF_TEXT and CF_UNICODETEXT are made from each other when only one was set.
HANDLE GetClipboardData(UINT format);
// Needs no open clipboard; counts the text format that would be made from the other.
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();

namespace platform {

// The link to the desktop's clipboard that a display host installs.
class ClipboardBridge {
public:
    virtual ~ClipboardBridge() = default;
    // After a close that changed the contents: the text they hold now, empty when they hold none
    // (so that the desktop's text is ours). Must not wait for the desktop.
    virtual void Publish(const std::wstring& text) = 0;
    // At each first open: the desktop's text when another program set it since the last look;
    // nothing otherwise. May wait a bounded time for the desktop.
    virtual std::optional<std::wstring> Poll() = 0;
};

// Installs the bridge (null removes it).
void InstallClipboardBridge(std::shared_ptr<ClipboardBridge> bridge);

// Another program set this text: the clipboard's blocks go and the text becomes CF_UNICODETEXT
// with no owner (an empty text: the other program set something else than text, and the
// clipboard is left empty). While a thread holds the clipboard open the text waits for its close, and is
// dropped when that thread changed the contents (its contents are the newer).
void ReceiveDesktopClipboardText(std::wstring_view text);

// A CF_UNICODETEXT block holding the text, UTF-16 with its terminator; null when memory runs out.
HGLOBAL MakeClipboardTextBlock(std::wstring_view text);
// The text of a CF_UNICODETEXT block up to its first NUL, lone surrogates made U+FFFD; empty
// when the block is stale or holds no terminator.
std::optional<std::wstring> ReadClipboardTextBlock(HGLOBAL block);
// Puts the text on the clipboard as CF_UNICODETEXT, owned by `owner`; false when the clipboard
// is held elsewhere. Opens and closes the clipboard itself.
bool PutClipboardText(HWND owner, std::wstring_view text);
// The clipboard's text, opening and closing it; nothing when it is held elsewhere or holds no
// valid text.
std::optional<std::wstring> TakeClipboardText(HWND opener);

}
