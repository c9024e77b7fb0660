#pragma once
// The subclass a tree list puts on its own window. The list view never shows check boxes of its
// own there: the check-box bit of every extended-style change is taken out before the list view
// sees it and switches the tree list's check-box mode instead, with the header's check box.
#include "ui/controls/CSubclassWnd.h"

class CWnd;

class CSubclassTreeListCtrl : public CSubclassWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CSubclassTreeListCtrl() = default;
    ~CSubclassTreeListCtrl() override;

    // The window's subclass of this kind, made (auto-deleting) when it has none yet; null when
    // none can be made. `checkBoxMode` and `header` belong to the tree list, whose window this
    // subclass never outlives.
    static CSubclassTreeListCtrl* Subclass(HWND window, bool* checkBoxMode, CWnd* header);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool* m_checkBoxMode = nullptr;
    CWnd* m_header = nullptr;
};
