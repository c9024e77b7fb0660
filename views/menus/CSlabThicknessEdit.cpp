/*
 * Ties a ribbon edit to the context menu: spin steps go to the menu, and the window made for
 * typing receives the same menu pointer. CopyFrom passes that pointer on, so a copy acts on the
 * same menu as its source.
 */
#include "views/menus/CSlabThicknessEdit.h"

#include "platform/mfc/controls/CSpinButtonCtrl.h"
#include "views/menus/CSlabThicknessEditCtrl.h"
#include "views/menus/CViewContextMenu.h"

#include <memory>

const CRuntimeClass CSlabThicknessEdit::kRuntimeClass =
    CreatableRuntimeClassFor<CSlabThicknessEdit, CMFCRibbonEdit>("CSlabThicknessEdit");

CSlabThicknessEdit::CSlabThicknessEdit(UINT id, int width, CViewContextMenu* menu)
    : CMFCRibbonEdit(id, width), owner(menu)
{
}

CSlabThicknessEdit::~CSlabThicknessEdit() = default;

void CSlabThicknessEdit::CopyFrom(const CMFCRibbonBaseElement& source)
{
    CMFCRibbonEdit::CopyFrom(source);
    // A source of another class leaves owner as it was.
    if (const auto* edit = dynamic_cast<const CSlabThicknessEdit*>(&source))
        owner = edit->owner;
}

CMFCRibbonRichEditCtrl* CSlabThicknessEdit::CreateEditControl(CWnd* parent, DWORD style)
{
    auto edit = std::make_unique<CSlabThicknessEditCtrl>(*this, owner);
    // Until release() the unique_ptr holds the control, so a failed Create frees it and the null
    // result leaves nothing behind.
    if (!edit->Create(style, CRect{}, parent, m_nID))
        return nullptr;
    return edit.release();
}

void CSlabThicknessEdit::OnSpin(int delta)
{
    if (owner != nullptr)
        owner->StepSlabThickness(delta);
}

void CSlabThicknessEdit::OnAfterChangeRect(CDC* dc)
{
    CMFCRibbonEdit::OnAfterChangeRect(dc);
    // The spin's range is 0 to 1 and its position no thickness: the text stays the menu's.
    if (CSpinButtonCtrl* spin = GetSpinCtrl(); spin != nullptr && spin->GetSafeHwnd() != nullptr)
        spin->ModifyStyle(UDS_SETBUDDYINT, 0);
}
