#pragma once
// The subclass any existing list box window gets: the flat border in place of its client edge.
#include "ui/controls/CClientEdgeSubclass.h"

class CSubclassListBox : public CClientEdgeSubclass {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CSubclassListBox() = default;
    ~CSubclassListBox() override;

    // The window's subclass of this kind, made (auto-deleting) when it has none yet; null when
    // none can be made.
    static CSubclassListBox* Subclass(HWND window);
};
