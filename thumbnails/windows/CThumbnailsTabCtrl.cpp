// The tab strip's records and tabs. Until the strip answers its messages it holds its records
// and shows no tab.
#include "thumbnails/windows/CThumbnailsTabCtrl.h"

#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/windows/CThumbGrid.h"

const CRuntimeClass CThumbnailsTabCtrl::kRuntimeClass =
    RuntimeClassFor<CThumbnailsTabCtrl, CTabCtrl>("CThumbnailsTabCtrl");

const MessageMap* CThumbnailsTabCtrl::GetThisMessageMap()
{
    static constexpr MessageMap map{&CTabCtrl::GetThisMessageMap, {}};
    return &map;
}

CThumbnailsTabCtrl::CThumbnailsTabCtrl(CThmbStudyInfo* owner) : CAccessibleChildWnd(this), m_owner(owner) {}

CThumbnailsTabCtrl::~CThumbnailsTabCtrl() = default;

BOOL CThumbnailsTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CTabCtrl::Create(style, rect, parent, id);
}

int CThumbnailsTabCtrl::AddGrid(RecordPtr)
{
    return -1;
}
void CThumbnailsTabCtrl::RemoveGrid(RecordPtr) {}
void CThumbnailsTabCtrl::UpdateGrid(RecordPtr) {}
void CThumbnailsTabCtrl::RemoveAll() {}
void CThumbnailsTabCtrl::DeleteTabByParam(int, int) {}
void CThumbnailsTabCtrl::SelectGridTab(const utility::intrusive_ptr<CThumbGrid>&) {}
CThumbnailsTabCtrl::RecordPtr CThumbnailsTabCtrl::GetCurrentGrid() const
{
    return nullptr;
}
std::pair<std::int32_t, std::int32_t> CThumbnailsTabCtrl::GetCurrentKind() const
{
    return {0, -1};
}
BOOL CThumbnailsTabCtrl::GetTabRect(int, RECT*)
{
    return FALSE;
}
int CThumbnailsTabCtrl::GetTotalLength()
{
    return 0;
}
void CThumbnailsTabCtrl::SetScrollOffset(int offset)
{
    m_scrollOffset = offset;
}
void CThumbnailsTabCtrl::ClearHotTab() {}
void CThumbnailsTabCtrl::UpdateHotTab(CPoint) {}
void CThumbnailsTabCtrl::RelayToolTipEvent(UINT, WPARAM, CPoint) {}
HRESULT CThumbnailsTabCtrl::get_accName(VARIANT child, BSTR* name)
{
    return CTabCtrl::get_accName(child, name);
}
HRESULT CThumbnailsTabCtrl::get_accDescription(VARIANT child, BSTR* description)
{
    return CTabCtrl::get_accDescription(child, description);
}
const NotificationMap& CThumbnailsTabCtrl::GetNotificationMap() const
{
    return CNotificationTarget::GetNotificationMap();
}
LRESULT CThumbnailsTabCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CTabCtrl::WindowProc(message, wParam, lParam);
}
int CThumbnailsTabCtrl::TabThickness()
{
    return 0;
}
int CThumbnailsTabCtrl::TabOverlap()
{
    return 0;
}
void CThumbnailsTabCtrl::PreSubclassWindow()
{
    CTabCtrl::PreSubclassWindow();
}
