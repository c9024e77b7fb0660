#pragma once
// The program's central group of smart docking: its own five guides and its own window, whose
// guides show and hide per side while the group is on screen; a change of which guides show
// makes the window again at its next showing, so that its shape follows. It moves as the
// library's group does (MoveTo), through its own window.
#include "frames/docking/CSmartDockingGroupGuideEx.h"
#include "frames/docking/CSmartDockingGroupGuidesWndEx.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/docking/CSmartDockingGroupGuidesManager.h"

#include <memory>

class CSmartDockingGroupGuidesManagerEx : public CSmartDockingGroupGuidesManager {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CSmartDockingGroupGuidesManagerEx();
    ~CSmartDockingGroupGuidesManagerEx() override;

    void Create(CWnd* owner) override;
    void Destroy() override;
    void Show(BOOL show = TRUE) override;
    CSmartDockingGroupGuide* GetGuide(int side) override;
    void SetGuideVisible(int side, BOOL visible, BOOL redraw = TRUE) override;
    using CSmartDockingGroupGuidesManager::GetGuide;

    CSmartDockingGroupGuidesWnd& GetWindow() override { return m_wndGuidesEx; }
    const CSmartDockingGroupGuidesWnd& GetWindow() const override { return m_wndGuidesEx; }
    // The own guide of a central side (4 to 8); null for any other side.
    CSmartDockingGroupGuideEx* GetGuideEx(int side) const;
    // The diamond base in the window's client coordinates.
    HRGN GetBaseRegion() const { return m_baseRegion.Get(); }
    // Whether the window is to be made again at the next showing.
    bool IsRecreationPending() const { return m_recreate; }
    // How often the window was made.
    int GetWindowCreations() const { return m_windowCreations; }

private:
    BOOL CreateGroupWindow(const CRect& rect, CWnd* owner);

    CSmartDockingGroupGuidesWndEx m_wndGuidesEx;
    std::unique_ptr<CSmartDockingGroupGuideEx> m_guidesEx[5];
    platform::GdiHandle<HRGN> m_baseRegion;
    bool m_recreate = false;
    int m_windowCreations = 0;
};
