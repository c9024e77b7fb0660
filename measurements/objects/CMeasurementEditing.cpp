// Building and editing a measurement: groups and points, hit tests, drags and the snapshot
// that undoes one, own calibration and cursors.
#include "measurements/objects/CMeasurement.h"

#include "measurements/objects/CMeasurementPointGroup.h"
#include "views/base/CBaseView.h"

std::int32_t CMeasurement::Relink()
{
    return m_linkState;
}

std::int32_t CMeasurement::BeginCreation(CBaseView*)
{
    m_storageMode = kStorageUndecided;
    m_labelOutdated = false;
    m_sectionValuesOutdated = false;
    m_recomputePending = false;
    m_hasOwnCalibration = false;
    m_hotLabel = nullptr;
    m_hotLabelGroup = -1;
    m_loaded = false;
    m_linkState = kMeasurementLinked;
    return 0;
}

std::int32_t CMeasurement::AddPoint(const zolib::Point3&, CBaseView*, std::int32_t,
                                    const utility::intrusive_ptr<odm::Image>&, const zolib::Plane&)
{
    return -1;
}

std::int32_t CMeasurement::AddPointAtScreen(POINT, CBaseView*, std::int32_t)
{
    return -1;
}

std::int32_t CMeasurement::AddGroup(std::unique_ptr<CMeasurementPointGroup> group)
{
    m_groups.push_back(std::move(group));
    return static_cast<std::int32_t>(m_groups.size()) - 1;
}

std::int32_t CMeasurement::AddGroupAtScreen(POINT, CBaseView*, std::int32_t)
{
    return -1;
}

std::int32_t CMeasurement::CreateGroup(const zolib::Point3&, CBaseView*, std::int32_t)
{
    return 0;
}

std::int32_t CMeasurement::AddPointOnClick(POINT, CBaseView*, std::int32_t)
{
    return -1;
}

std::int32_t CMeasurement::MovePoint(std::int32_t, std::int32_t, POINT, CBaseView*)
{
    return -1;
}

bool CMeasurement::GetPointByIndex(std::int32_t globalIndex, CBaseView* view, zolib::Point3& point, std::int32_t flags)
{
    std::int32_t first = 0;
    for (std::int32_t group = 0; group < GetGroupCount(); ++group) {
        const std::int32_t count = m_groups[static_cast<std::size_t>(group)]->GetPointCount();
        if (globalIndex >= first && globalIndex < first + count)
            return GetPoint(globalIndex - first, group, view, point, flags);
        first += count;
    }
    return false;
}

bool CMeasurement::GetScreenPointByIndex(std::int32_t globalIndex, CBaseView* view, POINT& point, std::int32_t flags)
{
    std::int32_t first = 0;
    for (std::int32_t group = 0; group < GetGroupCount(); ++group) {
        const std::int32_t count = m_groups[static_cast<std::size_t>(group)]->GetPointCount();
        if (globalIndex >= first && globalIndex < first + count)
            return GetScreenPoint(globalIndex - first, group, view, point, flags);
        first += count;
    }
    return false;
}

bool CMeasurement::GetImagePoint(std::int32_t, std::int32_t, CBaseView*, zolib::Point2&)
{
    return false;
}

bool CMeasurement::GetPoint(std::int32_t, std::int32_t, CBaseView*, zolib::Point3&, std::int32_t)
{
    return false;
}

bool CMeasurement::GetScreenPoint(std::int32_t, std::int32_t, CBaseView*, POINT&, std::int32_t)
{
    return false;
}

bool CMeasurement::GetPointDefault(std::int32_t point, std::int32_t group, CBaseView* view, zolib::Point3& out,
                                   std::int32_t flags)
{
    return GetPoint(point, group, view, out, flags & ~1);
}

bool CMeasurement::HitTest(POINT, CBaseView*, bool& changed, std::int32_t&)
{
    changed = false;
    return false;
}

bool CMeasurement::Drag(POINT, CBaseView*, std::int32_t&)
{
    return false;
}

bool CMeasurement::HitTestChanged(POINT point, CBaseView* view, std::int32_t hitFlags)
{
    bool changed = false;
    HitTest(point, view, changed, hitFlags);
    return changed;
}

void CMeasurement::GetHitFlags(std::int32_t& out, CBaseView*, std::int32_t hitFlags)
{
    out = hitFlags != 0 && (hitFlags & 0x1000) == 0 ? 64 : 0;
}

void CMeasurement::OnCreationStep(CBaseView*, std::int32_t, std::int32_t& code)
{
    code = 16;
}

void CMeasurement::OnFrameChanged(CBaseView*, std::int32_t, std::int32_t) {}

void CMeasurement::ReplaceImage(const odm::Image*, const utility::intrusive_ptr<odm::Image>&) {}

void CMeasurement::OnSectionStep(CBaseView*, std::int32_t flags, std::int32_t& code)
{
    code = (flags & 0x1000) != 0 ? 0 : 16;
}

bool CMeasurement::GetLabelAnchor(CBaseView*, zolib::Point3&, std::int32_t)
{
    return false;
}

std::pair<CMeasurementText*, std::int32_t> CMeasurement::HitTestLabel(POINT, CBaseView*, std::int32_t)
{
    return {nullptr, -1};
}

void CMeasurement::SetHotPoint(std::int32_t index, std::int32_t hitFlags, std::int32_t)
{
    m_hotPoint = index;
    SnapshotPoints(hitFlags);
}

void CMeasurement::SetOwnCalibration(double spacingX, double spacingY, CBaseView*, std::int32_t)
{
    m_ownSpacingX = spacingX;
    m_ownSpacingY = spacingY;
    m_hasOwnCalibration = true;
    m_recomputePending = true;
}

HCURSOR CMeasurement::GetHoverCursor(CBaseView*, HINSTANCE, std::int32_t)
{
    return nullptr;
}

HCURSOR CMeasurement::GetMoveCursor(CBaseView*, HINSTANCE, std::int32_t)
{
    return nullptr;
}

void CMeasurement::DragLabel(POINT, CBaseView*) {}

void CMeasurement::SnapshotPoints(std::int32_t)
{
    m_snapshot.clear();
    std::int32_t index = 0;
    for (const auto& group : m_groups) {
        for (std::int32_t i = 0; i < group->GetPointCount(); ++i)
            m_snapshot.push_back({index++, group->GetPoint(i)});
    }
}

void CMeasurement::RestorePoints()
{
    for (const SnapshotPoint& snapshot : m_snapshot) {
        std::int32_t first = 0;
        for (const auto& group : m_groups) {
            const std::int32_t count = group->GetPointCount();
            if (snapshot.index >= first && snapshot.index < first + count) {
                group->SetPoint(snapshot.index - first, snapshot.point);
                break;
            }
            first += count;
        }
    }
}
