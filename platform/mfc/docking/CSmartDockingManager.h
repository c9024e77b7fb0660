#pragma once
// Smart docking of a frame: while a floating pane is dragged, guides at the frame's edges (for
// the edges the pane may dock at) and a central group over the docked pane under the pointer;
// the guide under the pointer is highlighted and names where a release docks the pane. Each
// frame's docking manager makes it from the replaceable smart-docking class.
#include "platform/mfc/core/CObject.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/docking/CSmartDockingEdgeGuideWnd.h"

#include <memory>

class CSmartDockingGroupGuidesManager;
class CSmartDockingHighlighterWnd;
class CWnd;

class CSmartDockingManager : public CObject {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The guides: edges 0 to 3, the central group 4 to 8.
    enum Side { sdNONE = -1, sdLEFT, sdRIGHT, sdTOP, sdBOTTOM, sdCLEFT, sdCRIGHT, sdCTOP, sdCBOTTOM, sdCMIDDLE };
    // The CBRS_ALIGN_ bit a guide docks at; 0 for none and the middle.
    static DWORD AlignmentOfGuide(int side);

    CSmartDockingManager();
    ~CSmartDockingManager() override;

    // Makes the guides owned by `owner` (the frame); the central group from `centralGroupClass`
    // (a CSmartDockingGroupGuidesManager class; null for that class). Throws
    // std::invalid_argument for a class that is not one.
    virtual void Create(CWnd* owner, const CRuntimeClass* centralGroupClass = nullptr);
    virtual void Destroy();
    // A drag of `dockingWindow` (a floating frame) begins: the edge guides of the edges its pane
    // may dock at appear.
    virtual void Start(CWnd* dockingWindow);
    // Every guide and highlight goes.
    virtual void Stop();
    BOOL IsStarted() const { return m_bStarted; }
    BOOL IsCreated() const { return m_bCreated; }

    // Centres the central group on `rect` (screen) with the side guides of `alignment`.
    virtual void MoveCentralGroup(const CRect& rect, int middle, DWORD alignment);
    virtual void ShowCentralGroup(BOOL show, DWORD alignment);
    // Highlights the guide under the pointer; answers its side.
    virtual int OnMouseMove(CPoint screenPoint);
    int GetHighlightedGuideNo() const { return m_nHighlighted; }

    CSmartDockingGroupGuidesManager* GetCentralGroup() const { return m_pCentralGroup.get(); }
    CSmartDockingEdgeGuideWnd* GetEdgeGuide(int side);
    CWnd* GetDockingWindow() const { return m_pDockingWnd; }
    // The highlight of the place a release docks the dragged pane at, which the drag loop
    // shows: made once by MakeHighlighter, its window made by the drag loop on first use.
    CSmartDockingHighlighterWnd& GetHighlighter();

protected:
    // A new highlight window object (its window not made yet): CSmartDockingHighlighterWnd
    // unless a program's class makes one of its own.
    virtual std::unique_ptr<CSmartDockingHighlighterWnd> MakeHighlighter();
    // Whether Start shows the edge guides for a drag of `dockingWindow`: always, unless a
    // program's class says otherwise.
    virtual bool ShowsEdgeGuides(CWnd& dockingWindow) const;
    // Shows the central group's side guides of `alignment`.
    void SetCentralSides(DWORD alignment);
    // No guide of the central group stays highlighted (it moved away from the pointer).
    void ClearCentralHighlight();

    CWnd* m_pOwner = nullptr;
    CWnd* m_pDockingWnd = nullptr;
    std::unique_ptr<CSmartDockingGroupGuidesManager> m_pCentralGroup;
    std::unique_ptr<CSmartDockingHighlighterWnd> m_pHighlighter;
    CSmartDockingEdgeGuideWnd m_edgeGuides[4];
    DWORD m_dwEnabledAlignment = 0;
    int m_nHighlighted = sdNONE;
    BOOL m_bCreated = FALSE;
    BOOL m_bStarted = FALSE;
    BOOL m_bShown = FALSE;
    BOOL m_bCentralShown = FALSE;
};
