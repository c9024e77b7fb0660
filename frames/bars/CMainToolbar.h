#pragma once
// The main toolbar: the program's principal command bar. It docks only in four dock sites of its
// own along the main frame's edges (or in an auto-hide strip), keeps its dock row to itself and
// spans it, lays itself out in columns when docked at the left or right (no separator at the top
// of a column, none right after another), replaces some buttons by drop-down pickers and
// remembers where it was docked.
#include "frames/bars/CQuenryToolBar.h"

#include <array>
#include <map>
#include <vector>

class CFrameWnd;
class CMainToolbarDockSite;

class CMainToolbar : public CQuenryToolBar {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMainToolbar();
    ~CMainToolbar() override;

    BOOL CanBeDocked(CBasePane* dockBar) const override;
    BOOL ShowsTextLabels() const override;
    void RecalcLayout() override;
    // Lays the bar and its frame out, and paints it at once; while the buttons are being set,
    // only once they all are.
    void AdjustLayout() override;
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    CSize CalcSize(BOOL vertical) override;
    BOOL IsChangeState(int offset, CBasePane** targetSite) const override;
    CSize CalcLayout(DWORD mode, int length = -1) override;
    void AdjustLocations() override;
    void DrawSeparator(CDC* dc, const CRect& rect, BOOL horizontal) override;

    // Sets the wrap flags of a bar docked at the left or right so that no column ends below
    // `height`; answers the number of columns.
    int WrapColumns(int height);

    // The bar's buttons become `commands` (0: a separator) without the removed toolbar commands,
    // each with its image in toolbar resource 402, trailing separators hidden, the table's texts
    // and drop-downs in place: true.
    bool SetMainToolbarButtons(const std::vector<UINT>& commands);
    // The commands the bar was last given.
    const std::vector<UINT>& GetMainToolbarCommands() const { return m_commands; }
    // The bar's own images become those of toolbar resource `resourceId` (a large set that has no
    // toolbar resource of its own falls back to the small one below it); the buttons stay.
    void LoadImages(UINT resourceId);

    // The stored docking state taken again: floating at the stored place, or docked in the own
    // site of the stored edge.
    void ApplyMainToolbarDockingState();
    // Where the bar lies now, stored.
    void SaveMainToolbarDockingState();

    // The own dock sites in the order top, left, bottom, right (null before they are made).
    CMainToolbarDockSite* GetOwnDockSite(int index) const;

    // Builds the bar in `frame` (creation steps 1 to 6); null when the window cannot be made,
    // toolbar resource 402 is missing or the customise text does not load.
    [[nodiscard]] static CMainToolbar* CreateMainToolbar(CFrameWnd& frame);

    // The image index of `command` in toolbar resource 402 (0 when it does not list it).
    int GetCommandImage(UINT command) const;

private:
    // Docked at the left or right.
    bool IsVerticalDocked() const;
    // The size a visible button takes in a column.
    CSize ColumnButtonSize(CMFCToolBarButton& button, CDC& dc) const;
    void CreateDockSites(CFrameWnd& frame);
    void ConfigureButtons();

    std::map<UINT, int> m_commandPositions;
    std::array<CMainToolbarDockSite*, 4> m_dockSites{};
    std::vector<UINT> m_commands;
    // Setting the buttons replaces them one by one, each replacement asking for a layout of the
    // whole frame: the layouts wait for the last button.
    bool m_settingButtons = false;
};

namespace frames {

// The dragging rule of the main toolbar, given what the bar sees (all in screen coordinates):
// whether the bar changes between docked and floating.
struct MainToolbarDragState {
    CPoint cursor;
    CRect bar;         // the bar's window
    CRect virtualRect; // where the bar would lie
    int offset = 0;
    // Docked: the bar's dock site and whether it runs horizontally.
    bool docked = false;
    CRect site;
    bool siteHorizontal = true;
    // Floating: the own dock site under the cursor, when there is one the bar may dock in.
    bool hasTarget = false;
    CRect target;
};
bool IsMainToolbarStateChange(const MainToolbarDragState& state);
}
