#pragma once
// The scene of the section view's mouse tools: an axial section view of the CT fixture in the
// pane's cell, the pane's selected view, whose linked 3D view the test chooses, with stand-ins for
// the 3D view (its cropping box, pan and zoom recorded), the current CPR (a path with the hover
// rules below) and the structures (the 3D magic wand and the ROI tool mode). Presses and releases
// go to the view as window messages, moves as the view base's routing hands them on.
#include "app/notify/NotificationCode.h"
#include "core/geometry/Point3.h"
#include "mpr/neighbours/CurvedReformation.h"
#include "mpr/neighbours/Structures.h"
#include "mpr/sections/CSection.h"
#include "mpr/views/CSectionView.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/Series.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputRecord.h"
#include "tests/MessageQueue.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/mpr/views/SectionViewDepthScene.h"
#include "views/drawers/CDrawer.h"
#include "views/neighbours/Sections.h"
#include "views/neighbours/ThreeDViews.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace mprtest {

// A section view whose linked 3D view the test names (none while null).
class LinkableSectionView final : public CSectionView {
public:
    LinkableSectionView() : CSectionView(nullptr, 0, nullptr) {}
    // With `noGeometry` the view answers an invalid plane geometry, as before its first section.
    const ImagePlaneGeometry* GetPlaneGeometry() override
    {
        return noGeometry ? &m_invalid : CSectionView::GetPlaneGeometry();
    }
    // The drag-scroll mode a sideways drag of a multi-dimensional series would have chosen.
    void SetBrowseDirection(int direction) { m_browseDirection = direction; }
    CBaseView* linked = nullptr;
    bool noGeometry = false;

private:
    ImagePlaneGeometry m_invalid;
};

// The views' section services as registered, except that a linkable section view's linked 3D view
// is the one its test named.
class NamedLinked3DViews final : public views::SectionServices {
public:
    CBaseView* GetLinked3DViewOfSection(CBaseView& sectionView) override
    {
        if (auto* linkable = dynamic_cast<LinkableSectionView*>(&sectionView))
            return linkable->linked;
        return m_inner.GetLinked3DViewOfSection(sectionView);
    }
    bool IsSectionLineHighlighted() override { return m_inner.IsSectionLineHighlighted(); }
    void ClearSectionLineHighlight() override { m_inner.ClearSectionLineHighlight(); }
    bool HitsSectionLine(CBaseView& view, POINT point) override { return m_inner.HitsSectionLine(view, point); }
    bool HitTestSectionLines(CBaseView& view, POINT point) override { return m_inner.HitTestSectionLines(view, point); }
    bool BeginSectionLineDrag(CBaseView& view, POINT point) override
    {
        return m_inner.BeginSectionLineDrag(view, point);
    }
    void EndSectionLineDrag(CBaseView& view, POINT point) override { m_inner.EndSectionLineDrag(view, point); }
    bool OnSectionLinesViewActivated(CBaseView& view) override { return m_inner.OnSectionLinesViewActivated(view); }
    bool OnSectionLinesViewDeactivated(CBaseView& view) override { return m_inner.OnSectionLinesViewDeactivated(view); }
    HCURSOR GetSectionLineCursor(CBaseView& view, POINT point) override
    {
        return m_inner.GetSectionLineCursor(view, point);
    }
    void DrawSectionLines(CDC& dc, CBaseView& view) override { m_inner.DrawSectionLines(dc, view); }
    bool SharesWindowLevelWithMainFrame(CBaseView& sectionView) override
    {
        return m_inner.SharesWindowLevelWithMainFrame(sectionView);
    }
    bool GetSectionPlane(CBaseView& sectionView, double& a, double& b, double& c, double& d) override
    {
        return m_inner.GetSectionPlane(sectionView, a, b, c, d);
    }
    int GetSectionCacheCount() override { return m_inner.GetSectionCacheCount(); }
    std::optional<bool> IsSectionViewLinked(CBaseView& view) override { return m_inner.IsSectionViewLinked(view); }
    bool GetSectionPatientOrientation(CBaseView& view, PatientOrientation& record) override
    {
        return m_inner.GetSectionPatientOrientation(view, record);
    }
    std::optional<views::SectionPosition> GetSectionPosition(CBaseView& view) override
    {
        return m_inner.GetSectionPosition(view);
    }
    std::optional<int> GetSectionType(CBaseView& view) override { return m_inner.GetSectionType(view); }
    bool GetSectionPlaneGeometry(CBaseView& view, ImagePlaneGeometry& geometry) override
    {
        return m_inner.GetSectionPlaneGeometry(view, geometry);
    }
    std::optional<int> GetSectionFrameStyle(CBaseView& view) override { return m_inner.GetSectionFrameStyle(view); }
    std::optional<std::array<zolib::Point3, 8>> GetSectionVolumeBox(CBaseView& view) override
    {
        return m_inner.GetSectionVolumeBox(view);
    }
    std::optional<views::ReprojectionState> GetReprojectionState(CBaseView& view) override
    {
        return m_inner.GetReprojectionState(view);
    }
    bool ShowsProjectionImage(CBaseView& view) override { return m_inner.ShowsProjectionImage(view); }
    bool LocateProjectionPoint(CBaseView& view, int frame, double x, double y,
                               views::ProjectionPointSource& source) override
    {
        return m_inner.LocateProjectionPoint(view, frame, x, y, source);
    }
    bool GetProjectionSourceSeries(CBaseView& view, views::ProjectionPointSource& source) override
    {
        return m_inner.GetProjectionSourceSeries(view, source);
    }

private:
    views::SectionServices& m_inner = views::GetSectionServices();
};

