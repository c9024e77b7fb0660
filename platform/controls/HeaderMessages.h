#pragma once
// The "SysHeader32" control's styles, item record, messages and notifications.
#include "platform/controls/CommonNotifications.h"
#include "platform/controls/ImageListFunctions.h"
#include "platform/window/Forward.h"

inline constexpr DWORD HDS_HORZ = 0x0000;
inline constexpr DWORD HDS_BUTTONS = 0x0002;      // items push like buttons and report clicks
inline constexpr DWORD HDS_HOTTRACK = 0x0004;
inline constexpr DWORD HDS_HIDDEN = 0x0008;       // HDM_LAYOUT gives the header no height
inline constexpr DWORD HDS_DRAGDROP = 0x0040;     // items can be dragged to another place
inline constexpr DWORD HDS_FULLDRAG = 0x0080;     // widths change while a divider is dragged
inline constexpr DWORD HDS_FLAT = 0x0200;
inline constexpr DWORD HDS_CHECKBOXES = 0x0400;   // items with HDF_CHECKBOX show a check box
inline constexpr DWORD HDS_NOSIZING = 0x0800;

// HDITEMW.mask: which fields count.
inline constexpr UINT HDI_WIDTH = 0x0001;
inline constexpr UINT HDI_HEIGHT = HDI_WIDTH;
inline constexpr UINT HDI_TEXT = 0x0002;
inline constexpr UINT HDI_FORMAT = 0x0004;
inline constexpr UINT HDI_LPARAM = 0x0008;
inline constexpr UINT HDI_BITMAP = 0x0010;
inline constexpr UINT HDI_IMAGE = 0x0020;
inline constexpr UINT HDI_ORDER = 0x0080;
inline constexpr UINT HDI_FILTER = 0x0100;

// HDITEMW.fmt.
inline constexpr int HDF_LEFT = 0x0000;
inline constexpr int HDF_RIGHT = 0x0001;
inline constexpr int HDF_CENTER = 0x0002;
inline constexpr int HDF_JUSTIFYMASK = 0x0003;
inline constexpr int HDF_CHECKBOX = 0x0040;
inline constexpr int HDF_CHECKED = 0x0080;
inline constexpr int HDF_SORTDOWN = 0x0200;
inline constexpr int HDF_SORTUP = 0x0400;
inline constexpr int HDF_IMAGE = 0x0800;
inline constexpr int HDF_BITMAP_ON_RIGHT = 0x1000;
inline constexpr int HDF_BITMAP = 0x2000;
inline constexpr int HDF_STRING = 0x4000;
inline constexpr int HDF_OWNERDRAW = 0x8000;      // WM_DRAWITEM (ODT_HEADER) to the parent
inline constexpr int HDF_SPLITBUTTON = 0x1000000; // a drop-down zone at the item's right

// HDITEMW.type of a filter; the header keeps none.
inline constexpr UINT HDFT_HASNOVALUE = 0x8000;

struct HDITEMW {
    UINT mask;
    int cxy;            // width
    LPWSTR pszText;
    HBITMAP hbm;
    int cchTextMax;     // of pszText when reading
    int fmt;
    LPARAM lParam;
    int iImage;         // in the header's image list
    int iOrder;         // display position
    UINT type;          // filter type
    void* pvFilter;
    UINT state;
};

// HDM_HITTEST's record: the point (client coordinates) in, the zone and item out.
struct HDHITTESTINFO {
    POINT pt;
    UINT flags;
    int iItem;
};

inline constexpr UINT HHT_NOWHERE = 0x0001;
inline constexpr UINT HHT_ONHEADER = 0x0002;
inline constexpr UINT HHT_ONDIVIDER = 0x0004;
inline constexpr UINT HHT_ONDIVOPEN = 0x0008;   // the divider of a zero-width item, to its right
inline constexpr UINT HHT_ABOVE = 0x0100;
inline constexpr UINT HHT_BELOW = 0x0200;
inline constexpr UINT HHT_TORIGHT = 0x0400;
inline constexpr UINT HHT_TOLEFT = 0x0800;
inline constexpr UINT HHT_ONITEMSTATEICON = 0x1000;
inline constexpr UINT HHT_ONDROPDOWN = 0x2000;

