#pragma once
// The class library's static control with the skin of CSubclassStatic attached to its window,
// whether the library takes over an existing item or the program creates the window. The
// object may also stand for a group box (a "Button"), which the subclass makes owner-drawn:
// the group box's reflected WM_DRAWITEM then reaches DrawItem here.
#include "platform/mfc/controls/CStatic.h"

class CSubclassStatic;

class CStaticEx : public CStatic {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The subclass of the window; null before the window exists and after it is gone.
    CSubclassStatic* GetSubclass() const { return m_subclass; }

    // Paints the group box into the item's DC when the window is one.
    void DrawItem(DRAWITEMSTRUCT* item) override;

protected:
    void PreSubclassWindow() override;
    void PostNcDestroy() override;
    int OnCreate(CREATESTRUCTW* create);

private:
    void AttachSubclass();

    // Deletes itself when the window is destroyed; cleared then.
    CSubclassStatic* m_subclass = nullptr;
};
