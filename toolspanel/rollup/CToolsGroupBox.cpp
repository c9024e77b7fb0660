#include "toolspanel/rollup/CToolsGroupBox.h"

#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/rollup/CToolsRollupCtrl.h"

const CRuntimeClass CToolsGroupBox::kRuntimeClass = RuntimeClassFor<CToolsGroupBox, CWnd>("CToolsGroupBox");

const MessageMap* CToolsGroupBox::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CToolsGroupBox::OnCreate>(),
        WindowMessageEntry<WM_ERASEBKGND, &CToolsGroupBox::OnEraseBkgnd>(),
        WindowMessageEntry<WM_PAINT, &CToolsGroupBox::OnPaint>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CToolsGroupBox::OnLButtonDown>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CToolsGroupBox::OnMouseMove>(),
        WindowMessageEntry<WM_LBUTTONUP, &CToolsGroupBox::OnLButtonUp>(),
        WindowMessageEntry<WM_SIZE, &CToolsGroupBox::OnSize>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CToolsGroupBox::CToolsGroupBox(CToolsRollupCtrl* rollup, CToolsRollUpSubDialog* subDialog, bool hasCaption,
                               const std::wstring& caption)
    : CAccessibleChildWnd(this), m_rollup(rollup), m_subDialog(subDialog), m_caption(caption), m_hasCaption(hasCaption)
{
}
CToolsGroupBox::~CToolsGroupBox() = default;

void CToolsGroupBox::SetExpandedFlag(bool expanded, bool)
{
    m_expanded = expanded;
}
CRect CToolsGroupBox::GetMargins() const
{
    return CRect(0, 0, 0, 0);
}
CRect CToolsGroupBox::GetContentRect() const
{
    return CRect(0, 0, 0, 0);
}
bool CToolsGroupBox::HitTest(CPoint) const
{
    return false;
}
HRESULT CToolsGroupBox::get_accName(BSTR* name)
{
    return CAccessibleChildWnd::get_accName(name);
}
HRESULT CToolsGroupBox::get_accDescription(BSTR* description)
{
    return CAccessibleChildWnd::get_accDescription(description);
}
int CToolsGroupBox::OnCreate(CREATESTRUCTW*)
{
    return static_cast<int>(Default());
}
BOOL CToolsGroupBox::OnEraseBkgnd(HDC)
{
    return TRUE;
}
void CToolsGroupBox::OnPaint()
{
    ValidateRect(nullptr);
}
void CToolsGroupBox::OnLButtonDown(UINT, CPoint point)
{
    m_pressPoint = point;
}
void CToolsGroupBox::OnMouseMove(UINT, CPoint) {}
void CToolsGroupBox::OnLButtonUp(UINT, CPoint) {}
void CToolsGroupBox::OnSize(UINT, int, int) {}
