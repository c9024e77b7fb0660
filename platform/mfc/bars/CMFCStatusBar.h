#pragma once
// The own-drawn status bar: a row of text panes along the bottom of a frame or of a view.
// Each pane is named by an indicator id whose string gives its first text and its text width;
// panes have the normal style, stretch over the room the others leave, go without borders or
// show their text greyed while disabled. The pane with id ID_SEPARATOR is the message pane: the
// window text of the bar (WM_SETTEXT) is its text, which is where a frame puts its prompts.
//
// Geometry, at any interface scale: the bar's inside is its client rectangle less m_cyTopBorder
// at the top, m_cyBottomBorder at the bottom and, while a size grip shows, the grip's square at
// the right. Panes follow from the left, each cxText + 4 pixels wide (a one-pixel edge and a
// one-pixel margin on either side of its text), kGapBetweenPanes apart; the first stretching
// pane takes whatever width the others leave, and panes beyond the right edge are clipped.
#include "platform/mfc/docking/CPane.h"

#include <string>
#include <vector>

class CToolTipCtrl;

// The id of the status bar's message pane (the bar's own id is with the other bars' ids).
inline constexpr UINT ID_SEPARATOR = 0;

// Pane styles.
inline constexpr UINT SBPS_NORMAL = 0x0000;
inline constexpr UINT SBPS_NOBORDERS = 0x0100;
inline constexpr UINT SBPS_POPOUT = 0x0200;
inline constexpr UINT SBPS_DISABLED = 0x04000000;
inline constexpr UINT SBPS_STRETCH = 0x08000000;

// The bar's control style: a size grip at the right end while the frame is not maximized.
inline constexpr DWORD SBARS_SIZEGRIP = 0x0100;

// One pane.
struct CMFCStatusBarPaneInfo {
    UINT nID = 0;
    UINT nStyle = SBPS_NORMAL;
    CRect rect;                     // where it lies in the bar, after the last layout
    int cxText = 0;                 // the width its text is given, in pixels
    std::wstring lpszText;
    std::wstring lpszToolTip;       // empty: the pane has no tip
    COLORREF clrText = static_cast<COLORREF>(-1);   // -1: the visual manager's
};

class CMFCStatusBar : public CPane {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The gap between neighbouring panes, in pixels.
    static constexpr int kGapBetweenPanes = 2;

    CMFCStatusBar();
    ~CMFCStatusBar() override;

    // Creates the bar as a child of `parent` (a frame or any window); `style` carries the window
    // and bar styles (WS_CHILD is added), `controlStyle` SBARS_SIZEGRIP. A bar whose parent is a
    // sizable frame shows a size grip too. A docking frame lists the new bar with its
    // docking manager, which lays it along its edge.
    virtual BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
    virtual BOOL CreateEx(CWnd* parent, DWORD controlStyle = 0, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                          UINT id = AFX_IDW_STATUS_BAR);
    using CPane::Create;
    using CPane::CreateEx;

    // One pane per id, in order, each of the normal style with its id's string (empty when the
    // id has none) as text and that text's width in the bar's font as cxText; ID_SEPARATOR
    // panes start empty and 0 wide. Null `ids` makes `count` empty panes. FALSE for a negative
    // count.
    virtual BOOL SetIndicators(const UINT* ids, int count);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    // The index of the first pane with `id`; -1 when none has it.
    int CommandToIndex(UINT id) const;
    // Of a pane; 0 (or an empty rectangle) for an index outside the panes.
    UINT GetItemID(int index) const;
    void GetItemRect(int index, RECT* rect) const;

    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    // Sets the id, style and text width of a pane at once; the bar is laid out and repainted.
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    UINT GetPaneStyle(int index) const;
    // A changed style lays the bar out again and repaints the pane at once; disabling a pane
    // keeps its text.
    void SetPaneStyle(int index, UINT style);
    using CPane::GetPaneStyle;
    using CPane::SetPaneStyle;
    int GetPaneWidth(int index) const;
    void SetPaneWidth(int index, int width);

    // Gives a pane a new text. The same text changes nothing and repaints nothing; another one
    // repaints only that pane (at once when `update`). FALSE for an index outside the panes.
    virtual BOOL SetPaneText(int index, LPCWSTR text, BOOL update = TRUE);
    std::wstring GetPaneText(int index) const;
    // The tip shown over a pane; empty: none.
    void SetTipText(int index, LPCWSTR text);
    std::wstring GetTipText(int index) const;
    // A text colour of the pane's own (-1: the visual manager's).
    void SetPaneTextColor(int index, COLORREF colour = static_cast<COLORREF>(-1), BOOL update = TRUE);

    // The height the bar needs: a line of its font, a pane's edges, and its own top and bottom
    // borders; 32767 wide.
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    // Places the panes in the bar (the geometry above).
    void RecalcLayout() override;
    void DoPaint(CDC* dc) override;

    // The bar's font: the one set with WM_SETFONT, else the interface's regular font.
    HFONT GetBarFont() const;
    // Whether the size grip shows now, and its square (client coordinates).
    BOOL HasSizeGrip() const;
    CRect GetSizeGripRect() const;

    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }

    // A pane's part: its text (left-aligned, vertically centred, greyed while disabled).
    virtual void OnDrawPane(CDC* dc, CMFCStatusBarPaneInfo* pane);

protected:
    CMFCStatusBarPaneInfo* PaneAt(int index);
    const CMFCStatusBarPaneInfo* PaneAt(int index) const;
    // The width of `text` in the bar's font.
    int MeasureText(const std::wstring& text) const;
    void InvalidatePaneRect(int index, BOOL update);
    // The tip's tools follow the panes: one per pane with a tip text, over that pane.
    void RebuildToolTip();
    void PlaceToolTipTools();

    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);

    std::vector<CMFCStatusBarPaneInfo> m_panes;
    int m_cyTopBorder = 2;
    int m_cyBottomBorder = 0;
    DWORD m_dwControlStyle = 0;
    HFONT m_hFont = nullptr;               // The caller's; null: the interface's regular font.
    CToolTipCtrl* m_pToolTip = nullptr;    // Made by the tooltip manager.
    std::size_t m_toolsAdded = 0;          // Pane indexes the tip may hold tools for.
};

namespace platform {
// Whether a status bar of `controlStyle` shows its size grip now: it asks for one and its
// top-level window is not maximized.
bool StatusBarShowsGrip(const CWnd& bar, DWORD controlStyle);
// The grip's square at the bar's bottom-right corner, as high as the bar below `topBorder`;
// empty when it does not show.
CRect StatusBarGripRect(const CWnd& bar, DWORD controlStyle, int topBorder);
// The control style a status bar of `parent` takes: `controlStyle`, with SBARS_SIZEGRIP added
// for a frame the user can size.
DWORD StatusBarControlStyle(const CWnd& parent, DWORD controlStyle);
// A press on the grip: the bar's top-level window is sized from its bottom-right corner.
void SizeFrameFromStatusBarGrip(const CWnd& bar);
// Makes `bar`'s window as a status bar of `parent` (WS_CHILD added to `style`) and lists it
// with the docking manager of a docking frame. FALSE without a parent window.
BOOL CreateStatusBarWindow(CPane& bar, CWnd* parent, DWORD style, UINT id);
}
