#pragma once
// The tools panel: the dialog that fills the tools pane, with the two dock sites of the
// quick-access toolbar along its top and bottom edges, the page tab strip, and the pages (roll-ups
// of the sub-dialogs' group boxes, and the Thumbnails page). It owns the pages through their
// records; the main frame reaches every sub-dialog by its identifier through it.
#include "app/automation/CAccessibleWnd.h"
#include "frames/docking/CDockSiteExOwner.h"
#include "frames/neighbours/ToolsPanel.h"
#include "platform/mfc/controls/CImageList.h"
#include "platform/mfc/core/CRect.h"
#include "toolspanel/base/ToolsPanelHost.h"
#include "toolspanel/panel/ToolsPageRecord.h"
#include "ui/dialogs/CFlatDialog.h"

#include <json/value.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class CBasePane;
class CDC;
class CQuickAccessDockSite;
class CToolsGenericTab;
class CToolsRollUpSubDialog;
class CToolsRollUpSubDialogFrame;
class CToolsRollupCtrl;
class CToolsTabCtrl;
class CToolsThmbWnd;

class CToolsGenericDlg : public CAccessibleWnd<CFlatDialog>, public CDockSiteExOwner, public ToolsPanelHost {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The pages by number (9 is not used).
    static constexpr int kToolsPage = frames::kToolsToolsPage;
    static constexpr int kLayoutPage = frames::kLayoutToolsPage;
    static constexpr int kMeasurementsPage = frames::kMeasurementsToolsPage;
    static constexpr int kSectionsPage = frames::kSectionsToolsPage;
    static constexpr int kFusionPage = frames::kFusionToolsPage;
    static constexpr int kThreeDPage = frames::kThreeDToolsPage;
    static constexpr int kDsaPage = frames::kDsaToolsPage;
    static constexpr int kRoiPage = frames::kRoiToolsPage;
    static constexpr int kAutoRoiPage = frames::kAutoRoiToolsPage;
    static constexpr int kAnalysesPage = frames::kAnalysesToolsPage;
    static constexpr int kThumbnailsPage = frames::kThumbnailsToolsPage;
    static constexpr int kCprPage = frames::kCurvedReformationToolsPage;
    // The quick-access dock sites' window identifiers.
    static constexpr UINT kTopDockSiteId = 59417;
    static constexpr UINT kBottomDockSiteId = 59418;

    // `pane` hosts the dialog; the dialog's window is made as the pane's child (Create).
    explicit CToolsGenericDlg(CToolsGenericTab* pane);
    ~CToolsGenericDlg() override;

    // --- Look-up.
    // Null while there is no tab strip.
    CToolsRollUpSubDialog* FindSubDialog(int identifier) const;
    CWnd* GetPage(int page) const;
    int GetPageIndex(const CWnd* window) const;
    CToolsRollupCtrl* FindPageOf(const CToolsRollUpSubDialog& subDialog) override;
    int GetIndexInPage(const CToolsRollUpSubDialog& subDialog) override;
    CToolsThmbWnd* GetThumbnailsPage() const;
    std::vector<CToolsRollUpSubDialogFrame*> GetFloatingFrames() const;
    bool IsSubDialogDocked(int identifier) const;
    // Every sub-dialog, page by page in order-number order.
    std::vector<CToolsRollUpSubDialog*> GetSubDialogs() const;
    // The page's record, its sub-dialogs by the order numbers they stand under; null for a page
    // the panel does not have.
    const ToolsPageRecord* FindRecord(int page) const;

    // --- Pages and tabs.
    void ActivateSubDialog(int identifier) override;
    void ShowPageOf(CWnd* page, bool show, bool select) override;
    void ShowPageIfDocked(int page);
    void HidePageIfDocked(int page);
    void HideContextPages();
    bool IsPageHidden(int page) const;
    bool IsPageVisible(int page) const;
    bool IsThumbnailsPageVisible() const;
    void SelectThumbnailsPage();
    // Screen coordinates; empty when the Thumbnails page has no tab.
    CRect GetThumbnailsTabRect() const;
    void SelectPageOf(CToolsRollupCtrl& page) override;

