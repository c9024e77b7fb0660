#include "ui/controls/CChoicePopupMenuButton.h"

#include "ui/controls/CChoicePopupMenu.h"

const CRuntimeClass CChoicePopupMenuButton::kRuntimeClass =
    CreatableRuntimeClassFor<CChoicePopupMenuButton, CQuenryCustomMenuButton>("CChoicePopupMenuButton");

namespace {
const bool g_choicePopupMenuButtonRegistered = AfxClassInit(&CChoicePopupMenuButton::kRuntimeClass);
}

CChoicePopupMenuButton::CChoicePopupMenuButton() : CChoicePopupMenuButton(CChoicePopupMenu::kChoiceMenuName) {}

CChoicePopupMenuButton::CChoicePopupMenuButton(std::wstring_view name) : m_name(name) {}

CChoicePopupMenuButton::~CChoicePopupMenuButton() = default;

void CChoicePopupMenuButton::CopyFrom(const CMFCToolBarButton& source)
{
    CQuenryCustomMenuButton::CopyFrom(source);
}

BOOL CChoicePopupMenuButton::OnBeforeSendCommand()
{
    return TRUE;
}

CSize CChoicePopupMenuButton::OnCalculateSize(CDC* dc, const CSize& defaultSize, BOOL horizontal)
{
    return CQuenryCustomMenuButton::OnCalculateSize(dc, defaultSize, horizontal);
}

void CChoicePopupMenuButton::OnChangeParentWnd(CWnd* parent)
{
    CQuenryCustomMenuButton::OnChangeParentWnd(parent);
}

void CChoicePopupMenuButton::OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages* images, BOOL horizontal,
                                    BOOL customizeMode, BOOL highlighted, BOOL drawBorder, BOOL grayDisabledButtons)
{
    CQuenryCustomMenuButton::OnDraw(dc, rect, images, horizontal, customizeMode, highlighted, drawBorder,
                                    grayDisabledButtons);
}

CSize CChoicePopupMenuButton::GetTextExtent(CDC&)
{
    return CSize(0, 0);
}

int CChoicePopupMenuButton::EntryHeight(CDC&)
{
    return 0;
}
