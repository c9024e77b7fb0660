#pragma once
// The explorer's page over the local study store: the studies list, refreshed by a search on a
// worker thread behind a cancellable wait dialog, and the open button.
#include "browser/explorer/CStudiesExplorerTab.h"
#include "browser/list/CStudiesListCtrl.h"
#include "browser/list/SelectedStudy.h"
#include "browser/list/StudiesListOwner.h"
#include "dicom/StudiesSourceKey.h"
#include "dicom/StudyQuery.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/mfc/core/CFont.h"
#include "studies/CDICOMServices.h"
#include "ui/controls/CButtonEx.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CWaitDlg;
class CWorkerThread;
class CStudiesExplorer;

// A notification target through its skinned-dialog base.
class CStudiesSearchDlg : public CStudiesExplorerTab, public StudiesListOwner {
public:
    QV_DECLARE_MESSAGE_MAP()
    const NotificationMap& GetNotificationMap() const override;

    static constexpr UINT kTemplateId = IDD_STUDIES_SEARCH;
    static constexpr int kListId = 11007;                 // IDC_STUDIES_LIST
    static constexpr int kOpenButtonId = ID_OPEN_STUDY;
    static constexpr int kDicomdirButtonId = 1028;        // the split button of recent DICOMDIR folders
    static constexpr UINT kSearchCommand = 11006;         // a search with a fresh search state
    static constexpr UINT kSearchKeepingCommand = 11072;  // a search keeping the search state
    static constexpr UINT kRefreshMessage = WM_USER + 39; // 1063
    static constexpr UINT_PTR kCancelTimerId = 202;
    static constexpr UINT kCancelTimerPeriod = 3000; // ms from the soft cancel to the hard one
    static constexpr UINT kBrowseCommand = ID_CHOICE_FIRST;
    static constexpr UINT kFirstFolderCommand = ID_CHOICE_FIRST + 1;
    static constexpr wchar_t kControlName[] = L"STUDIESSEARCH_WINDOW";
    // Window-position settings values of the two column layouts.
    static constexpr wchar_t kListLayoutValue[] = L"StudiesSearchList";
    static constexpr wchar_t kSubListLayoutValue[] = L"StudiesSubList";

    // `explorer` is the parent; `owner` the window the explorer was opened for (the services
    // object's owner window).
    CStudiesSearchDlg(CWnd* explorer, CWnd* owner);
    ~CStudiesSearchDlg() override;
    CStudiesSearchDlg(const CStudiesSearchDlg&) = delete;
    CStudiesSearchDlg& operator=(const CStudiesSearchDlg&) = delete;

    UINT GetTemplateID() const override { return kTemplateId; }
    bool CanClose(bool ok) override;
    BOOL OnInitDialog() override;

    // StudiesListOwner
    zodcm::StudiesSourceKey GetSourceKey() const override { return m_sourceKey; }
    CDICOMServices& GetServices() override { return m_services; }
    // The list's double click and the open button: ends the explorer with ID_OPEN_STUDY when
    // something is chosen.
    void OpenSelected() override;

    void Refresh();
    void ReloadList();
    void Search(bool keepState);
    // The explorer calls it last while it initialises.
    void RestorePosition();
    void SaveColumnLayouts();
    // Whether a search runs (its worker exists).
    bool IsSearching() const { return m_searchThread != nullptr; }

    // Read by the explorer.
    bool m_closeOpenStudiesFirst = false;
    std::vector<SelectedStudy> m_chosen;

    CStudiesListCtrl& GetList() { return m_list; }
    CButtonEx& GetOpenButton() { return m_openButton; }
    CWaitDlg* GetWaitDialog() const { return m_waitDialog; }
    UINT_PTR GetCancelTimer() const { return m_cancelTimer; }
    const std::wstring& GetDicomdirChoice() const { return m_dicomdirChoice; }
    SIZE GetInitialSize() const { return m_initialSize; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The work function of a search, on its worker thread.
    std::intptr_t SearchWork();
    // The wait dialog's Cancel, on the interface thread: the soft cancel, then timer 202.
    void CancelSearch();
    // Commands 11006 and 11072.
    void SearchFresh() { Search(false); }
    void SearchKeeping() { Search(true); }
    void OnStudiesListChanged(UINT_PTR kind, UINT_PTR second);
    void OnSize(UINT type, int cx, int cy);
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    LRESULT OnDicomdirDropDown(NMHDR* header);
    LRESULT OnRefreshMessage(WPARAM, LPARAM);
    // Enables the open button exactly when `enable`, touching it only when that changes.
    void EnableOpenButton(bool enable);

    CStudiesListCtrl m_list;
    CDICOMServices m_services;
    CButtonEx m_openButton;
    zodcm::StudiesSourceKey m_sourceKey;
    StudyQuery m_query;
    CWorkerThread* m_searchThread = nullptr;
    CWaitDlg* m_waitDialog = nullptr;
    UINT_PTR m_cancelTimer = 0;
    bool m_refreshing = false;
    CFont m_font;
    HWND m_headerWnd = nullptr;
    SIZE m_initialSize{0, 0};
    std::wstring m_dicomdirChoice;
    // The folders of the drop-down's items, by command from kFirstFolderCommand, while it is open.
    std::vector<std::wstring> m_dicomdirItems;
    bool m_registered = false; // with the notification manager
};
