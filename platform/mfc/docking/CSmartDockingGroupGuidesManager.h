#pragma once
// Smart docking's central group: five guides (4 left, 5 right, 6 top, 7 bottom, 8 middle) on a
// diamond base in one layered window, centred over the pane under the pointer while a pane is
// dragged. The program may replace it (the smart-docking manager names its class).
#include "platform/mfc/core/CObject.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/docking/CSmartDockingGroupGuide.h"
#include "platform/mfc/docking/CSmartDockingGroupGuidesWnd.h"

#include <memory>

class CWnd;

class CSmartDockingGroupGuidesManager : public CObject {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CSmartDockingGroupGuidesManager();
    ~CSmartDockingGroupGuidesManager() override;

    // Makes the guides and the (hidden) window owned by `owner`; once only.
    virtual void Create(CWnd* owner);
    virtual void Destroy();
    virtual void Show(BOOL show = TRUE);
    // Centres the group on `rect` (screen); `middle` 0 turns the middle guide off, 1 on, other
    // values leave it. TRUE when the window moved.
    virtual BOOL MoveTo(const CRect& rect, int middle);
    // The guide of a central side (4 to 8); null for any other side.
    virtual CSmartDockingGroupGuide* GetGuide(int side);
    virtual void SetGuideVisible(int side, BOOL visible, BOOL redraw = TRUE);

    const CSmartDockingGroupGuide* GetGuide(int side) const;
    BOOL IsCreated() const { return m_bCreated; }
    BOOL IsMiddleOn() const { return m_bMiddleIsOn; }
    // The guides' window; a program's group that keeps a window of its own answers that.
    virtual CSmartDockingGroupGuidesWnd& GetWindow() { return m_wndGuides; }
    virtual const CSmartDockingGroupGuidesWnd& GetWindow() const { return m_wndGuides; }
    // The guides' window is drawn again.
    void Redraw();
    // A screen point in the group window's client coordinates.
    CPoint ScreenToGroup(CPoint screenPoint) const;
    // The side of the visible guide under a screen point; -1 for none.
    int GuideAt(CPoint screenPoint) const;

    // The width of a guide's tile before the display scale.
    static constexpr int kTile = 32;

protected:
    CSmartDockingGroupGuidesWnd m_wndGuides;
    std::unique_ptr<CSmartDockingGroupGuide> m_guides[5];
    BOOL m_bCreated = FALSE;
    BOOL m_bLayered = FALSE;
    BOOL m_bMiddleIsOn = FALSE;
};
