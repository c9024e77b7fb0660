#pragma once
// A window object: the class library's side of a window handle. Messages reach it through its
// class's message map (WindowProc → OnWndMsg → the table → DefWindowProc).
#include "platform/access/Accessible.h"
#include "platform/mfc/core/CCmdTarget.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/ScrollBarFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <string>

class CFrameWnd;
class CMenu;
namespace platform {
class CWndAccessibleObject;
}
struct CCreateContext;

namespace platform {
// Attaches the object being created to its window at the window's first message.
LRESULT CreationHook(int code, WPARAM wParam, LPARAM lParam);
}

// Bits of CWnd::m_nFlags.
inline constexpr UINT WF_TOOLTIPS = 0x0001;
inline constexpr UINT WF_TEMPHIDE = 0x0002;
inline constexpr UINT WF_STAYDISABLED = 0x0004;
inline constexpr UINT WF_MODALLOOP = 0x0008;
inline constexpr UINT WF_CONTINUEMODAL = 0x0010;
// The class library disabled the window for a modal state (a frame's modal state, a modal
// dialog's owner) and enables it again when that ends. Plain EnableWindow never sets it.
inline constexpr UINT WF_MODALDISABLE = 0x0200;
// The window's tool tips follow the pointer (EnableTrackingToolTips).
inline constexpr UINT WF_TRACKINGTOOLTIPS = 0x0400;

struct TOOLINFOW;

class CWnd : public CCmdTarget {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    HWND m_hWnd = nullptr;
    UINT m_nFlags = 0;   // WF_ bits

