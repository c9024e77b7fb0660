/*
 * Carries an object pointer from a menu text to the shared choice slot: CopyFrom looks the object
 * up by the number in the text, and OnBeforeSendCommand stores it in the slot.
 */
#include "ui/menus/CPointerChoicePopupMenuButton.h"

#include "ui/menus/MarkerTextPayload.h"
#include "ui/menus/PointerChoiceSlot.h"

const CRuntimeClass CPointerChoicePopupMenuButton::kRuntimeClass =
    CreatableRuntimeClassFor<CPointerChoicePopupMenuButton, CQuenryCustomMenuButton>("CPointerChoicePopupMenuButton");

namespace {
const bool g_pointerChoiceButtonRegistered = AfxClassInit(&CPointerChoicePopupMenuButton::kRuntimeClass);
}

// Each construction empties the slot, so a stored choice is lost once another such item is made.
CPointerChoicePopupMenuButton::CPointerChoicePopupMenuButton()
{
    *GetPointerChoiceSlot() = nullptr;
}

CPointerChoicePopupMenuButton::~CPointerChoicePopupMenuButton() = default;

void CPointerChoicePopupMenuButton::CopyFrom(const CMFCToolBarButton& source)
{
    CQuenryCustomMenuButton::CopyFrom(source);
    // A copy of an item already made (a sub-menu item shown in its popup) keeps its object; its
    // text no longer carries the marker.
    if (const auto* item = dynamic_cast<const CPointerChoicePopupMenuButton*>(&source)) {
        m_object = item->m_object;
        return;
    }
    menus::MarkerTextPayload payload = menus::ReadMarkerTextPayload(m_strText, kMarker);
    // A text without a number leaves the object null, and choosing that item then stores null, the
    // same value the constructor puts there.
    m_object = payload.number
                   ? menus::MenuPayloadTable::FindPointer(menus::MenuPayloadKind::PointerChoice, *payload.number)
                   : nullptr;
    m_strText = std::move(payload.text);
}

BOOL CPointerChoicePopupMenuButton::OnBeforeSendCommand()
{
    *GetPointerChoiceSlot() = m_object;
    return TRUE;
}
