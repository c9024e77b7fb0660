#include "ui/menus/CQuenryPopupMenuBar.h"

#include "ui/menus/CQuenryCustomMenuButton.h"
#include "ui/menus/InsertCopiedMenuButton.h"

const CRuntimeClass CQuenryPopupMenuBar::kRuntimeClass =
    CreatableRuntimeClassFor<CQuenryPopupMenuBar, CMFCPopupMenuBar>("CQuenryPopupMenuBar");

namespace {
const bool g_quenryPopupMenuBarRegistered = AfxClassInit(&CQuenryPopupMenuBar::kRuntimeClass);
}

const MessageMap* CQuenryPopupMenuBar::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_MOUSEMOVE, &CQuenryPopupMenuBar::OnMouseMove>(),
        MessageEntry<WM_MOUSELEAVE, &CQuenryPopupMenuBar::OnMouseLeave>(),
    };
    static constexpr MessageMap map{&CMFCPopupMenuBar::GetThisMessageMap, entries};
    return &map;
}

CQuenryPopupMenuBar::CQuenryPopupMenuBar() = default;

CQuenryPopupMenuBar::~CQuenryPopupMenuBar() = default;

int CQuenryPopupMenuBar::InsertButton(const CMFCToolBarButton& button, INT_PTR index)
{
    return InsertCopiedMenuButton(*this, button, index);
}

int CQuenryPopupMenuBar::GetRowHeight() const
{
    return CMFCPopupMenuBar::GetRowHeight();
}

int CQuenryPopupMenuBar::GetColumnWidth() const
{
    return CMFCPopupMenuBar::GetColumnWidth();
}

void CQuenryPopupMenuBar::OnFillBackground(CDC* dc)
{
    CMFCPopupMenuBar::OnFillBackground(dc);
}

void CQuenryPopupMenuBar::OnChangeHot(int hot)
{
    CMFCPopupMenuBar::OnChangeHot(hot);
}

BOOL CQuenryPopupMenuBar::OnSendCommand(const CMFCToolBarButton* button)
{
    return CMFCPopupMenuBar::OnSendCommand(button);
}

BOOL CQuenryPopupMenuBar::OnKey(UINT key)
{
    return CMFCPopupMenuBar::OnKey(key);
}

void CQuenryPopupMenuBar::ShowCommandMessageString(UINT command)
{
    CMFCPopupMenuBar::ShowCommandMessageString(command);
}

BOOL CQuenryPopupMenuBar::IsHighlightKeptOnMouseLeave() const
{
    return m_bDefaultItem;
}

void CQuenryPopupMenuBar::SetChoiceListMode(int)
{
    m_bDefaultItem = TRUE;
}

void CQuenryPopupMenuBar::SetPopupMenuWidth(int width)
{
    m_nPopupMenuWidth = width;
}

void CQuenryPopupMenuBar::HighlightDefaultItem() {}

void CQuenryPopupMenuBar::OnMouseMove(UINT flags, CPoint point)
{
    CMFCPopupMenuBar::OnMouseMove(flags, point);
}

LRESULT CQuenryPopupMenuBar::OnMouseLeave(WPARAM, LPARAM)
{
    return 0;
}

CQuenryCustomMenuButton* CQuenryPopupMenuBar::CustomButton(int index) const
{
    return dynamic_cast<CQuenryCustomMenuButton*>(GetButton(index));
}
