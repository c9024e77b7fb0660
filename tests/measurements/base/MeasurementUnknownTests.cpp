// A measurement of a type this program does not know: it answers no hit, click, label place or
// copy of its own, computes nothing when its view changes, and is drawn only by its groups, whose
// labels keep the places they were given.
#include "measurements/objects/CMeasurementUnknown.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/MeasurementValues.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementText.h"
#include "platform/mfc/core/CDC.h"
#include "tests/measurements/TestMeasurementKind.h"
#include "tests/measurements/label/LabelScene.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace measurement_unknown_tests {

using gditest::MemorySurface;
using labeltest::ImagePtr;
using labeltest::LabelImageView;

constexpr COLORREF kWhite = RGB(255, 255, 255);

// Counts what the base would compute for it.
class CountingUnknown : public CMeasurementUnknown {
public:
    CountingUnknown() : CMeasurementUnknown(nullptr, frames::UNKNOWN) {}
    bool UpdateValues(CBaseView* view, bool force, std::int32_t flags) override
    {
        ++valueUpdates;
        return CMeasurementUnknown::UpdateValues(view, force, flags);
    }
    bool UpdateValueLabel(CBaseView* view, std::int32_t flags) override
    {
        ++labelUpdates;
        return CMeasurementUnknown::UpdateValueLabel(view, flags);
    }

    int valueUpdates = 0;
    int labelUpdates = 0;
};

// Draws the measurement on a fresh white surface.
void DrawOn(CMeasurement& measurement, CBaseView* view, MemorySurface& surface)
{
    CDC dc;
    dc.Attach(surface.Dc());
    EXPECT_EQ(measurement.Draw(dc, view, 0), S_OK);
    dc.Detach();
}

// The smallest rectangle around the inked pixels (right and bottom inclusive); empty (right
// below left) without ink.
RECT InkBox(const MemorySurface& surface)
{
    RECT box{surface.Width(), surface.Height(), -1, -1};
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if (surface.At(x, y) != kWhite) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x);
                box.bottom = std::max<LONG>(box.bottom, y);
            }
    return box;
}

// Whether both surfaces hold the same ink, wherever it lies (each type draws in its own colour,
// and the label stands beside the point as each measurement reads it).
bool SameInkShape(const MemorySurface& a, const MemorySurface& b)
{
    const RECT boxA = InkBox(a);
    const RECT boxB = InkBox(b);
    if (boxA.right - boxA.left != boxB.right - boxB.left || boxA.bottom - boxA.top != boxB.bottom - boxB.top)
        return false;
    for (LONG y = 0; y <= boxA.bottom - boxA.top; ++y)
        for (LONG x = 0; x <= boxA.right - boxA.left; ++x)
            if ((a.At(boxA.left + x, boxA.top + y) != kWhite) != (b.At(boxB.left + x, boxB.top + y) != kWhite))
                return false;
    return true;
}

// An unknown measurement with one group of two points on CT_small, as a stored item gives it.
class MeasurementUnknown : public labeltest::LabelScene {
protected:
    void SetUp() override
    {
        image = ImportFile("CT_small.dcm");
        ASSERT_TRUE(image);
        view = MakeImageView(image);
        ASSERT_NE(view, nullptr);
        auto group = std::make_unique<CMeasurementPointGroup>(0);
        ASSERT_EQ(group->AttachToImage({0.25, 0.25, 0}, image, 0, *unknown), 1);
        ASSERT_EQ(group->AppendPoint({0.75, 0.75, 0}), 2);
        unknown->AddGroup(std::move(group));
        ASSERT_EQ(unknown->GetGroupCount(), 1);
    }

    // A point of the group in client coordinates.
    POINT ClientPoint(const zolib::Point2& point)
    {
        const zolib::Point2 client = view->NormalizedToView(point, 0);
        return POINT{static_cast<LONG>(client.x), static_cast<LONG>(client.y)};
    }

    ImagePtr image;
    LabelImageView* view = nullptr;
    utility::intrusive_ptr<CountingUnknown> unknown{new CountingUnknown()};
};

TEST_F(MeasurementUnknown, AnswersNoCopyHitClickOrLabelPlaceOfItsOwn)
{
    utility::intrusive_ptr<CMeasurement> copy = unknown;
    unknown->Clone(copy);
    EXPECT_EQ(copy, nullptr);

    // Not even on its own points.
    for (const zolib::Point2& point : {zolib::Point2{0.25, 0.25}, zolib::Point2{0.75, 0.75}, zolib::Point2{0.5, 0.5}})
        EXPECT_EQ(unknown->HitTestPoint(ClientPoint(point), view, 0), -1);
    std::int32_t creation = 0;
    EXPECT_EQ(unknown->AddPointOnClick(ClientPoint({0.5, 0.25}), view, creation), -1);
    EXPECT_EQ(unknown->GetGroup(0)->GetPointCount(), 2);

    zolib::Point2 offset{7, 7};
    EXPECT_FALSE(unknown->ComputeLabelPosition(RECT{0, 0, 40, 12}, 0, 1, view, offset, 0));
    EXPECT_FALSE(unknown->PlaceLabel(RECT{0, 0, 40, 12}, view, offset));
    EXPECT_EQ(offset.x, 7);
    EXPECT_EQ(offset.y, 7);
    std::int32_t point = -5;
    std::int32_t group = -5;
    EXPECT_FALSE(unknown->GetLabelPoint(point, group));
}

TEST_F(MeasurementUnknown, ComputesNothingWhenItsViewIsUpdated)
{
    SetMeasurementValue(unknown->GetGroup(0)->GetValues(), 0, 12.5, L"12.5", "mm");
    const bool pending = unknown->IsRecomputePending();
    for (const std::int32_t flags : {0, 1, 2, 4, 0x1000})
        unknown->OnViewUpdated(view, flags);
    EXPECT_EQ(unknown->valueUpdates, 0);
    EXPECT_EQ(unknown->labelUpdates, 0);
    EXPECT_EQ(unknown->IsRecomputePending(), pending);
    const MeasurementValueMap& values = unknown->GetGroup(0)->GetValues();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values.at(0).value, 12.5);
}

// Its groups draw their labels where they were placed; the measurement places none itself and
// draws nothing else (no line between its points).
TEST_F(MeasurementUnknown, IsDrawnByItsGroupsLabelsAtTheirPlaces)
{
    unknown->GetGroup(0)->SetMainLabelText(0, L"kept");
    MemorySurface unplaced(512, 512);
    DrawOn(*unknown, view, unplaced);
    EXPECT_EQ(unplaced.Count(kWhite), unplaced.Width() * unplaced.Height());

    // A kind that places its label draws the group label; the unknown one, given that place,
    // draws the same box with the same text, and nothing else.
    measurementtest::TestMeasurementKind placing;
    placing.SetLine({0.25, 0.25}, {0.75, 0.75});
    placing.AttachToImage(image, 0);
    placing.GetGroup(0)->SetMainLabelText(0, L"kept");
    MemorySurface placed(unplaced.Width(), unplaced.Height());
    DrawOn(placing, view, placed);
    ASSERT_LT(placed.Count(kWhite), placed.Width() * placed.Height());

    unknown->GetGroup(0)->GetMainLabel()->CopyPositions(*placing.GetGroup(0)->GetMainLabel());
    MemorySurface drawn(unplaced.Width(), unplaced.Height());
    DrawOn(*unknown, view, drawn);
    ASSERT_LT(drawn.Count(kWhite), drawn.Width() * drawn.Height());
    EXPECT_TRUE(SameInkShape(drawn, placed));
    EXPECT_EQ(unknown->valueUpdates, 0);
}

}
