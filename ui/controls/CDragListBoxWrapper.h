#pragma once
// The wrapper of a drag list box: skinned bars in place of the list box's own, the border, and a
// corner box in the button face. A drag looks for its target among the wrapper's siblings, where
// a wrapper stands for the list it hosts.
#include "ui/controls/CScrolledControlWrapper.h"

class CDTDragListBox;

class CDragListBoxWrapper : public CScrolledControlWrapper {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // `list` is the drag list box object this wrapper is a member of and outlives it.
    explicit CDragListBoxWrapper(CDTDragListBox* list, bool* wrappedFlag = nullptr);
    ~CDragListBoxWrapper() override;

    CDTDragListBox* GetList() const { return m_list; }

private:
    CDTDragListBox* m_list; // The list owns this wrapper as a member.
};
