#pragma once
// The scene of the editing tests: the label-box scene's mapped image view showing pydicom's
// CT_small (128 x 128 pixels of 0.661468 mm), so that 20 client pixels are 0.1 of the image and
// 8.466790 mm, towards -x along a row and -y along a column in the object model's patient space
// (the image's first corner lies at (158.47, 179.37)); stand-in bitmap views of any type
// code and transversal id on the same mapping, without a plane geometry, where the view's image
// point is the measurement's point; and the kinds the tests edit.
#include "app/core/CViewContext.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "tests/measurements/TestMeasurementKind.h"
#include "tests/measurements/label/LabelScene.h"
#include "views/neighbours/CurvedReformation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace editingtest {

// How far patient x (y) moves for a tenth of CT_small's width (height): 12.8 pixels of
// 0.661468 mm, 20 client pixels to the right (down) on the mapped view.
inline constexpr double kPatientStepOfTenth = -12.8 * 0.661468;

// A bitmap view with the type code and transversal id the test gives it.
class StandInView : public labeltest::MappedView<CBitmapView> {
public:
    StandInView(std::uint32_t type, std::int32_t transversalId) : m_type(type), m_transversalId(transversalId) {}
    ~StandInView() override
    {
        if (::IsWindow(m_hWnd) != FALSE)
            DestroyWindow();
    }
    std::uint32_t GetViewType() override { return m_type; }
    std::int32_t GetTransversalId() override { return m_transversalId; }
    double GetMinPixelValue() override { return 0; }
    double GetMaxPixelValue() override { return 255; }
    double GetScannedMinValue() override { return 0; }
    double GetScannedMaxValue() override { return 255; }

private:
    std::uint32_t m_type;
    std::int32_t m_transversalId;
};

// A stand-in view that also answers what the application asks of a view (it shows no image).
class ContextStandInView : public StandInView, public CViewContext {
public:
    using StandInView::StandInView;
    utility::intrusive_ptr<odm::Image> GetCurrentImage() override { return nullptr; }
};

// The test kind with a point hit test that answers what the test sets, a count of the values it
// was asked to compute and the own calibrations it was given.
class EditingKind : public measurementtest::TestMeasurementKind {
public:
    using TestMeasurementKind::TestMeasurementKind;

    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override
    {
        copy = utility::intrusive_ptr<CMeasurement>(new EditingKind(*this));
    }
    std::int32_t HitTestPoint(POINT, CBaseView*, std::int32_t) override { return hitIndex; }
    bool UpdateValues(CBaseView*, bool, std::int32_t) override
    {
        ++valueUpdates;
        return true;
    }
    void MarkLoaded() { SetLoaded(true); }

    // Group 0 holds these points (z 0) and nothing else.
    void SetPoints(const std::vector<zolib::Point2>& points)
    {
        CMeasurementPointGroup* group = GetGroup(0);
        group->ClearPoints();
        for (const zolib::Point2& point : points)
            group->AppendPoint(zolib::Point3{point.x, point.y, 0});
    }
    zolib::Point3 Point(std::int32_t index) const { return GetGroup(0)->GetPoint(index); }

    std::int32_t hitIndex = -1;
    int valueUpdates = 0;
};

// A kind that starts without point groups, as the manager makes one for a new drawing, and keeps
// the own calibrations it was given.
class FreshKind : public CMeasurement {
public:
    explicit FreshKind(std::int32_t type = frames::DISTANCE) : CMeasurement(nullptr, type) {}

    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override
    {
        copy = utility::intrusive_ptr<CMeasurement>(new FreshKind(*this));
    }
    void OnViewUpdated(CBaseView*, std::int32_t) override {}
    bool ComputeLabelPosition(const RECT&, std::int32_t, std::int32_t, CBaseView*, zolib::Point2&,
                              std::int32_t) override
    {
        return false;
    }
    bool PlaceLabel(const RECT&, CBaseView*, zolib::Point2&) override { return false; }
    std::int32_t HitTestPoint(POINT, CBaseView*, std::int32_t) override { return -1; }
    bool GetLabelPoint(std::int32_t& pointIndex, std::int32_t& groupIndex) override
    {
        pointIndex = 0;
        groupIndex = 0;
        return true;
    }
    void SetOwnCalibration(double spacingX, double spacingY, CBaseView* view, std::int32_t flags) override
    {
        calibrations.emplace_back(spacingX, spacingY);
        CMeasurement::SetOwnCalibration(spacingX, spacingY, view, flags);
    }

    std::vector<zolib::Point2> calibrations;
};

// Curved-reformation views answering one projection mode.
class ProjectionModes : public views::CurvedReformationStandIn {
public:
    std::optional<int> GetCprProjectionMode(CBaseView&) override { return mode; }
    std::optional<int> mode;
};

class EditingScene : public labeltest::LabelScene {
protected:
    void SetUp() override
    {
        image = ImportFile("CT_small.dcm");
        ASSERT_TRUE(image);
        view = MakeImageView(image);
        ASSERT_NE(view, nullptr);
    }

    // A stand-in view of the type in the pane, on the mapped view's mapping; null when its
    // window cannot be made.
    template <class View = StandInView>
    View* MakeStandIn(std::uint32_t type, std::int32_t transversalId = 0)
    {
        auto view = std::make_unique<View>(type, transversalId);
        if (pane == nullptr ||
            !view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, pane, 0x5152))
            return nullptr;
        View* made = view.get();
        standIns.push_back(std::move(view));
        return made;
    }

    // The client point of a point of the view's image (0 to 1 across it).
    static POINT ClientOf(const zolib::Point2& point)
    {
        const zolib::Point2 client =
            labeltest::kViewCentre + (point - zolib::Point2{0.5, 0.5}) * labeltest::kImagePixels;
        return POINT{static_cast<LONG>(std::lround(client.x)), static_cast<LONG>(std::lround(client.y))};
    }

    labeltest::ImagePtr image;
    labeltest::LabelImageView* view = nullptr;
    ProjectionModes projections;
    app::ServiceOverride<views::CurvedReformationServices> projectionOverride =
        views::OverrideCurvedReformationServices(projections);
    std::vector<std::unique_ptr<StandInView>> standIns;
};

}
