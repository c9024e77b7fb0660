#include "ui/controls/CStudyPointerChoiceButton.h"

#include "platform/mfc/bars/RibbonListPopup.h"
#include "studies/Study_C.h"
#include "ui/menus/MarkerTextPayload.h"
#include "ui/menus/MenuButtonClassRegistry.h"
#include "ui/menus/MenuPayloadTable.h"

const CRuntimeClass CStudyPointerChoiceButton::kRuntimeClass =
    CreatableRuntimeClassFor<CStudyPointerChoiceButton, CQuenryCustomMenuButton>("CStudyPointerChoiceButton");

namespace {
const bool g_studyPointerChoiceButtonRegistered = AfxClassInit(&CStudyPointerChoiceButton::kRuntimeClass);
}

CStudyPointerChoiceButton::CStudyPointerChoiceButton() = default;

CStudyPointerChoiceButton::~CStudyPointerChoiceButton() = default;

void CStudyPointerChoiceButton::CopyFrom(const CMFCToolBarButton& source)
{
    CQuenryCustomMenuButton::CopyFrom(source);
    // A copy of an item already made (a sub-menu item shown in its popup) shares its study; its
    // text no longer carries the marker.
    if (const auto* item = dynamic_cast<const CStudyPointerChoiceButton*>(&source)) {
        m_study = item->m_study;
        return;
    }
    menus::MarkerTextPayload payload = menus::ReadMarkerTextPayload(m_strText, kMarker);
    m_strText = std::move(payload.text);
    if (!payload.number)
        return;
    if (auto study = menus::MenuPayloadTable::FindCounted<Study_C>(menus::MenuPayloadKind::Study, *payload.number))
        m_study = std::move(study);
}

std::wstring FormatStudyPointerChoiceButtonName(utility::intrusive_ptr<Study_C> study)
{
    RegisterMenuButtonClass(CStudyPointerChoiceButton::kMarker, &CStudyPointerChoiceButton::kRuntimeClass);
    // A label shows every "&" as itself, not as the mnemonic mark of the character after it.
    const std::wstring label =
        RibbonListRow::ShownAsItStands(Study_C::FormatPatientDateTime(study.get(), L" (", L"  ", L")"));
    const menus::MenuPayloadNumber number =
        menus::MenuPayloadTable::AddCounted(menus::MenuPayloadKind::Study, std::move(study));
    std::wstring text{CStudyPointerChoiceButton::kMarker};
    text += std::to_wstring(number);
    text += L':';
    text += label;
    return text;
}
