#include "ui/controls/CRibbonChoicePopupMenuButton.h"

#include "platform/mfc/core/CGlobalData.h"

const CRuntimeClass CRibbonChoicePopupMenuButton::kRuntimeClass =
    CreatableRuntimeClassFor<CRibbonChoicePopupMenuButton, CMFCRibbonButton>("CRibbonChoicePopupMenuButton");

namespace {
const bool g_ribbonChoicePopupMenuButtonRegistered = AfxClassInit(&CRibbonChoicePopupMenuButton::kRuntimeClass);
}

// The platform draws the sub-items of a ribbon button in plain menu look unless told otherwise;
// a choice keeps the ribbon look, so the flag is cleared wherever the platform may set it.
CRibbonChoicePopupMenuButton::CRibbonChoicePopupMenuButton()
{
    SetDefaultMenuLook(FALSE);
}

CRibbonChoicePopupMenuButton::CRibbonChoicePopupMenuButton(UINT id, LPCWSTR text, int smallImage)
    : CMFCRibbonButton(id, text, smallImage)
{
    SetDefaultMenuLook(FALSE);
}

CRibbonChoicePopupMenuButton::~CRibbonChoicePopupMenuButton() = default;

CSize CRibbonChoicePopupMenuButton::GetImageSize() const
{
    if (m_nSmallImageIndex != -1)
        return CMFCRibbonButton::GetImageSize();
    // No width, so that no image column is reserved; the height keeps a row of text its room.
    return CSize{0, static_cast<int>(GetGlobalData().GetInterfaceScale())};
}

void CRibbonChoicePopupMenuButton::SetParentCategory(CMFCRibbonCategory* category)
{
    CMFCRibbonButton::SetParentCategory(category);
    SetDefaultMenuLook(FALSE);
}

void CRibbonChoicePopupMenuButton::CopyFrom(const CMFCRibbonBaseElement& source)
{
    CMFCRibbonButton::CopyFrom(source);
    if (const auto* choice = dynamic_cast<const CRibbonChoicePopupMenuButton*>(&source);
        choice != nullptr && choice != this)
        m_callback = choice->m_callback;
    SetDefaultMenuLook(FALSE);
}

void CRibbonChoicePopupMenuButton::OnClick(CPoint point)
{
    // The callback sets up what the command then acts on.
    if (m_callback)
        m_callback(this);
    CMFCRibbonButton::OnClick(point);
}

void CRibbonChoicePopupMenuButton::DrawImage(CDC* dc, const CRect& rect)
{
    if (m_nSmallImageIndex != -1)
        CMFCRibbonButton::DrawImage(dc, rect);
}
