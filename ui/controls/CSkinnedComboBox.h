#pragma once
// The class library's combo box with the skin of CSubclassComboBox attached to its window,
// whether the library takes over an existing item or the program creates the window.
#include "platform/mfc/controls/CComboBox.h"

class CSubclassComboBox;

class CSkinnedComboBox : public CComboBox {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    ~CSkinnedComboBox() override;

    // The subclass of the window; null before the window exists and after it is gone.
    CSubclassComboBox* GetSubclass() const { return m_subclass; }

protected:
    void PreSubclassWindow() override;
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();

private:
    void AttachSubclass();

    // Deletes itself with the window; forgotten at WM_DESTROY.
    CSubclassComboBox* m_subclass = nullptr;
};
