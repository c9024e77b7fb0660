#include "ui/dialogs/CFlatWindowShadowOwner.h"

#include "platform/mfc/core/CWnd.h"
#include "ui/dialogs/CFlatWindowShadow.h"
#include "ui/dialogs/CFlatWindowShadowMask.h"

CFlatWindowShadowOwner::CFlatWindowShadowOwner() = default;

CFlatWindowShadowOwner::~CFlatWindowShadowOwner()
{
    DestroyShadows();
}

bool CFlatWindowShadowOwner::IsSizable()
{
    return false;
}

void CFlatWindowShadowOwner::BeginResize(UINT, CPoint) {}

bool CFlatWindowShadowOwner::TrackResize(CPoint)
{
    return false;
}

void CFlatWindowShadowOwner::MoveWindowTo(const CRect&) {}

bool CFlatWindowShadowOwner::EndResize()
{
    return false;
}

bool CFlatWindowShadowOwner::CancelResize()
{
    return EndResize();
}

UINT CFlatWindowShadowOwner::GetResizeHitCode(UINT hitCode)
{
    return IsSizable() ? hitCode : 0;
}

void CFlatWindowShadowOwner::ShowShadows(bool, const RECT&) {}

void CFlatWindowShadowOwner::PlaceShadows(const RECT&) {}

void CFlatWindowShadowOwner::DestroyShadows() {}

CFlatWindowShadow* CFlatWindowShadowOwner::GetShadow(ShadowSide side) const
{
    return m_shadows[static_cast<std::size_t>(side)].get();
}

void CFlatWindowShadowOwner::CreateShadows() {}
