/*
 * Ties a CSubclassStatic to the control's window through AttachSubclass, reached both from
 * takeover and from creation, and forwards group box painting to it.
 */
#include "ui/controls/CStaticEx.h"

#include "platform/mfc/core/CDC.h"
#include "ui/controls/CSubclassStatic.h"

const CRuntimeClass CStaticEx::kRuntimeClass = RuntimeClassFor<CStaticEx, CStatic>("CStaticEx");

const MessageMap* CStaticEx::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CStaticEx::OnCreate>(),
    };
    static constexpr MessageMap map{&CStatic::GetThisMessageMap, entries};
    return &map;
}

void CStaticEx::AttachSubclass()
{
    // Both entry points may run for one window; the null test makes the second call do nothing.
    if (m_subclass == nullptr && m_hWnd != nullptr)
        m_subclass = CSubclassStatic::Subclass(m_hWnd);
}

void CStaticEx::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    AttachSubclass();
}

int CStaticEx::OnCreate(CREATESTRUCTW*)
{
    if (Default() == -1)
        return -1;
    // Only created windows show ampersands literally; a taken-over item keeps its own setting.
    ModifyStyle(0, SS_NOPREFIX);
    AttachSubclass();
    return 0;
}

void CStaticEx::PostNcDestroy()
{
    m_subclass = nullptr;
    CStatic::PostNcDestroy();
}

void CStaticEx::DrawItem(DRAWITEMSTRUCT* item)
{
    if (item == nullptr || m_subclass == nullptr || !m_subclass->IsGroupBox())
        return;
    CDC dc;
    dc.Attach(item->hDC);
    m_subclass->PaintGroupBox(dc);
    // The DC belongs to the sender, so it must not be deleted with the CDC.
    dc.Detach();
}
