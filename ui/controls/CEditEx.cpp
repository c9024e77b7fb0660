#include "ui/controls/CEditEx.h"

#include "platform/controls/EditMessages.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "ui/controls/CStaticToolTipCtrl.h"
#include "ui/controls/CSubclassEdit.h"

#include <string>
#include <utility>

const CRuntimeClass CEditEx::kRuntimeClass = RuntimeClassFor<CEditEx, CEdit>("CEditEx");

const MessageMap* CEditEx::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CEditEx::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CEditEx::OnDestroy>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CEditEx::OnMouseMove>(),
        MessageEntry<WM_SETTEXT, &CEditEx::OnSetText>(),
    };
    static constexpr MessageMap map{&CEdit::GetThisMessageMap, entries};
    return &map;
}

CEditEx::CEditEx() = default;

CEditEx::~CEditEx() = default;

void CEditEx::AttachFrame()
{
    RemoveClippedTextTip();
    if (m_subclass == nullptr && m_hWnd != nullptr)
        m_subclass = CSubclassEdit::Subclass(m_hWnd);
}

void CEditEx::PreSubclassWindow()
{
    CEdit::PreSubclassWindow();
    AttachFrame();
}

int CEditEx::OnCreate(CREATESTRUCTW*)
{
    if (Default() == -1)
        return -1;
    AttachFrame();
    return 0;
}

void CEditEx::OnDestroy()
{
    RemoveClippedTextTip();
    m_subclass = nullptr;
    Default();
}

void CEditEx::EnableClippedTextTip(bool show)
{
    m_showClippedText = show;
    if (m_hWnd == nullptr)
        return;
    if (show)
        UpdateClippedTextTip();
    else
        RemoveClippedTextTip();
}

bool CEditEx::IsFrameFocused() const
{
    return m_subclass != nullptr && m_subclass->IsFocused();
}

bool CEditEx::IsFrameHot() const
{
    return m_subclass != nullptr && m_subclass->IsHot();
}

COLORREF CEditEx::GetBackgroundColor(HDC dc, BOOL forStatic)
{
    if (m_subclass != nullptr)
        return m_subclass->GetBackgroundColor(dc, forStatic != FALSE);
    return GetSysColor(COLOR_WINDOW);
}

void CEditEx::UpdateClippedTextTip()
{
    if (m_hWnd == nullptr)
        return;
    std::wstring text;
    GetWindowText(text);
    const auto length = static_cast<int>(text.size());

    const auto first = static_cast<DWORD>(SendMessageW(m_hWnd, EM_POSFROMCHAR, 0, 0));
    const auto last = static_cast<DWORD>(SendMessageW(m_hWnd, EM_POSFROMCHAR, static_cast<WPARAM>(length - 1), 0));
    const int lastX = static_cast<SHORT>(LOWORD(last));
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    // The first character's x has its sign bit set when scrolled out to the left.
    const bool clipped = m_showClippedText && !text.empty() && (lastX >= client.right || (LOWORD(first) & 0x8000) != 0);
    if (!clipped) {
        RemoveClippedTextTip();
        return;
    }
    CRect tool;
    GetWindowRect(&tool);
    ScreenToClient(&tool);
    tool.InflateRect(1, 1);
    CStaticToolTipCtrl::ShowText(m_textTip, this, kClippedTextToolId, std::move(text), tool);
}

void CEditEx::RemoveClippedTextTip()
{
    CStaticToolTipCtrl::Remove(m_textTip);
}

BOOL CEditEx::PreTranslateMessage(MSG* message)
{
    if (message != nullptr && m_textTip != nullptr && m_textTip->GetSafeHwnd() != nullptr &&
        (message->message == WM_LBUTTONDOWN || message->message == WM_MOUSEMOVE || message->message == WM_LBUTTONUP))
        m_textTip->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(message));
    return CEdit::PreTranslateMessage(message);
}

void CEditEx::OnMouseMove(UINT, CPoint)
{
    // A tip over the edit would stand in front of an open popup menu.
    if (CMFCPopupMenu::GetActiveMenu() != nullptr)
        RemoveClippedTextTip();
    else
        UpdateClippedTextTip();
    Default();
}

LRESULT CEditEx::OnSetText(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    UpdateClippedTextTip();
    return result;
}
