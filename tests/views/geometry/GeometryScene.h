#pragma once
// The scene of the point-selection and geometry tests: the drawing scene's 512 x 512 pane with
// the application state made afresh around registrations the test lists, a segment in the pane
// that locates every point on the shown image, and copies of pydicom's CT_small written with
// DCMTK into transversal series of their own.
#include "app/state/Global_C.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/Series.h"
#include "settings/CachedGetters.h"
#include "tests/views/draw/ImageViewDrawScene.h"
#include "tests/views/selection/SelectionScene.h"
#include "workspace/segments/CSegment_Image.h"

#include <dcmtk/dcmdata/dcdeftag.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace geometrytest {

using ImagePtr = utility::intrusive_ptr<odm::Image>;

// A registration that moves every point by a fixed distance (millimetres).
class TranslationCorrelation final : public odm::CorrelationBase_C {
public:
    TranslationCorrelation(const std::string& from, const std::string& to, const zolib::Point3& shift)
        : CorrelationBase_C(from, to, 1), m_shift(shift)
    {
    }
    zolib::Plane MapPlane(const zolib::Plane& plane) const override
    {
        const zolib::Point3 normal = plane.GetNormal();
        return zolib::Plane(normal.x, normal.y, normal.z,
                            plane.D() - (normal.x * m_shift.x + normal.y * m_shift.y + normal.z * m_shift.z));
    }
    zolib::Point3 MapPoint(const zolib::Point3& point) const override
    {
        return zolib::Point3{point.x + m_shift.x, point.y + m_shift.y, point.z + m_shift.z};
    }
    zolib::Transformation3 GetTransformation() const override { return {}; }
    std::int32_t GetType() const override { return 1; }

private:
    zolib::Point3 m_shift;
};

// A segment that finds every point on the image its view shows.
class LocatingSegment final : public CSegment_Image {
public:
    PointDistance GetPointDistanceInView(const ISegmentView*, const zolib::Point3&) const override
    {
        return PointDistance{PointDistance::kInside, 0.0};
    }
    bool IsPointInCellRange(const ISegmentView*, const zolib::Point3&) const override { return true; }
    bool IsClosestImageToPoint(const zolib::Point3&, const ImagePtr& image, double& distance) const override
    {
        distance = 0;
        return image != nullptr;
    }
};

// An image view whose orientation and previous window/level the tests set.
class GeometryView : public imageviewtest::ImageViewUnderTest {
public:
    void SetOrientationCode(std::int32_t code) { m_processing.orientation = code; }
    void SetPreviousWindowLevel(const ImageData::WindowLevelPreset& preset) { m_previousWindowLevel = preset; }
};

class GeometryScene : public drawtest::ImageViewDrawScene {
protected:
    GeometryScene()
    {
        selectiontest::PairRegistrations::pairs.clear();
        Global_C::Destroy();
        state::MemberMaker<state::Registrations>::Register(
            [] { return std::make_unique<selectiontest::PairRegistrations>(); });
        Global_C::Instance();
        m_wasVisible = Settings::GetIsPointSelectionVisible();
        Settings::SetIsPointSelectionVisible(true);
        if (pane != nullptr)
            pane->SetSegment(&segment);
    }
    ~GeometryScene() override
    {
        DestroyFactoryView();
        geometryView.reset();
        if (pane != nullptr)
            pane->SetSegment(nullptr);
        Settings::SetIsPointSelectionVisible(m_wasVisible);
        selectiontest::PairRegistrations::pairs.clear();
        Global_C::Destroy();
        state::MemberMaker<state::Registrations>::Register(nullptr);
    }

    // A view of the test's own class in the pane, filling it.
    [[nodiscard]] GeometryView* MakeGeometryView()
    {
        geometryView = std::make_unique<GeometryView>();
        if (pane == nullptr ||
            !geometryView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, pane,
                                  CImageView::kImageViewControlId))
            return nullptr;
        geometryView->SetPane(pane);
        return geometryView.get();
    }

    // Copies of CT_small in a series of their own (a new series UID), changed by `edit`.
    std::vector<ImagePtr> ImportSeries(const std::string& seriesUid, int count = 1,
                                       const std::function<void(DcmDataset&)>& edit = nullptr)
    {
        return ImportCopies("CT_small.dcm", count, [&](DcmDataset& data) {
            data.putAndInsertString(DCM_SeriesInstanceUID, seriesUid.c_str());
            if (edit)
                edit(data);
        });
    }

    // A registration from the series of `from` to that of `to` moving points by `shift`.
    static void Register(const ImagePtr& from, const ImagePtr& to, const zolib::Point3& shift)
    {
        const auto fromSeries = from->GetSeries();
        const auto toSeries = to->GetSeries();
        selectiontest::PairRegistrations::pairs.push_back(
            {fromSeries.get(), toSeries.get(),
             utility::intrusive_ptr<odm::CorrelationBase_C>(
                 new TranslationCorrelation(fromSeries->GetSeriesUID(), toSeries->GetSeriesUID(), shift))});
    }

    // The point of the image plane at a normalised point, worked from the image's own position
    // (the centre of its first pixel), spacing and the directions of its rows and columns.
    static zolib::Point3 PatientPointOf(const odm::Image& image, const zolib::Point2& normalized)
    {
        const zolib::Point3 first = image.GetImagePosition().value;
        const ImagePlaneGeometry* plane = image.GetPlaneGeometry();
        const zolib::Point3 row = plane->GetRowDirection();
        const zolib::Point3 column = plane->GetColumnDirection();
        const double along = (normalized.x * image.GetColumns() - 0.5) * image.GetHorizontalSpacing();
        const double down = (normalized.y * image.GetRows() - 0.5) * image.GetVerticalSpacing();
        return zolib::Point3{first.x + along * row.x + down * column.x, first.y + along * row.y + down * column.y,
                             first.z + along * row.z + down * column.z};
    }
    // The normalised point of a point of the plane, the other way round.
    static zolib::Point2 NormalizedOf(const odm::Image& image, const zolib::Point3& point)
    {
        const zolib::Point3 first = image.GetImagePosition().value;
        const ImagePlaneGeometry* plane = image.GetPlaneGeometry();
        const zolib::Point3 row = plane->GetRowDirection();
        const zolib::Point3 column = plane->GetColumnDirection();
        const zolib::Point3 offset{point.x - first.x, point.y - first.y, point.z - first.z};
        const double along = offset.x * row.x + offset.y * row.y + offset.z * row.z;
        const double down = offset.x * column.x + offset.y * column.y + offset.z * column.z;
        return zolib::Point2{(along / image.GetHorizontalSpacing() + 0.5) / image.GetColumns(),
                             (down / image.GetVerticalSpacing() + 0.5) / image.GetRows()};
    }

    LocatingSegment segment;
    std::unique_ptr<GeometryView> geometryView;

private:
    bool m_wasVisible = true;
};

}
