#pragma once
// The base of every bar and pane that the docking manager of a frame places: its bar style
// (alignment, borders, tips), its pane options (whether it floats, hides automatically, resizes
// and closes), where it lies and how large it wants to be.
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CSize.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/WindowTree.h"

#include <string>


class CDC;
class CDockSite;
class CDockingManager;
class CFrameWnd;
class CPaneFrameWnd;

// Bar styles: the low bits of a bar's creation style, kept apart from its window style.
inline constexpr DWORD CBRS_FLOATING = 0x0001;
inline constexpr DWORD CBRS_SIZE_FIXED = 0x0002;
inline constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
inline constexpr DWORD CBRS_HIDE_INPLACE = 0x0008;
inline constexpr DWORD CBRS_TOOLTIPS = 0x0010;
inline constexpr DWORD CBRS_FLYBY = 0x0020;
inline constexpr DWORD CBRS_FLOAT_MULTI = 0x0040;
inline constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
inline constexpr DWORD CBRS_BORDER_TOP = 0x0200;
inline constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
inline constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
inline constexpr DWORD CBRS_ORIENT_HORZ = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;
inline constexpr DWORD CBRS_ORIENT_VERT = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
inline constexpr DWORD CBRS_GRIPPER = 0x00400000;
inline constexpr DWORD CBRS_ALL = 0x0040FFFF;
inline constexpr DWORD CBRS_NOALIGN = 0;
inline constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
inline constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
inline constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;

// Pane options.
inline constexpr DWORD AFX_CBRS_FLOAT = 0x0001;
inline constexpr DWORD AFX_CBRS_AUTOHIDE = 0x0002;
inline constexpr DWORD AFX_CBRS_RESIZE = 0x0004;
inline constexpr DWORD AFX_CBRS_CLOSE = 0x0008;
inline constexpr DWORD AFX_CBRS_AUTO_ROLLUP = 0x0010;
inline constexpr DWORD AFX_CBRS_REGULAR_TABS = 0x0020;
inline constexpr DWORD AFX_CBRS_OUTLOOK_TABS = 0x0040;
inline constexpr DWORD AFX_DEFAULT_PANE_STYLE = AFX_CBRS_FLOAT | AFX_CBRS_AUTOHIDE | AFX_CBRS_RESIZE | AFX_CBRS_CLOSE;
inline constexpr DWORD AFX_DEFAULT_TOOLBAR_STYLE = 0x50000000 | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY;

// How a pane arrives at its place.
enum AFX_DOCK_METHOD { DM_UNKNOWN, DM_MOUSE, DM_DBL_CLICK, DM_SHOW, DM_RECT, DM_STANDARD };

// How a dragged pane docks (process-wide): standard draws a drag rectangle and places the pane
// on release; immediate moves the floating frame with the pointer; smart is immediate with the
// docking guides.
enum AFX_DOCK_TYPE : DWORD { DT_UNDEFINED = 0, DT_IMMEDIATE = 1, DT_STANDARD = 2, DT_SMART = 0x80 };

// The frame's status bar, whose window text is the frame's prompt.
inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;       // 59393
// The prompt a frame shows while nothing else is going on.
inline constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;
// Asks a frame to show a prompt in its message pane: wParam a string id (its text up to the
// first "\n"; AFX_IDS_IDLEMESSAGE the idle prompt) or 0 with the text in lParam (null: empty).
inline constexpr UINT WM_SETMESSAGESTRING = 0x0362;
// Control ids of the frame's outer dock sites.
inline constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;      // 59419
inline constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;     // 59420
inline constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;    // 59421
inline constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;   // 59422