    // --- Geometry.
    // Client coordinates.
    CRect GetPageAreaRect() const;
    CRect GetPageAreaScreenRect() override;
    int GetRequiredWidth() const;
    int GetDockSitesHeight() const;
    // The edge the tabs run along (CToolsTabCtrl::kTabsLeft or kTabsRight); kTabsRight also while
    // there is no tab strip.
    int GetTabPlacement() const;
    void PlaceTabsLeft();
    void PlaceTabsRight();
    void RecalcDockSites() override;
    void OnDockSiteLayoutChanged() override;

    // --- Other operations.
    void IdleUpdateSubDialogs();
    void SaveState();
    // "dockedQuickAccessToolbar": "Top" or "Bottom" (the bottom winning) for a site holding a
    // bar; nothing, leaving `state` as it is, when neither holds one.
    bool WriteStateJson(Json::Value& state) const;

    CToolsGenericTab* GetPane() const { return m_pane; }
    CToolsTabCtrl* GetTabCtrl() const { return m_tabCtrl.get(); }
    CQuickAccessDockSite* GetTopDockSite() const { return m_topDockSite.get(); }
    CQuickAccessDockSite* GetBottomDockSite() const { return m_bottomDockSite.get(); }

    // --- The dialog.
    BOOL OnInitDialog() override;
    const NotificationMap& GetNotificationMap() const override;

    // --- Accessibility: child 1 the tab strip, then the pages by number.
    int GetAccessibleChildCount() override;
    CAccessibleChild* GetAccessibleChild(int index) override;
    // "ToolsTabs" for the dialog itself.
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    // The dialog itself: the compact JSON text of WriteStateJson, null without a docked bar.
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;

private:
    bool HasSelectedTab() const;

protected:
    void OnOK() override {}
    void OnCancel() override {}

    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    void OnSize(UINT type, int width, int height);
    void OnPaint();
    BOOL OnEraseBkgnd(HDC dc);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);

    CToolsGenericTab* m_pane = nullptr; // the pane destroys the dialog's window before it goes
    std::map<int, ToolsPageRecord> m_pages;
    std::unique_ptr<CToolsTabCtrl> m_tabCtrl;
    std::unique_ptr<CQuickAccessDockSite> m_topDockSite;
    std::unique_ptr<CQuickAccessDockSite> m_bottomDockSite;
    CImageList m_tabImages;

private:
    // --- The steps of the panel's creation.
    void CreateDockSites();
    void CreateTabStrip();
    void ConstructSubDialogs();
    void CreateThumbnailsPage();
    void CreateSubDialogWindows(int page, ToolsPageRecord& record);
    void AddTabs();
    // "SelectedTab" and "TabsOrder" of the last run.
    void RestoreSelectedTab();
    void RestoreTabsOrder();
    // Takes `subDialog` into the record of `page` (made on first need) under its stored order
    // number, or the next spare one when that is taken; a page that cannot be made drops it.
    void AddSubDialog(int page, std::unique_ptr<CToolsRollUpSubDialog> subDialog, UINT captionId);
    // The record of a new roll-up page; null when its window cannot be made.
    ToolsPageRecord* CreatePage(int page);

    // The tab strip's image list from the command images of the pages, again after a look change.
    void BuildTabImages();
    INT_PTR OnApplicationLookNotification(UINT_PTR, UINT_PTR);

    // The page of a window, the Thumbnails page for none; -1 when it is no page of this panel.
    int PageOfWindow(const CWnd* window) const;
    bool HasFloatingSubDialog(const ToolsPageRecord& record) const;
    bool HasDockedSubDialog(const ToolsPageRecord& record) const;
    // The pane the dialog lies in, for the pane background; null when it lies in no pane.
    CBasePane* HostPane() const;
    // The rectangle the pages take, in client coordinates: the visible Thumbnails page's, else the
    // Measurements page's, else any page's; empty without one.
    CRect PageWindowRect() const;
    void PaintPanel(CDC& dc, const CRect& client);
    // The tab strip re-lays out its pages in the page area, and the dialog is drawn again.
    void OnDockSitesChanged();
    // The docked bars go back to the main frame and the sites leave its docking.
    void ReleaseDockSites();

    // Set while the dock sites are laid out: their size changes call back into the layout.
    bool m_layingOutDockSites = false;
};
