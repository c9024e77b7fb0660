#pragma once
// A dock site with an identifier of the program's choosing (also its control id), which may lie
// in a flat dialog or in an own floating frame besides a frame window. The docking manager of
// the program's frames keeps these sites in a list of its own. A size change is reported to a
// parent that is a CDockSiteExOwner.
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
    // Inside a flat dialog nothing is laid out; elsewhere the frame lays itself out.
    void AdjustDockingLayout() override;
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

    friend class CQuenryDockingManager;
    std::int32_t m_value = 0;
    // The manager whose own list holds the site; it forgets the site when the object goes.
    CQuenryDockingManager* m_pOwnerManager = nullptr;
};