class CBasePane : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CBasePane() = default;
    ~CBasePane() override;

    // Where the pane may dock (CBRS_ALIGN_ bits).
    virtual void EnableDocking(DWORD alignment);
    virtual DWORD GetEnabledAlignment() const { return m_dwEnabledAlignment; }
    // The edge the pane lies at now (one CBRS_ALIGN_ bit).
    virtual DWORD GetCurrentAlignment() const { return m_dwStyle & CBRS_ALIGN_ANY; }
    virtual void SetPaneAlignment(DWORD alignment);
    BOOL IsHorizontal() const { return (GetCurrentAlignment() & CBRS_ORIENT_HORZ) != 0 ? TRUE : FALSE; }

    // The bar style (CBRS_ bits).
    virtual void SetPaneStyle(DWORD style) { m_dwStyle = style; }
    virtual DWORD GetPaneStyle() const { return m_dwStyle; }
    // The pane options (AFX_CBRS_ bits).
    void SetControlBarStyle(DWORD options) { m_dwControlBarStyle = options; }
    DWORD GetControlBarStyle() const { return m_dwControlBarStyle; }

    virtual BOOL IsDocked() const;
    virtual BOOL IsFloating() const;
    // Whether the pane's window carries WS_VISIBLE (also in a frame not shown yet).
    virtual BOOL IsVisible() const;

    virtual CDockSite* GetParentDockSite() const { return nullptr; }
    // The frame whose docking manager places this pane.
    virtual CWnd* GetDockSiteFrameWnd() const;
    // The floating frame holding the pane; null while docked.
    virtual CPaneFrameWnd* GetParentMiniFrame(BOOL noAssert = FALSE) const;
    // The docking manager of the pane's frame; null outside a docking frame.
    CDockingManager* GetDockingManager() const;

    virtual BOOL CanBeDocked(CBasePane* dockSite) const;
    virtual BOOL CanAcceptPane(const CBasePane* pane) const;
    virtual BOOL CanFloat() const;
    virtual BOOL CanBeClosed() const;
    virtual BOOL CanAutoHide() const;
    virtual BOOL CanBeResized() const;

    // The size the pane takes: along a row when `horizontal`, stretched to the row's length when
    // `stretch`. The base answers its recorded size.
    virtual CSize CalcFixedLayout(BOOL stretch, BOOL horizontal);
    // The smallest size the pane may be given.
    virtual void GetMinSize(CSize& size) const;
    // Lays the pane's own contents out after a change of its size.
    virtual void RecalcLayout();
    // Paints the pane's background through the visual manager.
    virtual void DoPaint(CDC* dc);
    // The pane's share of the idle command-state pass, asked at every WM_IDLEUPDATECMDUI while
    // the pane's window is visible; `target` is the frame whose handlers decide (the owner when
    // it is a frame, else the frame above the pane; null without one). The base does nothing.
    virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler);
    virtual BOOL IsAccessibilityCompatible() { return TRUE; }

    // Shows or hides the pane. Without `delay` the frame is laid out again at once; with it the
    // layout waits for the frame's next layout, and a pane of a frame not shown yet appears only
    // when the frame is shown.
    virtual void ShowPane(BOOL show, BOOL delay, BOOL activate);

    // The size the pane was created with, which CalcFixedLayout answers by default.
    void SetDefaultSize(CSize size) { m_sizeDefault = size; }
    CSize GetDefaultSize() const { return m_sizeDefault; }

    // --- Saved state -------------------------------------------------------------------------------
    //
    // A pane keeps its state in the profile section "<profile>Panes\Pane-<index>" (the control id
    // when `index` is -1), with the id in hexadecimal appended when `id` is given. Values written
    // (typed; a value of another type reads as missing):
    //   "IsFloating"        DWORD 0/1   floating when saved
    //   "IsVisible"         DWORD 0/1   shown when saved
    //   "RectRecentDocked"  BINARY 16   the recent docked rectangle (frame client coordinates),
    //                                   four little-endian 32-bit numbers left, top, right, bottom
    // CPane adds its recent-docking values beside them:
    //   "RectRecentFloat"   BINARY 16   the recent floating rectangle (screen)
    //   "RecentAlignment"   DWORD       the recent edge (one CBRS_ALIGN_ bit)
    //   "RecentRow"         DWORD       the row it lay in at its dock site
    //   "RecentDockSiteID"  DWORD       the id of that dock site
    // Other values in the section (a derived pane's own) are left alone.
    virtual BOOL SaveState(LPCWSTR profileName = nullptr, int index = -1, UINT id = static_cast<UINT>(-1));
    // FALSE when the section holds none of the values; the pane then keeps its state.
    virtual BOOL LoadState(LPCWSTR profileName = nullptr, int index = -1, UINT id = static_cast<UINT>(-1));
    // Applies what LoadState read: shows or hides the pane (CPane also floats it again).
    virtual void SetDockState(CDockingManager* manager);
    BOOL IsRestoredFromRegistry() const { return m_bRestoredFromRegistry; }
    void SetRestoredFromRegistry(BOOL restored) { m_bRestoredFromRegistry = restored; }
    // The section of the pane's state below `profileName` (the application's registry base
    // when null).
    std::wstring GetStateSection(LPCWSTR profileName, int index, UINT id) const;

    // Whether panes are kept at least as large as their GetMinSize (process-wide, on by default).
    static void SetEnforceMinimumSizes(BOOL enforce);
    static BOOL GetEnforceMinimumSizes();

protected:
    // Splits a creation style into the window style it answers and the bar style it records.
    DWORD TakeBarStyle(DWORD style);
    // Records the frame the pane belongs to: `parent` or the frame above it.
    void RecordDockSiteFrame(CWnd* parent);

    void OnPaint();
    BOOL OnEraseBkgnd(HDC dc);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DWORD m_dwStyle = 0;
    DWORD m_dwControlBarStyle = 0;
    DWORD m_dwEnabledAlignment = 0;
    CSize m_sizeDefault{0, 0};
    CWnd* m_pDockSiteFrameWnd = nullptr;
    BOOL m_bRestoredFromRegistry = FALSE;
    // What the last LoadState read.
    BOOL m_bRecentFloatingState = FALSE;
    BOOL m_bLoadedVisibleState = TRUE;
    CRect m_rectSavedDockedRect;
    // The frame's window: the frame object is trusted only while that window still has it.
    HWND m_hDockSiteFrameWnd = nullptr;

public:
    // Whether the object goes with its window (panes the class library makes for itself).
    BOOL m_bAutoDelete = FALSE;

protected:
    void PostNcDestroy() override;
};

namespace platform {
// Moves `window` to `rect` (its parent's client coordinates) unless it lies there already;
// collected into `batch` when one is given.
void PlacePaneWindow(HWND window, const CRect& rect, HDWP* batch);
// Cuts `thickness` (never more than it holds) off the `alignment` edge of `area` and answers
// the strip cut off; `area` keeps the rest.
CRect CutPaneEdge(CRect& area, DWORD alignment, int thickness);
// The profile path panes keep their state below: `profileName`, else the application's
// registry base path (empty without an application with a workspace).
std::wstring ProfilePath(LPCWSTR profileName);
// A rectangle as a 16-byte binary value; reading answers false for a missing value or one of
// another type or size.
BOOL WriteProfileRect(LPCWSTR section, LPCWSTR entry, const CRect& rect);
bool ReadProfileRect(LPCWSTR section, LPCWSTR entry, CRect& rect);
// A DWORD value; false when it is missing or of another type.
bool ReadProfileDword(LPCWSTR section, LPCWSTR entry, DWORD& value);
}

// The docking manager of `frame` when it is a docking frame, else null.
CDockingManager* AfxGetDockingManager(const CWnd* frame);