    CWnd() = default;
    // Destroys the window of a permanent object still attached to one, so that no window is left
    // pointing to a dead object.
    ~CWnd() override;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return GetSafeHwnd(); }

    // Handle and object maps, per thread. The permanent object of `window`, else a temporary
    // object the calling thread keeps until DeleteTempMap; null when `window` names no window.
    static CWnd* FromHandle(HWND window);
    // The object attached to `window` on the calling thread; null when there is none.
    static CWnd* FromHandlePermanent(HWND window);
    // Frees the calling thread's temporary objects (idle processing calls it).
    static void DeleteTempMap();

    // Makes this the permanent object of `window` without subclassing it.
    BOOL Attach(HWND window);
    HWND Detach();

    // Creation. The object is attached before the window's first message (WM_NCCREATE), also
    // for windows of classes this library did not register, which it subclasses for that.
    // A null class name takes the default class (no class style, cursor, brush or icon).
    virtual BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parentWnd, UINT id,
                        CCreateContext* context = nullptr);
    virtual BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                          int height, HWND parent, HMENU idOrMenu, LPVOID parameter = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parentWnd,
                  UINT id, LPVOID parameter = nullptr);
    // May change the creation parameters; FALSE cancels the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCTW& create);
    virtual BOOL DestroyWindow();

    // Subclassing of an existing window: this object becomes its permanent object and sees its
    // messages before the window's own procedure, which DefWindowProc calls.
    BOOL SubclassWindow(HWND window);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();
    // Runs once the object is attached and before its procedure takes the window's messages:
    // for a window created through the class library before its first message, and for every
    // SubclassWindow. Messages sent from here reach the window's own procedure only.
    virtual void PreSubclassWindow();

    // Dispatch.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The message map's part of WindowProc: WM_COMMAND to OnCommand, WM_NOTIFY to OnNotify,
    // other messages to their entry. FALSE when no handler took the message.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // The window's own procedure (the one subclassing replaced), else the window manager's default.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // DefWindowProc of the message the calling thread is handling.
    LRESULT Default();
    // The message the calling thread's window objects are handling; null outside a handler.
    static const MSG* GetCurrentMessage();

    // Before translation and dispatch: TRUE consumes the message.
    virtual BOOL PreTranslateMessage(MSG* message);
    // Gives PreTranslateMessage to each window object from the message's window up its parents,
    // stopping after `stop`; TRUE when one consumed the message.
    static BOOL WalkPreTranslateTree(HWND stop, MSG* message);

    // Tool tips. While on, the thread's pre-translation hands the window's mouse messages to
    // FilterToolTipMessage, which keeps the thread's one tooltip, asks OnToolHitTest on every
    // move and relays the message; the tool's window answers TTN_NEEDTEXTW through its map.
    // Both answer whether tips were on before.
    BOOL EnableToolTips(BOOL enable = TRUE);
    // The same with tips that show at once and follow the pointer.
    BOOL EnableTrackingToolTips(BOOL enable = TRUE);
    // The tool at `point` (client coordinates): fills `info` (window, id, flags, rectangle,
    // text) and answers an id, or -1 for none. The default names the visible child under the
    // point as a TTF_IDISHWND tool with a text callback.
    virtual INT_PTR OnToolHitTest(POINT point, TOOLINFOW* info) const;
    void FilterToolTipMessage(MSG* message);

    // lParam 0: a menu command or accelerator (high word of wParam 1); otherwise a control's
    // notification, its code in the high word. Routes through OnCmdMsg.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);

    // Reflection: a parent offers what a control told it to the control's object first, found
    // by the handle the message carries (the sender of WM_COMMAND and WM_NOTIFY, the control of
    // WM_CTLCOLOR*, WM_HSCROLL, WM_VSCROLL and of the owner-draw records), so that owned pop-ups
    // reflect as children do. WM_MEASUREITEM names only the control's id: the control is the
    // descendant with that id, also while it is being created. Menu items are not reflected.
    // A parent without an entry of its own for such a message reflects it; one with an entry
    // reflects when its handler calls the default handling below. TRUE: the control took it,
    // with `result` as the answer.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Looks the message up among the reflected entries (WM_REFLECT_BASE + message).
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Offers the message the calling thread's window object is handling to the permanent object
    // of `child` (the handler of an owner-drawn or other control message reflects it this way).
    static BOOL ReflectLastMsg(HWND child, LRESULT* result = nullptr);

    // The default handling of a parent's entries for what its controls tell it: the control's
    // object answers first, else the window's default procedure does (Default). Handlers call
    // them as their base.
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT type);
    void OnHScroll(UINT code, UINT position, HWND bar);
    void OnVScroll(UINT code, UINT position, HWND bar);
    void OnDrawItem(int id, DRAWITEMSTRUCT* item);
    void OnMeasureItem(int id, MEASUREITEMSTRUCT* item);
    int OnCompareItem(int id, COMPAREITEMSTRUCT* item);
    void OnDeleteItem(int id, DELETEITEMSTRUCT* item);

    // Called after the window's last message; the object may delete itself here.
    virtual void PostNcDestroy();

    // Sends to every child (and, when `deep`, every descendant): permanent objects through their
    // WindowProc, other windows through their procedure with a temporary object made for them,
    // unless `onlyPermanent`.
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE,
                                  BOOL onlyPermanent = FALSE) const;
    static void SendMessageToDescendants(HWND window, UINT message, WPARAM wParam, LPARAM lParam, BOOL deep,
                                         BOOL onlyPermanent);

    // Navigation.
    virtual BOOL IsFrameWnd() const;
    CWnd* GetParent() const;
    CWnd* GetOwner() const; // the owner set by SetOwner, else the parent
    void SetOwner(CWnd* owner);
    // The nearest frame among the parents (not this window itself).
    CFrameWnd* GetParentFrame() const;
    // The outermost frame this window lies in (this window itself when it is a frame).
    CFrameWnd* GetTopLevelFrame() const;
    CWnd* GetTopLevelParent() const;
    CWnd* GetTopLevelOwner() const;
    CWnd* GetDlgItem(int id) const;
    // The check state of the child button `id` (BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE).
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    CWnd* GetDescendantWindow(int id, BOOL onlyPermanent = FALSE) const;
    CWnd* GetWindow(UINT command) const;

    // The name the window reports to the registered message "WM_GETCONTROLNAME"; empty unless set.
    void SetControlName(LPCWSTR name);
    const std::wstring& GetControlName() const { return m_controlName; }

    // Accessibility. Once enabled, the window answers WM_GETOBJECT for OBJID_CLIENT with an
    // object whose operations call the members below on the window's thread; their defaults
    // answer as the object the window's own procedure gives (a control's), else the window's
    // standard client object, had on first need and released with the window. A reference a
    // client keeps after the window is gone fails every call.
    void EnableActiveAccessibility();
    virtual HRESULT get_accParent(IDispatch** parent);
    virtual HRESULT get_accChildCount(LONG* count);
    virtual HRESULT get_accChild(VARIANT child, IDispatch** object);
    virtual HRESULT get_accName(VARIANT child, BSTR* name);
    virtual HRESULT get_accValue(VARIANT child, BSTR* value);
    virtual HRESULT get_accDescription(VARIANT child, BSTR* description);
    virtual HRESULT get_accRole(VARIANT child, VARIANT* role);
    virtual HRESULT get_accState(VARIANT child, VARIANT* state);
    virtual HRESULT get_accHelp(VARIANT child, BSTR* help);
    virtual HRESULT get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic);
    virtual HRESULT get_accKeyboardShortcut(VARIANT child, BSTR* shortcut);
    virtual HRESULT get_accFocus(VARIANT* child);
    virtual HRESULT get_accSelection(VARIANT* children);
    virtual HRESULT get_accDefaultAction(VARIANT child, BSTR* action);
    virtual HRESULT accSelect(LONG flags, VARIANT child);
    virtual HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child);
    virtual HRESULT accNavigate(LONG direction, VARIANT start, VARIANT* end);
    virtual HRESULT accHitTest(LONG x, LONG y, VARIANT* child);
    virtual HRESULT accDoDefaultAction(VARIANT child);
    virtual HRESULT put_accName(VARIANT child, BSTR name);
    virtual HRESULT put_accValue(VARIANT child, BSTR value);

    // Thin members over the window functions.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void Invalidate(BOOL erase = TRUE) const;
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE) const;
    void ValidateRect(const RECT* rect) const;
    void UpdateWindow() const;
    BOOL RedrawWindow(const RECT* rect = nullptr, HRGN region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) const;
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC procedure) const;
    BOOL KillTimer(UINT_PTR id) const;
    BOOL ShowWindow(int command) const;
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE) const;
    BOOL IsWindowEnabled() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    BOOL IsChild(const CWnd* window) const;
    void GetClientRect(RECT* rect) const;
    void GetWindowRect(RECT* rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE) const;
    void MoveWindow(const RECT& rect, BOOL repaint = TRUE) const;
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags) const;
    void ClientToScreen(POINT* point) const;
    void ClientToScreen(RECT* rect) const;
    void ScreenToClient(POINT* point) const;
    void ScreenToClient(RECT* rect) const;
    void SetWindowText(LPCWSTR text) const;
    void GetWindowText(std::wstring& text) const;
    int GetWindowTextLength() const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    // Changes the style bits; with `flags` the frame is measured anew (SetWindowPos). TRUE when
    // the style changed.
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int id) const;
    CWnd* SetFocus() const;
    static CWnd* GetFocus();
    CWnd* SetCapture() const;
    static CWnd* GetCapture();
    CWnd* SetActiveWindow() const;
    static CWnd* GetActiveWindow();
    BOOL SetForegroundWindow() const;
    CWnd* SetParent(CWnd* newParent) const;
    void BringWindowToTop() const;

    // The window's own scroll bars (SB_HORZ, SB_VERT; SB_BOTH where both can be meant; a
    // scroll-bar control's object passes SB_CTL), over the window functions of the same names.
    // The SCROLLINFO members fill in its cbSize; GetScrollInfo also sets fMask to `mask`.
    BOOL SetScrollInfo(int bar, SCROLLINFO* info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(int bar, SCROLLINFO* info, UINT mask = SIF_ALL) const;
    int SetScrollPos(int bar, int position, BOOL redraw = TRUE);   // the previous position
    int GetScrollPos(int bar) const;
    void SetScrollRange(int bar, int minimum, int maximum, BOOL redraw = TRUE);
    void GetScrollRange(int bar, int* minimum, int* maximum) const;
    // The largest position the bar takes: its maximum less the page beyond its first line.
    int GetScrollLimit(int bar) const;
    void ShowScrollBar(UINT bar, BOOL show = TRUE);
    // ESB_*: FALSE when the arrows already were so.
    BOOL EnableScrollBar(int bar, UINT arrows = ESB_ENABLE_BOTH);

protected:
    WNDPROC m_pfnSuper = nullptr;   // the window's procedure before this object subclassed it
    HWND m_hWndOwner = nullptr;     // set by SetOwner; null: the parent owns

    // The last message: the object is detached and PostNcDestroy runs.
    void OnNcDestroy();

private:
    friend LRESULT AfxCallWndProc(CWnd* window, HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    friend LRESULT platform::CreationHook(int code, WPARAM wParam, LPARAM lParam);

    std::wstring m_controlName;
    bool m_accessibilityEnabled = false;
    platform::CWndAccessibleObject* m_accessibleObject = nullptr;   // one reference, made on first query
    IAccessible* m_standardAccessible = nullptr;                     // one reference, made on first need

    LRESULT AnswerAccessibleObject(WPARAM wParam, LPARAM lParam);
    // The window's standard client object, null when the window is gone.
    IAccessible* StandardAccessibleObject();
    // Lets go of both objects: a kept reference to this window's object fails from now on.
    void ReleaseAccessibility();

    LRESULT AnswerControlName(WPARAM wParam, LPARAM lParam);
    void SetSuperProcedure(WNDPROC procedure);
    BOOL ReflectToChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) const;
    // Reflects a message that names its sender elsewhere than WM_COMMAND and WM_NOTIFY do.
    BOOL ReflectToSender(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) const;
};

// The procedure of every window with a permanent object.
LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Calls `window`'s WindowProc for a message to `handle`, keeping the thread's current message.
LRESULT AfxCallWndProc(CWnd* window, HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

// Registers (once per combination) a window class with the class-library procedure and answers
// its name, which lives as long as the process. Null when the registration fails.
LPCWSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                            HICON icon = nullptr);

// The registered message "WM_GETCONTROLNAME": wParam is the buffer's size in bytes, lParam the
// buffer; the UTF-16LE name is copied without terminator, at most wParam bytes, and the answer
// is the name's full size in bytes.
UINT GetControlNameMessage();

#include "platform/mfc/core/WindowMessageEntries.h"
