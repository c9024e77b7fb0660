#pragma once
// The clipboard: process-wide blocks by format, which one thread at a time opens to change or
// read. Text travels as CF_UNICODETEXT, a movable block of NUL-terminated UTF-16.
#include "platform/base/GlobalMemory.h"
#include "platform/base/Types.h"

#include <optional>
#include <string>
#include <string_view>

inline constexpr UINT CF_UNICODETEXT = 13;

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
// Holder only: takes the block on success, freeing the block the format had; on failure (not
// open, a null or stale block, a text block without its terminator) the caller keeps it.
HANDLE SetClipboardData(UINT format, HANDLE block);
// Holder only: the clipboard's own block, which the caller must not free; null when not open or
// absent.
HANDLE GetClipboardData(UINT format);
// Needs no open clipboard.
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();

namespace platform {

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
