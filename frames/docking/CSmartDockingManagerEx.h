#pragma once
// The program's smart docking: the library's edge guides (none while a frame of several report
// panes is dragged), the program's central group, whose side guides follow the dragged pane's
// alignments while it is on screen, and the program's highlight. The drag loop calls the steps
// below for every dragged floating frame; the free functions are the dragging frames' way in.
#include "platform/mfc/docking/CSmartDockingManager.h"

class CSmartDockingGroupGuidesManagerEx;

class CSmartDockingManagerEx : public CSmartDockingManager {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CSmartDockingManagerEx();
    ~CSmartDockingManagerEx() override;

    // The library's creation with the program's central group, whatever class is asked for.
    void Create(CWnd* owner, const CRuntimeClass* centralGroupClass = nullptr) override;
    void Start(CWnd* dockingWindow) override;
    void MoveCentralGroup(const CRect& rect, int middle, DWORD alignment) override;
    void ShowCentralGroup(BOOL show, DWORD alignment) override;

    // The program's central group; null while it is another one.
    CSmartDockingGroupGuidesManagerEx* GetOwnCentralGroup() const;

protected:
    std::unique_ptr<CSmartDockingHighlighterWnd> MakeHighlighter() override;
    // No edge guides while a frame of several report panes is dragged.
    bool ShowsEdgeGuides(CWnd& dockingWindow) const override;

private:
    BOOL m_bLastShow = FALSE;
};

// The dragging frames' steps, each on the frame's smart-docking manager (nothing for null).
void StartSmartDockingEx(CSmartDockingManager* manager, CWnd* dockingWindow);
void MoveCentralGroupEx(CSmartDockingManager* manager, const CRect& rect, int middle, DWORD alignment);
void ShowCentralGroupEx(CSmartDockingManager* manager, BOOL show, DWORD alignment);
// The middle guide's picture for a kind of drag: bitmap 1385 for kind 1, 1386 for kind 2, 1387
// for any other; only with the program's central group.
void SetCentralMiddleImageEx(CSmartDockingManager* manager, int kind);
