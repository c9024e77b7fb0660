/*
 * Creates a tooltip for one tool of one control and lays its label over that tool. ShowText makes
 * the tip on first use and afterwards only changes its text and activates it; Remove ends it. Each
 * time the tip is about to show, the reflected TTN_SHOW notice leads to OnShowInPlace, which
 * computes the position from the tool's rectangle and the label's height. The caller owns the tip
 * through a unique_ptr.
 */
#include "ui/controls/CStaticToolTipCtrl.h"

#include "app/core/ProgramTooltips.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <new>
#include <utility>

const CRuntimeClass CStaticToolTipCtrl::kRuntimeClass =
    RuntimeClassFor<CStaticToolTipCtrl, CQuenryToolTipCtrl>("CStaticToolTipCtrl");

const MessageMap* CStaticToolTipCtrl::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        NotifyReflectEntry<static_cast<int>(TTN_SHOW), &CStaticToolTipCtrl::OnShowInPlace>(),
    };
    static constexpr MessageMap map{&CQuenryToolTipCtrl::GetThisMessageMap, entries};
    return &map;
}

// Null means only that the allocation failed. The result of CreateEx is dropped, so a tip without
// a window can be returned, and the caller has to test its handle as ShowText does.
std::unique_ptr<CStaticToolTipCtrl> CStaticToolTipCtrl::CreateForControl(CWnd* target, UINT_PTR toolId)
{
    std::unique_ptr<CStaticToolTipCtrl> tip(new (std::nothrow) CStaticToolTipCtrl());
    if (!tip)
        return nullptr;
    const CMFCToolTipInfo parameters = ProgramTooltipInfo();
    tip->SetParams(&parameters);
    tip->m_target = target;
    tip->m_toolId = toolId;
    static_cast<void>(tip->CreateEx(target, TTS_ALWAYSTIP | TTS_NOPREFIX, WS_EX_TRANSPARENT));
    return tip;
}

void CStaticToolTipCtrl::UpdateToolText(CStaticToolTipCtrl* tip, std::wstring text)
{
    if (tip == nullptr || !::IsWindow(tip->GetSafeHwnd()))
        return;
    TOOLINFOW registered{};
    if (!tip->GetToolInfo(registered, tip->m_target, tip->m_toolId))
        return;
    // Cut before the comparison: the tool was given at most this many characters, so a longer text
    // would differ each time and be sent again.
    if (text.size() > kMaxTextLength)
        text.resize(kMaxTextLength);
    // The tool's text is read into a buffer of our own, so there is no record without text to
    // refuse here.
    std::wstring current;
    tip->GetText(current, tip->m_target, tip->m_toolId);
    if (current != text)
        tip->UpdateTipText(text.c_str(), tip->m_target, tip->m_toolId);
}

void CStaticToolTipCtrl::ShowText(std::unique_ptr<CStaticToolTipCtrl>& tip, CWnd* target, UINT_PTR toolId,
                                  std::wstring text, const RECT& tool)
{
    if (text.size() > kMaxTextLength)
        text.resize(kMaxTextLength);
    // An existing tip keeps the target and tool it was created with; the target, toolId and tool
    // arguments are not used on this path. Call Remove first to attach the tip elsewhere.
    if (tip != nullptr && tip->GetSafeHwnd() != nullptr) {
        UpdateToolText(tip.get(), std::move(text));
        tip->SendMessage(TTM_ACTIVATE, TRUE, 0);
        return;
    }
    tip = CreateForControl(target, toolId);
    if (tip == nullptr || tip->GetSafeHwnd() == nullptr) {
        tip.reset();
        return;
    }
    tip->AddTool(target, text.c_str(), &tool, toolId);
    tip->SendMessage(TTM_ACTIVATE, TRUE, 0);
}

void CStaticToolTipCtrl::Remove(std::unique_ptr<CStaticToolTipCtrl>& tip)
{
    if (tip == nullptr)
        return;
    // The window may already be gone while the object still holds its handle.
    if (tip->GetSafeHwnd() != nullptr && ::IsWindow(tip->GetSafeHwnd()))
        tip->DestroyWindow();
    tip.reset();
}

bool CStaticToolTipCtrl::IsPlaced() const
{
    return !m_placement.IsRectEmpty();
}

BOOL CStaticToolTipCtrl::PreCreateWindow(CREATESTRUCTW& create)
{
    // The tip lies over its target: the pointer must reach the target through it, or the tip
    // would take the pointer away and pop at once.
    create.dwExStyle |= WS_EX_TRANSPARENT;
    return CQuenryToolTipCtrl::PreCreateWindow(create);
}

void CStaticToolTipCtrl::OnShowInPlace(NMHDR* header, LRESULT* result)
{
    TOOLINFOW current{};
    current.cbSize = sizeof current;
    const HWND target = m_target != nullptr ? m_target->GetSafeHwnd() : nullptr;
    if (GetCurrentTool(&current) && ::IsWindow(target)) {
        CDC dc;
        const HDC screen = ::GetDC(m_hWnd);
        dc.Attach(screen);
        const int labelHeight = OnDrawLabel(&dc, RECT{}, TRUE).cy;
        dc.Detach();
        ::ReleaseDC(m_hWnd, screen);

        CRect reference(current.rect);
        // The tool's rectangle is in the target's client coordinates and is mapped to the screen.
        // An empty one stands for the whole target window.
        if (!reference.IsRectEmpty())
            MapWindowPoints(target, nullptr, reinterpret_cast<POINT*>(&reference), 2);
        else
            ::GetWindowRect(target, &reference);
        // A label taller than the reference starts above it (the division truncates toward 0).
        m_placement.left = reference.left + 1;
        // Centres the label vertically. For a reference from 100 to 120, a label 16 high starts at
        // 100 + 4 / 2 = 102, and one 25 high at 100 - 2 = 98.
        m_placement.top = reference.top + (reference.bottom - labelHeight - reference.top) / 2;
        m_placement.right = reference.right;
        m_placement.bottom = m_placement.top + labelHeight;
        SetLocation(POINT{m_placement.left, m_placement.top});
    }
    // Runs whether or not a position was found, so the notice gets its answer either way.
    OnShow(header, result);
}
