#pragma once
// The wrapper of a skinned tree: skinned bars in place of the tree's own, the border, and a
// corner box in the window background colour. A tree made inside an existing wrapper gets
// buttons, lines at the root and info tips.
#include "ui/controls/CScrolledControlWrapper.h"

class CTreeCtrl;

class CTreeCtrlWrapper : public CScrolledControlWrapper {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // `tree` is the tree object this wrapper is a member of and outlives it. `wrappedFlag`, when
    // given, is the tree's own flag that says it lives inside a wrapper; wrapping sets it.
    explicit CTreeCtrlWrapper(CTreeCtrl* tree, bool* wrappedFlag = nullptr);
    ~CTreeCtrlWrapper() override;
};
