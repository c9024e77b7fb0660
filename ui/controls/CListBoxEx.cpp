#include "ui/controls/CListBoxEx.h"

#include "platform/controls/ListBoxMessages.h"
#include "platform/window/WindowFunctions.h"
#include "ui/controls/CSubclassListBox.h"

const CRuntimeClass CListBoxEx::kRuntimeClass = RuntimeClassFor<CListBoxEx, CListBox>("CListBoxEx");

const MessageMap* CListBoxEx::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CListBoxEx::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CListBoxEx::OnDestroy>(),
    };
    static constexpr MessageMap map{&CListBox::GetThisMessageMap, entries};
    return &map;
}

CListBoxEx::CListBoxEx() : m_wrapper(this, &m_wrapped) {}

CListBoxEx::~CListBoxEx()
{
    // The windows go while the wrapper they reach is still alive.
    if (m_hWnd != nullptr)
        DestroyWindow();
    if (m_wrapper.GetSafeHwnd() != nullptr)
        m_wrapper.DestroyWindow();
}

void CListBoxEx::TakeOver()
{
    if (m_subclass == nullptr)
        m_subclass = CSubclassListBox::Subclass(m_hWnd);
    if (!m_wrapOnTakeover)
        return;
    m_wrapOnTakeover = false;
    m_wrapper.Wrap();
}

void CListBoxEx::PreSubclassWindow()
{
    CListBox::PreSubclassWindow();
    TakeOver();
}

int CListBoxEx::OnCreate(CREATESTRUCTW*)
{
    if (Default() == -1)
        return -1;
    TakeOver();
    return 0;
}

void CListBoxEx::OnDestroy()
{
    m_subclass = nullptr;
    Default();
}

BOOL CListBoxEx::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                          int height, HWND parent, HMENU idOrMenu, LPVOID parameter)
{
    m_wrapOnTakeover = false;
    if (!CListBox::CreateEx(exStyle, className, windowName, style, x, y, width, height, parent, idOrMenu, parameter))
        return FALSE;
    m_wrapper.Wrap();
    return TRUE;
}

LRESULT CListBoxEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const auto answer =
            m_wrapper.HandleHostedMessage(message, wParam, lParam, LB_GETCOUNT, m_borderRegion,
                                          [this](UINT m, WPARAM w, LPARAM l) { return CListBox::WindowProc(m, w, l); }))
        return *answer;
    return CListBox::WindowProc(message, wParam, lParam);
}
