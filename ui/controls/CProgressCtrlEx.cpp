/*
 * Keeps one skin subclass per window by borrowing a pointer that AttachSubclass sets and
 * PostNcDestroy clears, and uses it as the gate for marquee mode.
 */
#include "ui/controls/CProgressCtrlEx.h"

#include "ui/controls/CSubclassProgressCtrl.h"

const CRuntimeClass CProgressCtrlEx::kRuntimeClass = RuntimeClassFor<CProgressCtrlEx, CProgressCtrl>("CProgressCtrlEx");

const MessageMap* CProgressCtrlEx::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CProgressCtrlEx::OnCreate>(),
    };
    static constexpr MessageMap map{&CProgressCtrl::GetThisMessageMap, entries};
    return &map;
}

void CProgressCtrlEx::AttachSubclass()
{
    // Creation may pass through both callers, so the null test keeps a second subclass off the
    // same window.
    if (m_subclass == nullptr && m_hWnd != nullptr)
        m_subclass = CSubclassProgressCtrl::Subclass(m_hWnd);
}

void CProgressCtrlEx::PreSubclassWindow()
{
    CProgressCtrl::PreSubclassWindow();
    AttachSubclass();
}

int CProgressCtrlEx::OnCreate(CREATESTRUCTW*)
{
    // The control handles its own creation first; -1 aborts it, and no skin is attached.
    if (Default() == -1)
        return -1;
    AttachSubclass();
    return 0;
}

void CProgressCtrlEx::PostNcDestroy()
{
    m_subclass = nullptr;
    CProgressCtrl::PostNcDestroy();
}

void CProgressCtrlEx::SetMarquee(bool on)
{
    if (m_subclass == nullptr)
        return;
    const bool running = (GetStyle() & PBS_MARQUEE) != 0;
    if (on && !running) {
        // PBM_SETMARQUEE needs the style in place, so the style goes on before the start and comes
        // off after the stop.
        ModifyStyle(0, PBS_MARQUEE);
        SendMessage(PBM_SETMARQUEE, TRUE, 0);
    } else if (!on && running) {
        SendMessage(PBM_SETMARQUEE, FALSE, 0);
        ModifyStyle(PBS_MARQUEE, 0);
    }
}

bool CProgressCtrlEx::IsMarquee() const
{
    return m_subclass != nullptr && (GetStyle() & PBS_MARQUEE) != 0;
}
