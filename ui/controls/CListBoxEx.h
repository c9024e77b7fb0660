#pragma once
// The program's list box: it carries the list-box subclass and lives inside a wrapper that draws
// the border and shows skinned scroll bars in place of its own.
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/controls/CListBox.h"
#include "ui/controls/CListBoxWrapper.h"

class CSubclassListBox;

class CListBoxEx : public CListBox {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CListBoxEx();
    ~CListBoxEx() override;

    BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU idOrMenu, LPVOID parameter = nullptr) override;
    using CWnd::CreateEx;

    bool IsWrapped() const { return m_wrapped; }
    CListBoxWrapper& GetWrapper() { return m_wrapper; }
    // The attached subclass; null before the window is taken over and after it is destroyed.
    CSubclassListBox* GetSubclass() const { return m_subclass; }

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();

private:
    // The subclass once, then the wrapper when the object takes over a window.
    void TakeOver();

    CSubclassListBox* m_subclass = nullptr; // deletes itself with the window
    CListBoxWrapper m_wrapper;
    bool m_wrapOnTakeover = true;
    bool m_wrapped = false;
    platform::GdiHandle<HRGN> m_borderRegion;
};
