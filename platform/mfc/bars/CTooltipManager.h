#pragma once
// The tooltips of one GUI thread: for each kind of tooltip (those of toolbars, tabs, panes, ...)
// the control class the bars create and the parameters of its look. Each GUI thread has its
// own manager (AfxInitTooltipManager), so that threads never share a tooltip control.
#include "platform/base/Types.h"

#include <array>
#include <optional>

struct CRuntimeClass;
class CToolTipCtrl;
class CWnd;

// Sent to every window of a thread when its tooltips change; wParam holds the kinds (a mask).
extern const UINT AFX_WM_UPDATETOOLTIPS;

// The kinds of tooltip, one bit each; AFX_TOOLTIP_TYPE_ALL names them all.
inline constexpr UINT AFX_TOOLTIP_TYPE_DEFAULT = 0x0001;
inline constexpr UINT AFX_TOOLTIP_TYPE_TOOLBAR = 0x0002;
inline constexpr UINT AFX_TOOLTIP_TYPE_TAB = 0x0004;
inline constexpr UINT AFX_TOOLTIP_TYPE_MINIFRAME = 0x0008;
inline constexpr UINT AFX_TOOLTIP_TYPE_DOCKBAR = 0x0010;
inline constexpr UINT AFX_TOOLTIP_TYPE_EDIT = 0x0020;
inline constexpr UINT AFX_TOOLTIP_TYPE_BUTTON = 0x0040;
inline constexpr UINT AFX_TOOLTIP_TYPE_TOOLBOX = 0x0080;
inline constexpr UINT AFX_TOOLTIP_TYPE_PLANNER = 0x0100;
inline constexpr UINT AFX_TOOLTIP_TYPE_RIBBON = 0x0200;
inline constexpr UINT AFX_TOOLTIP_TYPE_CAPTIONBAR = 0x0400;
inline constexpr UINT AFX_TOOLTIP_TYPE_TASKSPANE = 0x0800;
inline constexpr UINT AFX_TOOLTIP_TYPE_MDITAB = 0x1000;
inline constexpr int kTooltipKindCount = 13;
inline constexpr UINT AFX_TOOLTIP_TYPE_ALL = (1u << kTooltipKindCount) - 1;

// The look of a tooltip. A colour of -1 (CLR_DEFAULT here) takes the visual manager's.
struct CMFCToolTipInfo {
    BOOL m_bBoldLabel = TRUE;
    BOOL m_bDrawDescription = TRUE;
    BOOL m_bDrawIcon = TRUE;
    BOOL m_bRoundedCorners = FALSE;
    BOOL m_bDrawSeparator = FALSE;
    BOOL m_bBalloonTooltip = FALSE;
    BOOL m_bVislManagerTheme = FALSE;
    int m_nMaxDescrWidth = 0;   // pixels; 0: no limit
    int m_nGradientAngle = -1;
    COLORREF m_clrFill = static_cast<COLORREF>(-1);
    COLORREF m_clrFillGradient = static_cast<COLORREF>(-1);
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrBorder = static_cast<COLORREF>(-1);
};

class CTooltipManager {
public:
    // Gives every kind named in `types` the control class (null: the plain tooltip control) and
    // the parameters (null: the defaults), then tells the thread's windows. A class not derived
    // from CToolTipCtrl (ERROR_INVALID_PARAMETER) or no kind changes nothing.
    void SetTooltipParams(UINT types, const CRuntimeClass* toolTipClass = nullptr, const CMFCToolTipInfo* params = nullptr);

    // Makes `toolTip` an object of the class the calling thread's manager registered for `type`
    // (one kind; the plain control when none), with the kind's parameters, its window made with
    // TTS_ALWAYSTIP | TTS_NOPREFIX and owned by `parent`. FALSE, leaving `toolTip` alone, when
    // `parent` has no window, `type` names no kind or the window cannot be made.
    static BOOL CreateToolTip(CToolTipCtrl*& toolTip, CWnd* parent, UINT type);
    // Destroys the tip's window (if any), deletes the object and clears the pointer.
    static void DeleteToolTip(CToolTipCtrl*& toolTip);
    // Sends AFX_WM_UPDATETOOLTIPS with `types` to every window of the calling thread.
    static void UpdateTooltips(UINT types = AFX_TOOLTIP_TYPE_ALL);
    // Of one kind (a single bit); null for the plain control, or when `type` names no kind.
    const CRuntimeClass* GetTooltipClass(UINT type) const;
    // Of one kind; null while it keeps the defaults.
    const CMFCToolTipInfo* GetTooltipParams(UINT type) const;

private:
    struct Kind {
        const CRuntimeClass* toolTipClass = nullptr;   // Static class records live for the process.
        std::optional<CMFCToolTipInfo> params;
    };
    static int KindIndex(UINT type);
    std::array<Kind, kTooltipKindCount> m_kinds{};
};
