#pragma once
// The tab strip of the tools panel: a vertical, owner-drawn column of icon-only tabs along one
// side of the panel's page area, one tab per page. It keeps every page in tab order, shows the
// selected page's window and hides the others, places the page windows beside itself, lets the
// user reorder the tabs by dragging them and drag a detachable page out of the strip, gives each
// tab a tooltip and names its tabs for accessibility. It selects tabs itself and tells its owner
// nothing of it.
//
// A hidden page keeps its place in the tab order, so showing it again puts its tab back where it
// was; the tab index of a page with a tab is the number of pages with a tab before it.
#include "app/automation/CAccessibleWnd.h"
#include "frames/neighbours/ToolsPanel.h"
#include "platform/mfc/bars/ManagedToolTip.h"
#include "platform/mfc/controls/CTabCtrl.h"
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CRect.h"

#include <string>
#include <vector>

class CDC;
class CImageList;
class CToolTipCtrl;
class CToolsRollUpSubDialog;

// One page of the strip.
struct ToolsTabPage {
    CWnd* window = nullptr; // the panel dialog owns the page windows and outlives the strip
    int page = -1;          // the page's number in the tools panel
    std::wstring text;      // the tab item's text, never drawn
    std::wstring tooltip;   // empty: the tab has no tooltip
    int image = -1;         // in the strip's image list; -1: none
    bool detachable = false;
    bool hasTab = false;
};

class CToolsTabCtrl : public CAccessibleWnd<CTabCtrl> {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    using PageRecord = ToolsTabPage;

    // The tabs' thickness across the strip before the interface scale.
    static constexpr int kTabWidth = 22;
    static constexpr int kTabsLeft = frames::kToolsTabsLeft;
    static constexpr int kTabsRight = frames::kToolsTabsRight;
    // Before the window is made the strip lies on neither side.
    static constexpr int kTabsUnplaced = -1;

    // `owner` is the panel dialog whose page area the strip and pages fill.
    explicit CToolsTabCtrl(CWnd* owner);
    ~CToolsTabCtrl() override;

    // The strip's window, a child of the owner over `rect`; it moves to its side at once.
    BOOL Create(DWORD style, const CRect& rect, UINT id);

    // --- Pages and tabs
    // Hides the window and adds the page with a tab at the end; false, changing nothing, for a
    // page number already held.
    bool AddPage(CWnd* window, int image, int page, const std::wstring& text, const std::wstring& tooltip,
                 bool detachable);
    // Gives the page its tab back in its place and selects it when asked; a number the strip
    // does not hold does nothing.
    void ShowPage(int page, bool select);
    // Removes the page's tab; the selection moves to the next tab first, or the one before.
    void HidePage(int page);
    // Selects the tab (-1: none), shows its page's window and hides those of the other tabbed
    // pages; the windows of pages without a tab are left as they are.
    void SelectTab(int index);
    bool HasTab(int page) const;
    // -1 while no tab is selected.
    int GetSelectedPage() const;
    int GetFirstTabbedPage() const;
    // The page of the tab `index`; null for an index without a tab.
    const ToolsTabPage* GetShownPage(int index) const;
    // Any page, with a tab or without; null for a number the strip does not hold.
    const ToolsTabPage* FindPage(int page) const;
    // Every page in tab order, those without a tab included.
    void GetPageOrder(std::vector<int>& pages) const;
    // Moves the listed pages to the front in the list's order. A number the strip does not hold
    // leaves its position as it is; a number listed twice counts at its first place only.
    void SetPageOrder(const std::vector<int>& pages);
    const std::vector<ToolsTabPage>& GetPages() const { return m_pages; }

    // --- Sub-dialogs of the roll-up pages
    // Selects the page whose roll-up holds the sub-dialog and opens its group.
    void ActivateSubDialog(CToolsRollUpSubDialog& subDialog);
    // The stored expand states of the tabbed pages' groups, then their floating sub-dialogs.
    void RestoreSubDialogs();

    // --- Geometry
    // Every page window and the strip stretched to the owner's page area.
    void RecalcLayout();
    // The width the panel needs for the strip and the pages.
    int GetRequiredWidth() const;
    void PlaceTabsLeft();
    void PlaceTabsRight();
    // kTabsLeft, kTabsRight, or kTabsUnplaced before the window is made.
    int GetPlacement() const { return m_placement; }
    // Puts one page window beside the strip, and the strip beside the widest page.
    void PlacePage(CWnd* window);
    // The page area of the owner the strip and pages fill, in the owner's client coordinates;
    // while none is given, the owner's client rectangle.
    void SetPageArea(const CRect& area) { m_pageArea = area; }
    // The tab items again from the tabbed pages, in tab order.
    void RebuildTabs();
    // The tabs share the strip's height, each at most four thicknesses long.
    void ResizeTabs();
    // One tool per tabbed page with a tooltip, over its tab.
    void UpdateTooltips();
    // Whether the focus lies on the strip or anywhere inside the owner.
    bool HasFocusWithin() const;

    // --- Looks
    // The images of the tabs; the panel dialog keeps the list. Answers the list given before.
    CImageList* SetImageList(CImageList* images);
    CImageList* GetImageList() const { return m_images; }
    int GetTabThickness() const { return m_thickness; }
    // The tab of the page in the strip's client coordinates; empty while the page has no tab.
    CRect GetTabRect(int page) const;
    // The page whose tab lies under a client point, or -1.
    int HitTestTab(CPoint point) const;
    // The tooltip control of the tabs; null without a window.
    CToolTipCtrl* GetToolTip() const { return m_toolTip.Get(); }

    BOOL PreTranslateMessage(MSG* message) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    // Child n is the n-th tab: its rectangle on the screen.
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;

protected:
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    void OnSize(UINT type, int width, int height);
    void OnPaint();
    BOOL OnEraseBkgnd(HDC dc);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    LRESULT OnLButtonDblClk(WPARAM wParam, LPARAM lParam);
    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    LRESULT OnWindowPosChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnCancelMode(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);

private:
    ToolsTabPage* FindRecord(int page);
    // The index of the tab under a client point, or -1.
    int TabIndexAt(CPoint point) const;
    // The tab index of a tabbed page; -1 without a tab.
    int TabIndexOf(int page) const;
    CRect PageArea() const;
    // The widest client width of all page windows.
    int WidestPage() const;
    // The strip's own rectangle in the owner's client coordinates.
    CRect RectInOwner() const;
    void EndDrag();
    // The detach of a dragged page: its tab goes, the page is asked, and the tab comes back
    // selected when the page stays.
    void DetachPage(int page);
    void Paint(CDC& dc, const CRect& client);
    // The background of the docking pane the strip lies in; false when it lies in none.
    bool FillPaneBackground(CDC& dc, const CRect& client);

    CWnd* m_owner;                    // the panel dialog, which destroys the strip first
    std::vector<ToolsTabPage> m_pages; // in tab order
    int m_placement = kTabsUnplaced;
    CRect m_pageArea;
    const int m_thickness;          // fixed when the strip is made
    CImageList* m_images = nullptr; // the panel dialog's image list
    ManagedToolTip m_toolTip;
    int m_toolCount = 0;               // tools the tooltip holds, ids 1 to this count

    int m_hover = -1; // the tab index under the mouse
    bool m_trackingLeave = false;
    bool m_dragging = false;
    int m_draggedPage = -1;
    CPoint m_dragStart;
    // Set when the strip moved; a press that moves it through its selection starts no drag.
    bool m_moved = false;
};
