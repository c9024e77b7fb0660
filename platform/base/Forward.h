#pragma once
// Records of the basic layer that other modules pass by pointer or reference. POINT, RECT and
// SIZE come with platform/base/Types.h, which every module includes anyway.

struct BITMAPINFOHEADER;
struct BITMAPINFO;
struct BITMAPINFO256;
struct GUID;
struct AM_MEDIA_TYPE;
struct SYSTEMTIME;
