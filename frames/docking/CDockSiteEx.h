#pragma once
// A dock site with an identifier of the program's choosing (also its control id), which may lie
// in a flat dialog or in an own floating frame besides a frame window. The docking manager of
// the program's frames keeps these sites in a list of its own. A size change is reported to a
// parent that is a CDockSiteExOwner. Inside a flat dialog the site holds its panes as its own
// children, so that they lie and paint inside the dialog, and the dialog lays the site out.
#include "platform/mfc/docking/CDockSite.h"

#include <cstdint>

class CQuenryDockingManager;

class CDockSiteEx : public CDockSite {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CDockSiteEx() : CDockSiteEx(0, 0) {}
    // `value` is kept for derived sites (the quick-access sites pass 1).
    CDockSiteEx(UINT dockSiteId, std::int32_t value);
    ~CDockSiteEx() override;

    // The frame recorded at creation; without one, inside a flat dialog, the dialog's frame.
    CWnd* GetDockSiteFrameWnd() const override;
    // Inside a flat dialog the owning dialog lays the site out again; elsewhere the frame lays
    // itself out.
    void AdjustDockingLayout() override;
    // Inside a flat dialog a pane docked here becomes the site's child, and one taken out goes
    // back to its frame's window; either way the site is laid out again.
    BOOL DockPane(CPane* pane, AFX_DOCK_METHOD method, LPCRECT rect) override;
    BOOL DockPaneInRow(CPane* pane, std::size_t row) override;
    BOOL RemovePane(CPane* pane, AFX_DOCK_METHOD method = DM_UNKNOWN) override;
    // Both create the window collapsed onto the edge of its alignment, with no extended style
    // and the site's own identifier as control id (`id` is not used); not made visible.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, DWORD barStyle, UINT id,
                CCreateContext* context = nullptr) override;
    BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, DWORD barStyle, UINT id,
                  CCreateContext* context = nullptr) override;
    using CDockSite::CreateEx;

    std::int32_t GetValue() const { return m_value; }

protected:
    void OnSizeEx(UINT type, int cx, int cy);

private:
    bool IsInFlatDialog() const;
    // Makes a pane docked here a child of the site and lays the site out again.
    void TakeIntoDialog(CPane& pane);

    friend class CQuenryDockingManager;
    std::int32_t m_value = 0;
    // The manager whose own list holds the site; it forgets the site when the object goes.
    CQuenryDockingManager* m_pOwnerManager = nullptr;
};
