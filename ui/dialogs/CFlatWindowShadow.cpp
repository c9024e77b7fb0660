#include "ui/dialogs/CFlatWindowShadow.h"

#include "ui/dialogs/CFlatWindowShadowMask.h"

const CRuntimeClass CFlatWindowShadow::kRuntimeClass = RuntimeClassFor<CFlatWindowShadow, CWnd>("CFlatWindowShadow");

const MessageMap* CFlatWindowShadow::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_NCHITTEST, &CFlatWindowShadow::OnNcHitTest>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CFlatWindowShadow::CFlatWindowShadow(CFlatWindowShadowOwner& owner, Side side, const CFlatWindowShadowMask& mask)
    : m_owner(owner), m_side(side), m_shadowSize(mask.GetShadowSize()), m_mask(mask)
{
}

CFlatWindowShadow::~CFlatWindowShadow()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CFlatWindowShadow::Create()
{
    return FALSE;
}

UINT CFlatWindowShadow::GetResizeCode(CPoint) const
{
    return 0;
}

void CFlatWindowShadow::Paint() {}

RECT CFlatWindowShadow::GetPlacement(Side, const RECT& ownerRect, int)
{
    return ownerRect;
}

LRESULT CFlatWindowShadow::OnNcHitTest(CPoint)
{
    return HTCLIENT;
}

int CFlatWindowShadow::OnMouseActivate(CWnd*, UINT, UINT)
{
    return MA_NOACTIVATE;
}

BOOL CFlatWindowShadow::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

BOOL CFlatWindowShadow::OnNcActivate(BOOL)
{
    return TRUE;
}

BOOL CFlatWindowShadow::OnSetCursor(CWnd*, UINT, UINT)
{
    return FALSE;
}

void CFlatWindowShadow::OnLButtonDown(UINT, CPoint) {}

void CFlatWindowShadow::OnSize(UINT, int, int) {}

void CFlatWindowShadow::OnActivate(UINT, CWnd*, BOOL) {}

void CFlatWindowShadow::ActivateOwner() const {}