// The cropping-box drawer: the face it highlights, changed when it differs.
class CropFaceDrawer final : public views::CDrawer {
public:
    std::wstring GetTypeName() const override { return L"CropFaceDrawer"; }
    views::DrawerKind GetDrawerKind() const override { return views::DrawerKind::CroppingCube; }
    int GetSelectedCropFace() const override { return face; }
    void SetSelectedCropFace(int value) override
    {
        changed = changed || value != face;
        face = value;
    }
    bool IsDirty() const override { return changed; }
    int face = -1;
    bool changed = false;
};

// The 3D view's answers: the edge hit test gives `face`; its volume space is patient space scaled
// by kVolumeScale and moved by kVolumeOffset; every crop move, pan and zoom is recorded.
class RecordingThreeDView final : public views::ThreeDViewStandIn {
public:
    static inline const zolib::Point3 kVolumeOffset{1000.0, 2000.0, 3000.0};
    static constexpr double kVolumeScale = 2.0;
    // A patient point in the volume space.
    static zolib::Point3 ToVolume(const zolib::Point3& patient) { return patient * kVolumeScale + kVolumeOffset; }
    struct CropMove {
        zolib::Point3 point;
        int face = -1;
        bool wholeBox = false;
    };
    int HitTestCropBoxEdgeOf3DView(CBaseView&, CBaseView&, POINT) override
    {
        ++hitTests;
        return face;
    }
    bool TransformPointOf3DView(CBaseView&, double& x, double& y, double& z) override
    {
        const zolib::Point3 volume = ToVolume(zolib::Point3{x, y, z});
        x = volume.x;
        y = volume.y;
        z = volume.z;
        return true;
    }
    bool MoveCropFaceOf3DView(CBaseView&, double x, double y, double z, int movedFace, bool whole) override
    {
        cropMoves.push_back({{x, y, z}, movedFace, whole});
        return true;
    }
    void EndCropDragOf3DView(CBaseView&) override { ++cropEnds; }
    void SetPanOf3DView(CBaseView&, double x, double y, double z) override { pans.emplace_back(x, y, z); }
    void ZoomByWheelOf3DView(CBaseView&, UINT, POINT move) override { zooms.push_back(move); }

    int face = -1;
    int hitTests = 0;
    int cropEnds = 0;
    std::vector<CropMove> cropMoves;
    std::vector<zolib::Point3> pans;
    std::vector<POINT> zooms;
};