// HDM_LAYOUT's record: the parent's area in (its top moves below the header), the header's
// place out.
struct HDLAYOUT {
    RECT* prc;
    WINDOWPOS* pwpos;
};

// Every notification's record.
struct NMHEADERW {
    NMHDR hdr;
    int iItem;
    int iButton;        // 0 left, 1 right, 2 middle
    HDITEMW* pitem;     // the fields concerned, or null
};

inline constexpr UINT HDM_FIRST = 0x1200;
inline constexpr UINT HDM_GETITEMCOUNT = HDM_FIRST + 0;
inline constexpr UINT HDM_DELETEITEM = HDM_FIRST + 2;       // wParam: index
inline constexpr UINT HDM_LAYOUT = HDM_FIRST + 5;           // lParam: HDLAYOUT*
inline constexpr UINT HDM_HITTEST = HDM_FIRST + 6;          // lParam: HDHITTESTINFO*; answers the item
inline constexpr UINT HDM_GETITEMRECT = HDM_FIRST + 7;      // wParam: index; lParam: RECT*
inline constexpr UINT HDM_SETIMAGELIST = HDM_FIRST + 8;     // lParam: the list; answers the old one
inline constexpr UINT HDM_GETIMAGELIST = HDM_FIRST + 9;
inline constexpr UINT HDM_INSERTITEMW = HDM_FIRST + 10;     // wParam: index; lParam: HDITEMW*
inline constexpr UINT HDM_GETITEMW = HDM_FIRST + 11;        // wParam: index; lParam: HDITEMW*
inline constexpr UINT HDM_SETITEMW = HDM_FIRST + 12;        // wParam: index; lParam: HDITEMW*
inline constexpr UINT HDM_ORDERTOINDEX = HDM_FIRST + 15;    // wParam: display position
inline constexpr UINT HDM_GETORDERARRAY = HDM_FIRST + 17;   // wParam: count; lParam: int*
inline constexpr UINT HDM_SETORDERARRAY = HDM_FIRST + 18;   // wParam: count; lParam: const int*
inline constexpr UINT HDM_SETBITMAPMARGIN = HDM_FIRST + 20; // wParam: pixels; answers the old margin
inline constexpr UINT HDM_GETBITMAPMARGIN = HDM_FIRST + 21;

// HDM_SETIMAGELIST's wParam.
inline constexpr WPARAM HDSIL_NORMAL = 0;

inline constexpr UINT HDN_FIRST = static_cast<UINT>(-300);
inline constexpr UINT HDN_LAST = HDN_FIRST - 99;
inline constexpr UINT HDN_BEGINTRACKA = HDN_FIRST - 6;          // the ANSI forms of HDN_BEGINTRACKW
inline constexpr UINT HDN_ENDTRACKA = HDN_FIRST - 7;            // and HDN_ENDTRACKW
inline constexpr UINT HDN_BEGINDRAG = HDN_FIRST - 10;           // true: no drag
inline constexpr UINT HDN_ENDDRAG = HDN_FIRST - 11;             // pitem->iOrder: the new place; true: not moved
inline constexpr UINT HDN_ITEMSTATEICONCLICK = HDN_FIRST - 16;
inline constexpr UINT HDN_DROPDOWN = HDN_FIRST - 18;
inline constexpr UINT HDN_ITEMCHANGINGW = HDN_FIRST - 20;       // true: the change is refused
inline constexpr UINT HDN_ITEMCHANGEDW = HDN_FIRST - 21;
inline constexpr UINT HDN_ITEMCLICKW = HDN_FIRST - 22;
inline constexpr UINT HDN_DIVIDERDBLCLICKW = HDN_FIRST - 25;
inline constexpr UINT HDN_BEGINTRACKW = HDN_FIRST - 26;         // true: no tracking
inline constexpr UINT HDN_ENDTRACKW = HDN_FIRST - 27;
inline constexpr UINT HDN_TRACKW = HDN_FIRST - 28;
