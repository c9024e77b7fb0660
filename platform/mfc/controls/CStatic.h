#pragma once
// The "Static" control's object: its icon, and DrawItem, which draws an owner-drawn static
// (SS_OWNERDRAW) when its parent reflects the static's WM_DRAWITEM to it.
#include "platform/controls/StaticMessages.h"
#include "platform/mfc/core/CWnd.h"

class CStatic : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // A child static of `parent` (SS_* type and flags in `style`); statics that tell nothing
    // keep the id 0xFFFF of templates.
    BOOL Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);

    // The icon of an SS_ICON static; SetIcon answers the previous one. The caller keeps owning
    // the icon.
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;

    // Draws an owner-drawn static into the record's DC; the default draws nothing.
    virtual void DrawItem(DRAWITEMSTRUCT* item);

    // The static's WM_DRAWITEM, reflected by its parent, goes to DrawItem.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