// The current CPR of the view's working area while `present`: a path of control points (patient
// points) with these hover rules: a control point within the tolerance is highlighted (the
// nearest), else a segment within it is hovered (its nearest point the hover point), else
// neither. Every edit is recorded in `calls`.
class CurrentCprStandIn final : public mpr::CurvedReformationStandIn {
public:
    CCurrentCPR* GetCurrentCPROfView(CBaseView&) override
    {
        return present ? reinterpret_cast<CCurrentCPR*>(&m_token) : nullptr;
    }
    utility::intrusive_ptr<odm::Series> GetPathSeries(CCurrentCPR&) override { return pathSeries; }
    void RefreshSectionViews(CBaseView&, bool update) override { refreshes.push_back(update); }
    bool HasPath(CCurrentCPR&) override { return hasPath; }
    int GetHighlightedPoint(CCurrentCPR&) override { return highlighted; }
    int GetHoveredSegment(CCurrentCPR&) override { return hovered; }
    zolib::Point3 GetHoverPoint(CCurrentCPR&) override { return hoverPoint; }
    std::size_t GetPointCount(CCurrentCPR&) override { return points.size(); }
    void AddPoint(CCurrentCPR&, const zolib::Point3& point, int index) override
    {
        calls.push_back("add " + std::to_string(index));
        if (index < 0 || index > static_cast<int>(points.size()))
            points.push_back(point);
        else
            points.insert(points.begin() + index, point);
    }
    void SetPoint(CCurrentCPR&, const zolib::Point3& point) override
    {
        calls.emplace_back("set");
        lastPoint = point;
    }
    void MoveHighlightedPoint(CCurrentCPR&, const zolib::Point3& point, const ImagePlaneGeometry&, bool flag) override
    {
        calls.emplace_back(flag ? "move within plane, shift up" : "move within plane");
        lastPoint = point;
    }
    void DeletePoint(CCurrentCPR&, int index) override
    {
        calls.push_back("delete " + std::to_string(index));
        if (!points.empty())
            points.erase(index < 0 ? points.end() - 1 : points.begin() + index);
    }
    void CommitEdit(CCurrentCPR&) override { calls.emplace_back("commit"); }
    bool CancelEdit(CCurrentCPR&) override
    {
        calls.emplace_back("cancel");
        return editing;
    }
    void StartNewPoints(CCurrentCPR&) override
    {
        calls.emplace_back("new points");
        points.clear();
    }
    void SetHighlightedPoint(CCurrentCPR&, int index) override { highlighted = index; }
    bool ClearHover(CCurrentCPR&) override
    {
        const bool changed = highlighted >= 0 || hovered >= 0;
        highlighted = -1;
        hovered = -1;
        return changed;
    }
    bool TrackHover(CCurrentCPR&, const zolib::Point3& point, const ImagePlaneGeometry&, bool editMode, bool dragMode,
                    bool insertMode, double tolerance) override
    {
        lastTrack = {editMode, dragMode, insertMode, tolerance};
        const int before[2] = {highlighted, hovered};
        highlighted = NearestPoint(point, tolerance);
        hovered = -1;
        if (highlighted < 0)
            hovered = NearestSegment(point, tolerance, hoverPoint);
        return before[0] != highlighted || before[1] != hovered;
    }
    int FindPointOrSegmentNear(CCurrentCPR&, zolib::Point3& point, const ImagePlaneGeometry&, double tolerance) override
    {
        if (const int index = NearestPoint(point, tolerance); index >= 0) {
            point = points[static_cast<std::size_t>(index)];
            return index;
        }
        zolib::Point3 onSegment;
        if (const int segment = NearestSegment(point, tolerance, onSegment); segment >= 0) {
            point = onSegment;
            return segment;
        }
        return -1;
    }

    struct Track {
        bool editMode = false;
        bool dragMode = false;
        bool insertMode = false;
        double tolerance = 0.0;
    };
    bool present = true;
    bool hasPath = true;
    // The series the path is drawn on; null: the view's.
    utility::intrusive_ptr<odm::Series> pathSeries;
    bool editing = false;
    std::vector<zolib::Point3> points;
    int highlighted = -1;
    int hovered = -1;
    zolib::Point3 hoverPoint;
    zolib::Point3 lastPoint;
    Track lastTrack;
    std::vector<std::string> calls;
    std::vector<bool> refreshes;

private:
    int NearestPoint(const zolib::Point3& point, double tolerance) const
    {
        int best = -1;
        double bestDistance = tolerance;
        for (std::size_t i = 0; i < points.size(); ++i)
            if (const double d = zolib::Point3::Distance(point, points[i]); d <= bestDistance) {
                best = static_cast<int>(i);
                bestDistance = d;
            }
        return best;
    }
    int NearestSegment(const zolib::Point3& point, double tolerance, zolib::Point3& nearest) const
    {
        int best = -1;
        double bestDistance = tolerance;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const zolib::Point3 a = points[i];
            const zolib::Point3 ab = points[i + 1] - a;
            const double length = ab.LengthSquared();
            const double t = length > 0 ? std::clamp(zolib::Point3::Dot(point - a, ab) / length, 0.0, 1.0) : 0.0;
            const zolib::Point3 on = a + ab * t;
            if (const double d = zolib::Point3::Distance(point, on); d <= bestDistance) {
                best = static_cast<int>(i);
                bestDistance = d;
                nearest = on;
            }
        }
        return best;
    }
    int m_token = 0;
};

