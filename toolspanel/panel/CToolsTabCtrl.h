#pragma once
// The tab strip of the tools panel: one record per page (window, page number, text, tooltip,
// image, detachable, whether it has a tab), one column of tabs 22 pixels times the display scale
// wide at the left or right edge of the page area, the selected page shown and the others
// hidden. A hidden page keeps its place in the tab order, so showing it again puts its tab back
// where it was.
#include "app/automation/CAccessibleWnd.h"
#include "frames/neighbours/ToolsPanel.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"

#include <string>
#include <vector>

class CImageList;
class CToolsRollUpSubDialog;

class CToolsTabCtrl : public CAccessibleWnd<CWnd> {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    static constexpr int kTabWidth = 22;
    static constexpr int kTabsLeft = frames::kToolsTabsLeft;
    static constexpr int kTabsRight = frames::kToolsTabsRight;

    struct PageRecord {
        CWnd* window = nullptr; // the panel dialog owns the page windows
        int page = -1;
        std::wstring text;
        std::wstring tooltip;
        int image = -1;
        bool detachable = false;
        bool hasTab = false;
    };

    // `owner` is the panel dialog whose page area the strip and pages fill.
    explicit CToolsTabCtrl(CWnd* owner);
    ~CToolsTabCtrl() override;

    // The strip's window, a child of the owner, placed over `rect` until the next re-layout.
    BOOL Create(DWORD style, const CRect& rect, UINT id);

    // Hides the window and adds the page with a tab; false for a page number already held.
    bool AddPage(CWnd* window, int image, int page, const std::wstring& text, const std::wstring& tooltip,
                 bool detachable);
    void ShowPage(int page, bool select);
    void HidePage(int page);
    bool HasTab(int page) const;
    int GetSelectedPage() const;
    int GetFirstTabbedPage() const;
    void GetPageOrder(std::vector<int>& pages) const;
    void SetPageOrder(const std::vector<int>& pages);
    void RestoreSubDialogs();
    void ActivateSubDialog(CToolsRollUpSubDialog& subDialog);
    void RecalcLayout();
    int GetRequiredWidth() const;
    void PlaceTabsLeft();
    void PlaceTabsRight();
    int GetPlacement() const { return m_placement; }
    // The page area of the owner the strip and pages fill, in the owner's client coordinates;
    // while none is given, the owner's client rectangle.
    void SetPageArea(const CRect& area) { m_pageArea = area; }
    const std::vector<PageRecord>& GetPages() const { return m_pages; }

    // The images of the tabs; the panel dialog keeps the list. Answers the list given before.
    CImageList* SetImageList(CImageList* images);
    CImageList* GetImageList() const { return m_images; }
    int GetTabThickness() const { return m_thickness; }
    // The tab of the page in the strip's client coordinates; empty while the page has no tab.
    CRect GetTabRect(int page) const;
    // The page whose tab lies under a client point, or -1.
    int HitTestTab(CPoint point) const;

    HRESULT get_accName(VARIANT child, BSTR* name) override;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(HDC dc);
    void OnLButtonDown(UINT flags, CPoint point);

    CWnd* m_owner;                   // the panel dialog, which destroys the strip first
    std::vector<PageRecord> m_pages; // in tab order
    int m_selected = -1;             // page number of the selected tab
    int m_placement = kTabsRight;
    CRect m_pageArea;

    // --- the strip's own steps
    // Selects the page's tab (-1: none), shows its window and hides those of the other tabbed
    // pages; the windows of pages without a tab are left as they are.
    void SelectTab(int page);
    PageRecord* FindRecord(int page);
    const PageRecord* FindRecord(int page) const;
    CRect PageArea() const;
    int TabLength(int tabCount) const;

    const int m_thickness;          // tab width, fixed when the strip is made
    CImageList* m_images = nullptr; // the panel dialog's image list
};
