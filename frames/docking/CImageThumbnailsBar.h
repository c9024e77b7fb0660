#pragma once
// The dockable pane that holds a frame's thumbnail palette. It keeps the palette at least as
// large as its study blocks need in every docking state and tells it whether to arrange them
// one under the other; the main bar's palette can move into the Thumbnails page of the main
// frame's tools panel (the bar then hides) and back, and the bar remembers that choice in the
// registry and in the stored docking layout. Its pane menu carries the program's texts and the
// command that moves the palette into the panel; the palette is its first accessible child.
#include "app/automation/CAccessibleDockablePane.h"

#include <memory>
#include <utility>

class CThumbnailPaletteWnd;

namespace frames {
// The pane menu's command that moves the palette into the tools panel.
inline constexpr UINT ID_DOCK_INTO_TOOLS_PANEL = 32876;
// Handed on to the palette, which passes its first parameter (a window) to its study blocks.
inline constexpr UINT WM_THUMBNAILS_PALETTE_FORWARD = 1053;
}

class CImageThumbnailsBar : public CAccessibleDockablePane {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // A palette goes back to the thumbnails palettes that made it.
    struct PaletteDeleter {
        void operator()(CThumbnailPaletteWnd* palette) const;
    };
    using OwnedPalette = std::unique_ptr<CThumbnailPaletteWnd, PaletteDeleter>;

    // A bar of palette number 0 that is not the main one.
    CImageThumbnailsBar();
    // The main bar has number 1, further bars 2 and up.
    CImageThumbnailsBar(bool mainPalette, int paletteNumber);
    // The palette the bar holds goes with it.
    ~CImageThumbnailsBar() override;

    // Its pane data, then the main-palette flag and the docked-into-the-tools-panel mark as one
    // byte each; a stored byte other than 0 counts as 1.
    void Serialize(CArchive& archive) override;

    CThumbnailPaletteWnd* GetPaletteWnd() const { return m_pPaletteWnd.get(); }
    // The bar holds `palette` (null: none); a palette widens the remembered floating rectangle to
    // the floating minimum.
    void SetPaletteWnd(OwnedPalette palette);
    // The bar gives its palette up (to the tools panel) and holds none.
    OwnedPalette TakePaletteWnd() { return std::move(m_pPaletteWnd); }
    bool IsMainPalette() const { return m_bMainPalette; }
    int GetPaletteNumber() const { return m_nPaletteNumber; }
    bool IsRecentlyDockedInTB() const { return m_bRecentlyDockedInTB; }
    void SetRecentlyDockedInTB(bool docked) { m_bRecentlyDockedInTB = docked; }

    // Raises `size` to what the palette needs: thumbnails of the "ThumbnailsSize" setting two
    // abreast with the scroll bar and the block frame across the arrangement, and 100 (300
    // floating) along it. The arrangement is vertical unless `horizontal` and docked. Nothing
    // without a palette.
    void GetMinimumSize(CSize& size, bool horizontal, bool floating) const;
    // Whether the bar lies along the top or bottom edge (and not at a side).
    bool IsHorizontalAlignment() const;
    // The palette's window placed at the client area's corner, sized as the bar lays it out: the
    // client area raised to the palette's minimum size; then repainted. Nothing without one.
    void FitPaletteToClient();

    // Only in the main frame with a tools panel: the panel's Thumbnails page takes the main
    // bar's palette and shows (activated when asked), and the main bar hides.
    void DockIntoToolsPanel(bool activate);
    // The reverse: the page gives the palette back and hides, the main bar shows.
    void UndockFromToolsPanel();

    // Only further bars close, and none in the DICOM print frame.
    BOOL CanBeClosed() const override;
    // Only the main bar of the main frame, docked at the left or right edge.
    BOOL CanAutoHide() const override;
    // A bar docked again no longer counts as docked into the tools panel.
    BOOL DockPane(CBasePane* dockSite, LPCRECT rect, AFX_DOCK_METHOD method) override;
    // Tells the palette its arrangement before the pane's layout.
    void RecalcLayout() override;
    // The pane state, then "IsRecentlyDockedInTB" in the pane's section.
    BOOL SaveState(LPCWSTR profileName = nullptr, int index = -1, UINT id = static_cast<UINT>(-1)) override;
    // In the main frame the stored mark (or first start, with nothing stored) decides whether
    // the palette lies in the tools panel; success when nothing was stored.
    BOOL LoadState(LPCWSTR profileName = nullptr, int index = -1, UINT id = static_cast<UINT>(-1)) override;
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    void GetMinSize(CSize& size) const override;
    // A floating bar is at least the vertical minimum wide and 300 high.
    BOOL OnBeforeFloat(CRect& rect, AFX_DOCK_METHOD method) override;
    // The program's texts, disabled items removed (docking and floating kept), and for the main
    // bar the command that moves the palette into the tools panel while its page is hidden.
    BOOL OnBeforeShowPaneMenu(CMenu& menu) override;
    BOOL OnAfterShowPaneMenu(int command) override;
    // Unpinning at the left or right puts the bar on that side bar; when the tools panel is
    // already auto-hidden there the palette moves into the panel instead. No bar elsewhere.
    CMFCAutoHideBar* SetAutoHideMode(BOOL mode, DWORD alignment, CMFCAutoHideBar* currentBar = nullptr,
                                     BOOL useTimer = TRUE) override;

    // The palette first, then the pane's own elements.
    int GetAccessibleChildCount() override;
    CAccessibleChild* GetAccessibleChild(int index) override;
    // "mainPalette" and "paletteNumber" beside the pane's state.
    bool WritePaneStateJson(Json::Value& state) override;

protected:
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    BOOL OnEraseBkgnd(HDC dc);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnPaletteForward(WPARAM wParam, LPARAM lParam);

private:
    void Construct();
    // Widens and lengthens `rect` from its top-left corner to the floating bar's minimum size.
    void GrowToFloatingMinimum(CRect& rect) const;
    // Tells the palette to arrange vertically when floating or not horizontal, if that changed.
    void UpdatePaletteArrangement();
    // The palette's window while it exists; null without a palette or before its window is made.
    CWnd* GetPaletteWindow() const;

    OwnedPalette m_pPaletteWnd;
    bool m_bRecentlyDockedInTB = false;
    bool m_bMainPalette = false;
    int m_nPaletteNumber = 0;
};
