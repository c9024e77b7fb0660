#pragma once
// Records of the window manager that controls and the class library pass by pointer.

struct MSG;
struct NMHDR;
struct DRAWITEMSTRUCT;
struct MEASUREITEMSTRUCT;
struct COMPAREITEMSTRUCT;
struct DELETEITEMSTRUCT;
struct CREATESTRUCTW;
struct MINMAXINFO;
struct WINDOWPOS;
struct NCCALCSIZE_PARAMS;
struct PAINTSTRUCT;
struct WNDCLASSEXW;
