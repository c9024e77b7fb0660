#pragma once
// The quick-access toolbar: the user's own list of commands, normally docked at the top of the
// tools panel. It docks in the tools panel's quick-access sites, the main frame's quick-access
// sites and auto-hide strips, spans the tools panel's sites, and remembers the site it was last
// docked in ("RecentDockBarID" beside the pane's stored state).
#include "frames/bars/CQuickToolBar.h"

#include <vector>

class CFrameWnd;

class CQuickAccessToolbar : public CQuickToolBar {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The control id, also the toolbar resource of the default commands.
    static constexpr UINT kQuickAccessToolbarId = 870;

    // Builds the bar in `frame`: the main frame's four quick-access sites, the window, the
    // customise button, command routing through the frame, and the stored command list (else
    // resource 870's). Null when the bar or its window cannot be made.
    [[nodiscard]] static CQuickAccessToolbar* CreateQuickAccessToolbar(CFrameWnd& frame);

    // The buttons become `commands` (0: a separator) without the removed toolbar commands, each
    // with the image the shared command images give it.
    void SetQuickAccessButtons(const std::vector<UINT>& commands);
    // The bar's own list again, its update pass and its layout.
    void ReapplyQuickAccessButtons();
    // The commands of the buttons in order, the customise button left out.
    const std::vector<UINT>& GetQuickAccessCommands() const { return m_commands; }
    int GetRecentDockSiteId() const { return m_recentDockSiteId; }
    void SetRecentDockSiteId(int id) { m_recentDockSiteId = id; }

    BOOL CanBeDocked(CBasePane* dockBar) const override;
    BOOL LoadState(LPCWSTR profileName = nullptr, int index = -1, UINT id = static_cast<UINT>(-1)) override;
    BOOL SaveState(LPCWSTR profileName = nullptr, int index = -1, UINT id = static_cast<UINT>(-1)) override;
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    void SetDockState(CDockingManager* manager) override;
    int InsertButton(CMFCToolBarButton* button, int index = -1) override;
    using CMFCToolBar::InsertButton;
    int InsertSeparator(INT_PTR index = -1) override;
    BOOL RemoveButton(int index) override;
    void RemoveAllButtons() override;

private:
    // Whether the bar lies in one of the program's frames, whose docking manager knows the
    // program's dock sites.
    bool IsInProgramFrame() const;
    void RebuildCommandList();

    int m_recentDockSiteId = -1;
    std::vector<UINT> m_commands;
};
