#pragma once
// The accessible-object interface: what a window or a part of it tells an automation client
// about itself, with the object, navigation, selection, role and state values it uses.
#include "platform/access/Variant.h"

inline constexpr GUID IID_IAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

inline constexpr LONG OBJID_WINDOW = 0;
inline constexpr LONG OBJID_CLIENT = -4;
inline constexpr LONG CHILDID_SELF = 0;

inline constexpr LONG NAVDIR_UP = 1;
inline constexpr LONG NAVDIR_DOWN = 2;
inline constexpr LONG NAVDIR_LEFT = 3;
inline constexpr LONG NAVDIR_RIGHT = 4;
inline constexpr LONG NAVDIR_NEXT = 5;
inline constexpr LONG NAVDIR_PREVIOUS = 6;
inline constexpr LONG NAVDIR_FIRSTCHILD = 7;
inline constexpr LONG NAVDIR_LASTCHILD = 8;

inline constexpr LONG SELFLAG_NONE = 0x0;
inline constexpr LONG SELFLAG_TAKEFOCUS = 0x1;
inline constexpr LONG SELFLAG_TAKESELECTION = 0x2;
inline constexpr LONG SELFLAG_EXTENDSELECTION = 0x4;
inline constexpr LONG SELFLAG_ADDSELECTION = 0x8;
inline constexpr LONG SELFLAG_REMOVESELECTION = 0x10;

inline constexpr LONG ROLE_SYSTEM_TITLEBAR = 0x01;
inline constexpr LONG ROLE_SYSTEM_MENUBAR = 0x02;
inline constexpr LONG ROLE_SYSTEM_SCROLLBAR = 0x03;
inline constexpr LONG ROLE_SYSTEM_WINDOW = 0x09;
inline constexpr LONG ROLE_SYSTEM_CLIENT = 0x0A;
inline constexpr LONG ROLE_SYSTEM_MENUPOPUP = 0x0B;
inline constexpr LONG ROLE_SYSTEM_MENUITEM = 0x0C;
inline constexpr LONG ROLE_SYSTEM_PANE = 0x10;
inline constexpr LONG ROLE_SYSTEM_GROUPING = 0x14;
inline constexpr LONG ROLE_SYSTEM_SEPARATOR = 0x15;
inline constexpr LONG ROLE_SYSTEM_TOOLBAR = 0x16;
inline constexpr LONG ROLE_SYSTEM_CELL = 0x1D;
inline constexpr LONG ROLE_SYSTEM_LIST = 0x21;
inline constexpr LONG ROLE_SYSTEM_LISTITEM = 0x22;
inline constexpr LONG ROLE_SYSTEM_GRAPHIC = 0x28;
inline constexpr LONG ROLE_SYSTEM_TOOLTIP = 0x0D;
inline constexpr LONG ROLE_SYSTEM_STATICTEXT = 0x29;
inline constexpr LONG ROLE_SYSTEM_TEXT = 0x2A;
inline constexpr LONG ROLE_SYSTEM_PUSHBUTTON = 0x2B;
inline constexpr LONG ROLE_SYSTEM_CHECKBUTTON = 0x2C;
inline constexpr LONG ROLE_SYSTEM_RADIOBUTTON = 0x2D;
inline constexpr LONG ROLE_SYSTEM_COMBOBOX = 0x2E;
inline constexpr LONG ROLE_SYSTEM_SLIDER = 0x33;
inline constexpr LONG ROLE_SYSTEM_BUTTONDROPDOWN = 0x38;
inline constexpr LONG ROLE_SYSTEM_BUTTONMENU = 0x39;

inline constexpr LONG STATE_SYSTEM_UNAVAILABLE = 0x00000001;
inline constexpr LONG STATE_SYSTEM_SELECTED = 0x00000002;
inline constexpr LONG STATE_SYSTEM_FOCUSED = 0x00000004;
inline constexpr LONG STATE_SYSTEM_PRESSED = 0x00000008;
inline constexpr LONG STATE_SYSTEM_CHECKED = 0x00000010;
inline constexpr LONG STATE_SYSTEM_MIXED = 0x00000020;
inline constexpr LONG STATE_SYSTEM_READONLY = 0x00000040;
inline constexpr LONG STATE_SYSTEM_PROTECTED = 0x20000000;
inline constexpr LONG STATE_SYSTEM_DEFAULT = 0x00000100;
inline constexpr LONG STATE_SYSTEM_EXPANDED = 0x00000200;
inline constexpr LONG STATE_SYSTEM_FLOATING = 0x00001000;
inline constexpr LONG STATE_SYSTEM_INVISIBLE = 0x00008000;
inline constexpr LONG STATE_SYSTEM_FOCUSABLE = 0x00100000;
inline constexpr LONG STATE_SYSTEM_SELECTABLE = 0x00200000;
inline constexpr LONG STATE_SYSTEM_MULTISELECTABLE = 0x01000000;
inline constexpr LONG STATE_SYSTEM_EXTSELECTABLE = 0x02000000;
inline constexpr LONG STATE_SYSTEM_HASPOPUP = 0x40000000;

// Every query takes the child it is about: CHILDID_SELF for the object itself.
struct IAccessible : IDispatch {
    virtual HRESULT get_accParent(IDispatch** parent) = 0;
    virtual HRESULT get_accChildCount(LONG* count) = 0;
    virtual HRESULT get_accChild(VARIANT child, IDispatch** object) = 0;
    virtual HRESULT get_accName(VARIANT child, BSTR* name) = 0;
    virtual HRESULT get_accValue(VARIANT child, BSTR* value) = 0;
    virtual HRESULT get_accDescription(VARIANT child, BSTR* description) = 0;
    virtual HRESULT get_accRole(VARIANT child, VARIANT* role) = 0;
    virtual HRESULT get_accState(VARIANT child, VARIANT* state) = 0;
    virtual HRESULT get_accHelp(VARIANT child, BSTR* help) = 0;
    virtual HRESULT get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic) = 0;
    virtual HRESULT get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) = 0;
    virtual HRESULT get_accFocus(VARIANT* child) = 0;
    virtual HRESULT get_accSelection(VARIANT* children) = 0;
    virtual HRESULT get_accDefaultAction(VARIANT child, BSTR* action) = 0;
    virtual HRESULT accSelect(LONG flags, VARIANT child) = 0;
    virtual HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) = 0;
    virtual HRESULT accNavigate(LONG direction, VARIANT start, VARIANT* end) = 0;
    virtual HRESULT accHitTest(LONG x, LONG y, VARIANT* child) = 0;
    virtual HRESULT accDoDefaultAction(VARIANT child) = 0;
    virtual HRESULT put_accName(VARIANT child, BSTR name) = 0;
    virtual HRESULT put_accValue(VARIANT child, BSTR value) = 0;

protected:
    ~IAccessible() = default;
};
