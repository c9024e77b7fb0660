#pragma once
// The tab strip of the tools panel: one record per page (window, page number, text, tooltip,
// image, detachable, whether it has a tab), one column of tabs 22 pixels times the display scale
// wide at the left or right edge of the page area, the selected page shown and the others
// hidden.
#include "app/automation/CAccessibleWnd.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"

#include <string>
#include <vector>

class CToolsRollUpSubDialog;

class CToolsTabCtrl : public CAccessibleWnd<CWnd> {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    static constexpr int kTabWidth = 22;
    static constexpr int kTabsLeft = 0;
    static constexpr int kTabsRight = 1;

    struct PageRecord {
        CWnd* window = nullptr;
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
    // The page area of the owner the strip and pages fill, in the owner's client coordinates.
    void SetPageArea(const CRect& area) { m_pageArea = area; }
    const std::vector<PageRecord>& GetPages() const { return m_pages; }

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);

    CWnd* m_owner;
    std::vector<PageRecord> m_pages; // in tab order
    int m_selected = -1;             // page number of the selected tab
    int m_placement = kTabsLeft;
    CRect m_pageArea;
};
