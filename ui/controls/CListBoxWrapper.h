#pragma once
// The wrapper of a skinned list box: skinned bars in place of the list box's own, the border, and
// a corner box in the window background colour.
#include "ui/controls/CScrolledControlWrapper.h"

class CListBox;

class CListBoxWrapper : public CScrolledControlWrapper {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // `list` is the list box object this wrapper is a member of and outlives it.
    explicit CListBoxWrapper(CListBox* list, bool* wrappedFlag = nullptr);
    ~CListBoxWrapper() override;
};
