#include "ui/controls/CChoiceButton.h"

#include "ui/controls/CChoicePopupMenu.h"
#include "ui/controls/CStaticToolTipCtrl.h"

const CRuntimeClass CChoiceButton::kRuntimeClass = RuntimeClassFor<CChoiceButton, CButtonEx>("CChoiceButton");

class CChoiceButton::ItemElement : public CAccessibleChild {
public:
    HRESULT get_accName(BSTR*) override { return S_FALSE; }
    HRESULT get_accRole(VARIANT*) override { return S_FALSE; }
    HRESULT get_accState(VARIANT*) override { return S_FALSE; }
    HRESULT accLocation(LONG*, LONG*, LONG*, LONG*) override { return S_FALSE; }
};

CChoiceButton::CChoiceButton() = default;
CChoiceButton::~CChoiceButton() = default;

int CChoiceButton::AddColoredString(const std::wstring&, COLORREF, DWORD_PTR) { return -1; }
bool CChoiceButton::DeleteString(int) { return false; }
DWORD_PTR CChoiceButton::GetItemData(int) const { return 0; }
bool CChoiceButton::SetItemData(int, DWORD_PTR) { return false; }
std::wstring CChoiceButton::GetLBText(int) const { return {}; }
bool CChoiceButton::SetItemText(int, const std::wstring&) { return false; }
void CChoiceButton::SetItemTooltip(int, const std::wstring&) {}
int CChoiceButton::FindStringExact(int, const std::wstring&) const { return -1; }
int CChoiceButton::SelectString(int, const std::wstring&) { return -1; }
void CChoiceButton::SelectItemData(DWORD_PTR) {}
const ChoiceItem* CChoiceButton::GetItem(int) const { return nullptr; }
void CChoiceButton::SetCaption(const std::wstring&) {}
void CChoiceButton::SetFitTooltip(bool) {}
void CChoiceButton::SetTextTooltip(bool) {}
int CChoiceButton::SetCurSel(int) { return m_selection; }
void CChoiceButton::ResetContent() {}
int CChoiceButton::AddItem(const std::wstring&, DWORD_PTR) { return -1; }
int CChoiceButton::AddString(const std::wstring& text, DWORD_PTR data) { return AddItem(text, data); }
int CChoiceButton::InsertItem(int, const std::wstring&, DWORD_PTR) { return -1; }
int CChoiceButton::InsertString(int index, const std::wstring& text, DWORD_PTR data) { return InsertItem(index, text, data); }
CRect CChoiceButton::GetTextRect(CDC&, const DRAWITEMSTRUCT&) { return {}; }
void CChoiceButton::NotifyClicked() {}
void CChoiceButton::NotifyDropDown() {}
void CChoiceButton::DrawPushText(CDC&, const DRAWITEMSTRUCT&, int) {}
void CChoiceButton::DrawPushImage(CDC&, const DRAWITEMSTRUCT&, int) {}
void CChoiceButton::DrawPushFocus(CDC&, const DRAWITEMSTRUCT&, int) {}
DWORD CChoiceButton::GetButtonFlags() { return CButtonEx::GetButtonFlags(); }
int CChoiceButton::GetAccessibleChildCount() { return 0; }
CAccessibleChild* CChoiceButton::GetAccessibleChild(int) { return nullptr; }
HRESULT CChoiceButton::get_accRole(VARIANT child, VARIANT* role) { return CAccessibleWnd::get_accRole(child, role); }
HRESULT CChoiceButton::get_accState(VARIANT child, VARIANT* state) { return CAccessibleWnd::get_accState(child, state); }
HRESULT CChoiceButton::get_accSelection(VARIANT* children) { return CAccessibleWnd::get_accSelection(children); }
HRESULT CChoiceButton::accNavigate(LONG direction, VARIANT start, VARIANT* end) { return CAccessibleWnd::accNavigate(direction, start, end); }
HRESULT CChoiceButton::accSelect(LONG flags, VARIANT child) { return CAccessibleWnd::accSelect(flags, child); }
BOOL CChoiceButton::PreCreateWindow(CREATESTRUCTW& create) { return CAccessibleWnd::PreCreateWindow(create); }
void CChoiceButton::PreSubclassWindow() { CAccessibleWnd::PreSubclassWindow(); }
LRESULT CChoiceButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) { return CAccessibleWnd::WindowProc(message, wParam, lParam); }
bool CChoiceButton::BeginDropDown() { return false; }
void CChoiceButton::ShowChoicePopup(CChoicePopupMenu&) {}
void CChoiceButton::NotifyParent(WORD) {}
void CChoiceButton::UpdateFitTooltip() {}
void CChoiceButton::DestroyFitTooltip() {}
void CChoiceButton::SelectByUser(int) {}
DWORD CChoiceButton::ForcedStyle(DWORD style) { return style; }
void CChoiceButton::OnKeyDown(WPARAM) {}
void CChoiceButton::OnSetTextTooltip() {}
bool CChoiceButton::HasFocus() const { return false; }
