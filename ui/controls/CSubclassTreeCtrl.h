#pragma once
// The subclass any existing tree window gets: the flat border in place of its client edge, the
// same in every look. Dialogs attach it to their trees; the skinned tree attaches it to itself.
#include "ui/controls/CClientEdgeSubclass.h"

class CSubclassTreeCtrl : public CClientEdgeSubclass {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CSubclassTreeCtrl() = default;
    ~CSubclassTreeCtrl() override;

    // The tree subclass of `window`, made (auto-deleting) when the window has none yet; null when
    // none can be made.
    static CSubclassTreeCtrl* Subclass(HWND window);
};