// The structures: the 3D magic wand's requests (taken while `accepts`) and the ROI tool mode.
class WandStructures final : public mpr::StructureStandIn {
public:
    bool AcceptsMagicWand(const mpr::CMagicWandMPR& request) override
    {
        offered.push_back(request);
        return accepts;
    }
    void StartMagicWand(const mpr::CMagicWandMPR& request) override { started.push_back(request); }
    bool IsRoiToolModeOn() override { return roiToolMode; }
    bool accepts = true;
    bool roiToolMode = false;
    std::vector<mpr::CMagicWandMPR> offered;
    std::vector<mpr::CMagicWandMPR> started;
};

template <class Base>
class SectionViewToolsScene : public SectionViewDepthScene<Base> {
protected:
    using Scene = SectionViewDepthScene<Base>;

    void TearDown() override
    {
        platform::ResetInputState();
        if (view != nullptr)
            view->linked = nullptr;
        Scene::TearDown();
    }

    // A linkable section view of the selection in place of the cell's image view, loaded (unless
    // `load` is off) and computed in the standard orientation: the pane's selected view.
    LinkableSectionView* LinkableInCell(const odm::SeriesSubset& selection, bool load = true,
                                        std::int32_t orientation = mpr::kOrientationAxial)
    {
        CMultipleViewPane* pane = this->pane;
        auto made = std::make_unique<LinkableSectionView>();
        made->SetPane(pane);
        if (!made->Create(nullptr, L"", CSectionView::kSectionViewStyle, CRect(0, 0, 0, 0), pane,
                          CSectionView::kSectionViewControlId))
            return nullptr;
        made->SetDeletedWithWindow();
        LinkableSectionView* shown = made.release();
        if (!shown->ShowSelection(selection, true) || !pane->ReplaceView(0, shown, true, true))
            return nullptr;
        if (load) {
            Scene::CompleteLoad(*shown, selection.series);
            shown->SetStandardOrientation(orientation, true);
        }
        return shown;
    }

    // The frame's tool.
    void Tool(int code) { this->frame.SetFrameViewMode(code); }
    int Action() { return view->GetActionCode(0, POINT{0, 0}); }

    // A press, a move as the view base routes it, a release, at client points.
    void Press(POINT point, UINT keys = 0)
    {
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | keys,
                          static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y))));
    }
    void Move(POINT point) { view->DispatchMouseMove(WM_MOUSEMOVE, point); }
    void Release(POINT point)
    {
        view->SendMessage(WM_LBUTTONUP, 0,
                          static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y))));
    }
    void Drag(POINT from, POINT to, int steps = 1)
    {
        Press(from);
        for (int i = 1; i <= steps; ++i)
            Move(POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        Release(to);
    }
    // A key held or let go through the headless input.
    void Key(UINT virtualKey, bool down)
    {
        platform::InputRecord record;
        record.kind = down ? platform::InputKind::KeyDown : platform::InputKind::KeyUp;
        record.virtualKey = virtualKey;
        record.time = ++m_time;
        EXPECT_TRUE(platform::DeliverInput(record));
        qvtest::DrainQueue();
    }
    // The cursor on the screen put over a client point of the view.
    void PointAt(POINT client)
    {
        POINT screen = client;
        view->ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
    }

    // The patient point under a client point of the view.
    zolib::Point3 PatientAt(POINT point)
    {
        const ImagePlaneGeometry* geometry = view->GetPlaneGeometry();
        return geometry != nullptr ? geometry->ImageToPatient(view->ViewToImage(
                                         zolib::Point2{static_cast<double>(point.x), static_cast<double>(point.y)}))
                                   : zolib::Point3{};
    }

    static HCURSOR PackCursor(WORD id) { return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id)); }

    NamedLinked3DViews linkedViews;
    app::ServiceOverride<views::SectionServices> linkedViewsOverride = views::OverrideSectionServices(linkedViews);
    RecordingThreeDView threeD;
    app::ServiceOverride<views::ThreeDViewServices> threeDOverride = views::OverrideThreeDViewServices(threeD);
    CurrentCprStandIn cpr;
    app::ServiceOverride<mpr::CurvedReformationServices> cprOverride = mpr::OverrideCurvedReformationServices(cpr);
    WandStructures structures;
    app::ServiceOverride<mpr::StructureServices> structuresOverride = mpr::OverrideStructureServices(structures);
    LinkableSectionView* view = nullptr;

private:
    DWORD m_time = 1000;
};

}
