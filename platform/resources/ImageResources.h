#pragma once
// Icons, cursors and pictures from a module's resources.
//
// In a pack an icon or cursor group (RT_GROUP_ICON, RT_GROUP_CURSOR) keeps the platform's
// directory layout: u16 0, u16 kind (1 icon, 2 cursor), u16 count, then per image 14 bytes:
//   icon:   u8 width, u8 height (0 meaning 256), u8 colours, u8 0, u16 planes, u16 bits,
//           u32 byte size, u16 image number;
//   cursor: u16 width, u16 height, u16 planes, u16 bits, u32 byte size, u16 image number.
// The images themselves are ours: an icon image (RT_ICON) is a PNG with alpha; a cursor image
// (RT_CURSOR) is u16 hot-spot x, u16 hot-spot y, then a PNG. Bitmaps (RT_BITMAP) and the named
// picture types are PNGs as well.
#include "platform/base/Types.h"

#include <filesystem>
#include <string>

inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT IMAGE_ICON = 1;
inline constexpr UINT IMAGE_CURSOR = 2;

inline constexpr UINT LR_DEFAULTCOLOR = 0x00000000;
inline constexpr UINT LR_CREATEDIBSECTION = 0x00002000;
inline constexpr UINT LR_DEFAULTSIZE = 0x00000040;
inline constexpr UINT LR_SHARED = 0x00008000;

// The version CreateIconFromResourceEx expects.
inline constexpr DWORD kIconResourceVersion = 0x00030000;

// The image number in the group directory `directory` best suited to `width` x `height` (0: the
// default size, 32): the image of exactly that width when the group has one; otherwise the
// widest image narrower than `width`; otherwise the narrowest. 0 (ERROR_INVALID_DATA) for a
// directory that is not a group of the kind asked, or that does not lie whole inside a loaded
// resource.
int LookupIconIdFromDirectoryEx(const BYTE* directory, BOOL icon, int width, int height, UINT flags);

// An icon or cursor from one image's bytes (see above), at `width` x `height` (0: the image's
// own size). The caller destroys it. Null (ERROR_INVALID_DATA) for bytes that are no image.
HICON CreateIconFromResourceEx(const BYTE* bits, DWORD size, BOOL icon, DWORD version, int width, int height,
                               UINT flags);

// An icon, cursor or bitmap resource of `module` (null: the current resource module).
// Icons and cursors are chosen from their group for the requested size (LR_DEFAULTSIZE or 0:
// 32 x 32) and made at that size. Bitmaps come back as 32-bit top-down DIB sections with
// premultiplied alpha. With LR_SHARED one handle serves every load of a module's resource; it is
// never destroyed, and its users must not destroy it either.
HANDLE LoadImageW(HINSTANCE module, LPCWSTR name, UINT type, int width, int height, UINT flags);
// LoadImageW of a shared icon at the default size; a null module answers no icon (the system
// has none of its own here).
HICON LoadIconW(HINSTANCE module, LPCWSTR name);
// The program's own cursors come from the cursor loader set below when there is one; a null
// module answers the system cursors; otherwise LoadImageW of a shared cursor.
HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name);
HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name);

namespace platform {

// A PNG resource of the named or numbered type `type` read into a 32-bit top-down DIB section
// with premultiplied alpha; `size` receives its sides. Null (with the last error set) when absent
// or not a PNG.
HBITMAP LoadPngResource(HINSTANCE module, LPCWSTR name, LPCWSTR type, SIZE* size = nullptr);
// A PNG file read the same way; null with `error` saying why.
HBITMAP LoadPngFile(const std::filesystem::path& file, SIZE* size, std::string& error);

// The replacement of LoadCursorW that serves the program's own cursors. A higher folder sets it
// at start-up; null (the default) leaves LoadCursorW as described above.
class CursorLoader {
public:
    virtual ~CursorLoader() = default;
    // The cursor for `name` of `module`, or null to let the ordinary loader look.
    virtual HCURSOR Load(HINSTANCE module, LPCWSTR name) = 0;
};
void SetCursorLoader(CursorLoader* loader);

}
