#pragma once
// The embedded working area that shows a volume in three linked section views of the standard
// orientations, optionally with further panes, in one of six built-in layouts.
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

class COrthogonalMPRWorkingArea : public CEmbeddedWorkingAreaWnd {
public:
    // The menu of the caption.
    static constexpr UINT kContextMenuId = 885;

    COrthogonalMPRWorkingArea() = default;

    std::wstring GetTitle() override;
    int GetKind() const override { return kKindOrthogonalMPR; }
    const std::vector<const Layouts::LAYOUTINFO*>& GetLayouts() override;
    // "LastMultiplanarLayoutIdx" (1 until a layout was applied once).
    int GetInitialLayoutIndex() override;
    void OnLayoutApplied(int index) override;
    // The selection of the first section view among the panes; empty without one.
    ImageSelection GetImageSelection() override;
    UINT GetContextMenuId() override { return kContextMenuId; }

    // The six orthogonal layouts, read from the program's data on first use.
    static const std::vector<const Layouts::LAYOUTINFO*>& GetOrthogonalLayouts();
};

// The selection of the first section view among the inner working area's panes; empty without
// one (the orthogonal and the registration areas answer it).
ImageSelection GetFirstSectionViewSelection(const CEmbeddedWorkingAreaWnd& area);
