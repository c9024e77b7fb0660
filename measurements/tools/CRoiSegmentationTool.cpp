#include "measurements/tools/CRoiSegmentationTool.h"

#include "app/notify/NotificationCode.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/Series.h"
#include "studies/StudyContainers.h"

CRoiSegmentationTool::CRoiSegmentationTool(CToolsHandler& owner) : CMouseTool(owner) {}

CRoiSegmentationTool::~CRoiSegmentationTool() = default;

const NotificationMap& CRoiSegmentationTool::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CRoiSegmentationTool::OnStructureRemoved>(NotificationCode::StructureDeleted),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

void CRoiSegmentationTool::CancelDrag() {}
void CRoiSegmentationTool::SetView(CBaseView* view)
{
    CMouseTool::SetView(view);
}
void CRoiSegmentationTool::OnActionChanged(int, int) {}
void CRoiSegmentationTool::OnMouseMove(POINT) {}
void CRoiSegmentationTool::OnButtonDown(POINT) {}
void CRoiSegmentationTool::OnButtonUp(POINT) {}
HCURSOR CRoiSegmentationTool::GetCursor()
{
    return nullptr;
}
bool CRoiSegmentationTool::Activate()
{
    return false;
}
void CRoiSegmentationTool::Deactivate()
{
    CMouseTool::Deactivate();
}
bool CRoiSegmentationTool::Attach(const utility::intrusive_ptr<IStructure>&, CBaseView*)
{
    return false;
}
void CRoiSegmentationTool::Reset() {}
bool CRoiSegmentationTool::IsAttached() const
{
    return false;
}
bool CRoiSegmentationTool::IsShownIn(CBaseView*, bool) const
{
    return false;
}
void CRoiSegmentationTool::SetLowThreshold(double) {}
void CRoiSegmentationTool::SetHighThreshold(double) {}
void CRoiSegmentationTool::SetUseUpperThreshold(bool) {}
void CRoiSegmentationTool::SetWithHoles(bool) {}
void CRoiSegmentationTool::SetSinglePolygon(bool) {}
void CRoiSegmentationTool::SetConstraintBox(const zolib::Rectangle&) {}
bool CRoiSegmentationTool::GetConstraintBox(zolib::Rectangle&) const
{
    return false;
}
int CRoiSegmentationTool::HitTestBox(POINT)
{
    return -1;
}
bool CRoiSegmentationTool::ActivateExclusively()
{
    return false;
}
void CRoiSegmentationTool::DeactivateThroughHandler() {}
bool CRoiSegmentationTool::DrawBox(CDC&)
{
    return false;
}
void CRoiSegmentationTool::OnStructureRemoved(UINT_PTR, UINT_PTR) {}
CBitmapView* CRoiSegmentationTool::GetBitmapView() const
{
    return nullptr;
}
void CRoiSegmentationTool::DropMask()
{
    m_mask.reset();
    m_maskImage = nullptr;
}
void CRoiSegmentationTool::InvalidateIfShown() {}
void CRoiSegmentationTool::InvalidateView() {}
zolib::Point2 CRoiSegmentationTool::ToImage(POINT) const
{
    return {};
}
bool CRoiSegmentationTool::UpdateTrackerRect()
{
    return false;
}
