#pragma once
// The Thumbnails page of the tools panel (page 11): an empty host window. While the user keeps
// the thumbnails in the tools panel instead of in their own dockable bar, the main frame's
// thumbnail palette lives in this page and fills it. The palette has one host at a time, the main
// thumbnails bar or this page; while it lives here the page holds it. Dragging the Thumbnails tab
// out of the panel's tab strip (the registered message "WM_TOOLSTAB_DETACH") hands the palette
// back to the bar, floats the bar under the cursor and lets the held button go on dragging it.
// Interface thread only.
#include "app/automation/CAccessibleWnd.h"
#include "app/notify/CNotificationTarget.h"
#include "frames/docking/CImageThumbnailsBar.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"

class CToolsThmbWnd : public CAccessibleWnd<CWnd>, public CNotificationTarget {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The name automation clients read for the page.
    static constexpr const wchar_t* kWindowName = L"ToolsTab.Thumbnails";
    // How far below the floating bar's top edge the cursor holds it after a detach.
    static constexpr int kDetachGripOffset = 4;

    // Registers the page's window class.
    CToolsThmbWnd();
    // A palette still hosted goes with the page.
    ~CToolsThmbWnd() override;

    // The page's window, with the window text "THMB" until the panel names it.
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

    // Takes the palette of the main frame's thumbnails bar into the page (nothing when one is
    // hosted already). False without a main frame; true without a bar or a palette to take.
    bool AttachPalette();
    // Gives the hosted palette back to the main thumbnails bar. False only when a palette is
    // hosted and the bar cannot take it (no bar, or the bar holds another palette): the page
    // keeps it then.
    bool ReleasePalette();
    bool HasPalette() const { return m_palette != nullptr; }
    // The hosted palette's window; null when none is hosted.
    CWnd* GetPalette() const;

    // The number of the registered message the tab strip sends when the page's tab is dragged out.
    static UINT DetachMessage();

    // --- Accessibility: the hosted palette is the one element.
    int GetAccessibleChildCount() override;
    CAccessibleChild* GetAccessibleChild(int index) override;
    // The page itself with the take-selection flag selects its tab, putting the thumbnails into
    // the panel first when they lie in their bar; other children as the elements answer.
    HRESULT accSelect(LONG flags, VARIANT child) override;

protected:
    void OnDestroy();
    void OnSize(UINT type, int width, int height);
    void OnShowWindow(BOOL show, UINT status);
    BOOL OnEraseBkgnd(HDC dc);
    // The tab strip's detach; 1 when the bar floats under the cursor, 0 when nothing detached
    // (no bar, or a bar that holds another palette and so cannot take the hosted one back).
    LRESULT OnDetach(WPARAM wParam, LPARAM lParam);

private:
    // The hosted palette goes back to the main bar when the bar has none, else it is deleted.
    void LetPaletteGo();

    LPCWSTR m_windowClass = nullptr;
    // The page is registered with the notification manager while its window is shown.
    bool m_registered = false;
    CImageThumbnailsBar::OwnedPalette m_palette;
};
