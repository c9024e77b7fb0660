#include "ui/controls/CLabelToolTipCtrl.h"

#include "app/core/ProgramTooltips.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <new>

const CRuntimeClass CLabelToolTipCtrl::kRuntimeClass =
    CreatableRuntimeClassFor<CLabelToolTipCtrl, CQuenryToolTipCtrl>("CLabelToolTipCtrl");

namespace {

const bool g_labelToolTipCtrlListed = AfxClassInit(&CLabelToolTipCtrl::kRuntimeClass);

}

const MessageMap* CLabelToolTipCtrl::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        NotifyReflectEntry<static_cast<int>(TTN_SHOW), &CLabelToolTipCtrl::OnShowOverLabel>(),
    };
    static constexpr MessageMap map{&CQuenryToolTipCtrl::GetThisMessageMap, entries};
    return &map;
}

CLabelToolTipCtrl::CLabelToolTipCtrl() = default;

CLabelToolTipCtrl::~CLabelToolTipCtrl() = default;

std::unique_ptr<CLabelToolTipCtrl> CreateLabelToolTip(CWnd* owner, const RECT& labelRect, UINT_PTR toolId)
{
    std::unique_ptr<CLabelToolTipCtrl> tip(new (std::nothrow) CLabelToolTipCtrl());
    if (!tip)
        return nullptr;
    tip->m_owner = owner;
    tip->m_toolId = toolId;
    tip->m_labelRect = labelRect;
    // The program's look, but square: a balloon's stem would push the text off the cell's text.
    CMFCToolTipInfo parameters = ProgramTooltipInfo();
    parameters.m_bBalloonTooltip = FALSE;
    tip->SetParams(&parameters);
    if (!tip->CreateEx(owner, TTS_ALWAYSTIP | TTS_NOPREFIX, WS_EX_TRANSPARENT))
        return nullptr;
    return tip;
}

BOOL CLabelToolTipCtrl::PreCreateWindow(CREATESTRUCTW& create)
{
    // The tip lies over the cell: the pointer must reach the list through it, or the tip would
    // take the pointer away from the list and pop at once.
    create.dwExStyle |= WS_EX_TRANSPARENT;
    return CQuenryToolTipCtrl::PreCreateWindow(create);
}

void CLabelToolTipCtrl::OnShowOverLabel(NMHDR* header, LRESULT* result)
{
    TOOLINFOW current{};
    current.cbSize = sizeof current;
    if (!GetCurrentTool(&current))
        return;
    const SIZE size = CalculateSize();

    const HWND owner = m_owner != nullptr ? m_owner->GetSafeHwnd() : current.hwnd;
    CRect reference;
    if (CRect(current.rect).IsRectEmpty()) {
        ::GetWindowRect(owner, &reference);
    } else {
        reference = m_labelRect.IsRectEmpty() ? CRect(current.rect) : m_labelRect;
        ::MapWindowPoints(owner, nullptr, reinterpret_cast<POINT*>(&reference), 2);
        // The tip's own margins and the space the feature-pack tip keeps around its text lie
        // outside the label, so that the text itself lands on the cell's text.
        RECT margin{};
        GetMargin(&margin);
        reference.left -= margin.left;
        reference.top -= margin.top;
        reference.right += margin.right;
        reference.bottom += margin.bottom;
        reference.InflateRect(kMargin, kMargin);
        reference.left += 1;
    }
    // A tip taller than the reference starts above it (the division truncates toward 0).
    m_tipLocation.left = reference.left + 1;
    m_tipLocation.top = reference.top + (reference.Height() - size.cy) / 2;
    m_tipLocation.right = reference.right;
    m_tipLocation.bottom = m_tipLocation.top + size.cy;
    SetLocation(POINT{m_tipLocation.left, m_tipLocation.top});
    OnShow(header, result);
}
