#include "ui/menus/CWaitingPopupMenuButton.h"

#include "ui/menus/MarkerTextPayload.h"

const CRuntimeClass CWaitingPopupMenuButton::kRuntimeClass =
    CreatableRuntimeClassFor<CWaitingPopupMenuButton, CQuenryCustomMenuButton>("CWaitingPopupMenuButton");

namespace {
const bool g_waitingButtonRegistered = AfxClassInit(&CWaitingPopupMenuButton::kRuntimeClass);
}

CWaitingPopupMenuButton::~CWaitingPopupMenuButton() = default;

void CWaitingPopupMenuButton::CopyFrom(const CMFCToolBarButton& source)
{
    CQuenryCustomMenuButton::CopyFrom(source);
    if (const auto* item = dynamic_cast<const CWaitingPopupMenuButton*>(&source)) {
        m_bitmap = item->m_bitmap;
        return;
    }
    menus::MarkerTextPayload payload = menus::ReadMarkerTextPayload(m_strText, kMarker);
    m_strText = std::move(payload.text);
    if (!payload.number)
        return;
    if (auto bitmap = menus::MenuPayloadTable::FindCounted<Animate::Bitmap>(menus::MenuPayloadKind::WaitingBitmap,
                                                                            *payload.number))
        m_bitmap = std::move(bitmap);
}

void CWaitingPopupMenuButton::OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages*, BOOL, BOOL, BOOL, BOOL, BOOL)
{
    if (m_bitmap)
        m_bitmap->Draw(dc, rect);
}
