#pragma once
// Records of the controls' message protocols that the class library passes by pointer.

struct TOOLINFOW;
struct LVITEMW;
struct LVCOLUMNW;
struct TVITEMW;
struct TVINSERTSTRUCTW;
struct TCITEMW;
struct HDITEMW;
struct MENUITEMINFOW;
struct IMAGEINFO;
struct EDITSTREAM;
struct UDACCEL;

namespace platform {
struct DialogTemplate;
}
