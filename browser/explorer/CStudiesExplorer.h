#pragma once
// The modal window in which the user picks studies to open: a flat, resizable dialog with its
// pages behind a tab strip (here the one search page), whose chosen studies go to the study
// loading dialog once the window is gone. One explorer at most is open at a time.
#include "platform/base/Types.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "ui/controls/CDialogTabCtrl.h"
#include "ui/dialogs/CFlatDialog.h"
#include "ui/dialogs/CFlatWindowCaptionDrawer.h"

#include <cstdint>
#include <string>
#include <vector>

class CStudiesExplorerTab;
class CStudiesSearchDlg;

// The skinned dialog base is already the explorer's notification target: it registers without codes
// of its own.
class CStudiesExplorer : public CFlatDialog, public CFlatWindowCaptionDrawer {
public:
    QV_DECLARE_MESSAGE_MAP()

    static constexpr UINT kTemplateId = IDD_STUDIES_EXPLORER;
    static constexpr int kTabId = 1494;      // IDC_TAB
    static constexpr UINT kIconId = 10003;   // the small icon of the explorer and of its search page
    static constexpr UINT kStatusFilterChangedCommand = ID_STUDY_STATUS_FILTER_CHANGED;
    static constexpr UINT kOpenStudyCommand = ID_OPEN_STUDY;
    static constexpr UINT kOpenWorklistStudyCommand = ID_OPEN_WORKLIST_STUDY;
    static constexpr UINT kOpenReceivedSentStudyCommand = ID_OPEN_RECEIVEDSENT_STUDY;
    // What CarryOutCommand answers for a command that opens nothing.
    static constexpr std::intptr_t kNotAnOpenCommand = 4096;
    static constexpr wchar_t kControlName[] = L"STUDIESSELECT_WINDOW";
    static constexpr wchar_t kPlacementName[] = L"StudiesExplorer";
    static constexpr wchar_t kTabValue[] = L"StudiesExplorerTab";
    static constexpr wchar_t kNotForClinicalUse[] = L"NOT FOR CLINICAL USE";
    static constexpr COLORREF kNotForClinicalUseColour = RGB(255, 60, 40);
    // Bit 0 of the page mask: the search page.
    static constexpr std::int32_t kSearchPageBit = 1;

    struct Page {
        CStudiesExplorerTab* window = nullptr;
        std::wstring title;
    };

    CStudiesExplorer(CWnd* owner, std::int32_t initialPage, std::int32_t pageMask);
    ~CStudiesExplorer() override;
    CStudiesExplorer(const CStudiesExplorer&) = delete;
    CStudiesExplorer& operator=(const CStudiesExplorer&) = delete;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool DrawCaptionPart(int part, HDC dc, const RECT& rect) override;

    // For ID_OPEN_STUDY, ID_OPEN_WORKLIST_STUDY and ID_OPEN_RECEIVEDSENT_STUDY: loads the chosen
    // studies and answers the loading result; kNotAnOpenCommand for any other command.
    std::intptr_t CarryOutCommand(UINT command);

    bool AddPage(CStudiesExplorerTab* page, const std::wstring& title);
    bool SelectPage(int index);
    void ShowCurrentPage();
    void Layout();
    SIZE MinimumSize();

    CStudiesSearchDlg* GetSearchTab() const { return m_searchTab; }
    CDialogTabCtrl& GetTabs() { return m_tabs; }
    const std::vector<Page>& GetPages() const { return m_pages; }
    int GetInitialPage() const { return m_initialPage; }
    COLORREF GetBackground() const { return m_background; }

    // The open explorer of the process, or null.
    static CStudiesExplorer* GetOpenExplorer();

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void PickBackground();
    void OnSize(UINT type, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnDestroy();
    void OnTabChanged(NMHDR* header, LRESULT* result);
    void OnStatusFilterChanged();
    // WM_MOUSEWHEEL: true when the page under the cursor took the turn.
    bool ForwardWheel(WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The strip's width as the layout gives it (0 without pages).
    int TabStripWidth();
    bool DrawCaptionBackground(HDC dc, const RECT& rect);
    bool DrawCaptionText(HDC dc, const RECT& rect);

    CWnd* m_ownerWnd = nullptr;
    CDialogTabCtrl m_tabs;
    std::vector<Page> m_pages;
    int m_initialPage = -1;
    CStudiesExplorerTab* m_firstPage = nullptr;
    CStudiesSearchDlg* m_searchTab = nullptr;
    int m_maxPageWidth = 0;
    int m_maxPageHeight = 0;
    COLORREF m_background = 0;
};
