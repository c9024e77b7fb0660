// How the measurement base draws: the value label laid out in the label font on the label point's
// box, the outdated values and label brought up to date, and the cross mark's pixels.
#include "imagedata/FrameData.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/CMeasurementText.h"
#include "platform/mfc/core/CDC.h"
#include "tests/measurements/label/LabelScene.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace basedrawtest {

using gditest::MemorySurface;
using gditest::SurfaceDc;
using labeltest::ImagePtr;
using labeltest::LabelImageView;
using measurementtest::TestMeasurementKind;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A kind with a value label of its own, which counts how its values and label are brought up to
// date and notes the font selected into the probed DC whenever a box asks for its default place.
class ValueLabelKind : public TestMeasurementKind {
public:
    bool HasValueLabel(CBaseView*) override { return hasValueLabel; }
    CMeasurementText* GetValueLabel(CBaseView*, bool) override { return &valueLabel; }
    bool IsValueLabelCurrent(CBaseView*, const CMeasurementText* label) override
    {
        return label == &valueLabel && current;
    }
    bool UpdateValues(CBaseView*, bool force, std::int32_t) override
    {
        forcedUpdates += force ? 1 : 0;
        ++updates;
        current = true;
        return true;
    }
    bool UpdateValueLabel(CBaseView*, std::int32_t) override
    {
        ++labelUpdates;
        valueLabel.SetText(L"Mean 40 HU");
        return true;
    }
    bool ComputeLabelPosition(const RECT& size, std::int32_t group, std::int32_t anchor, CBaseView* view,
                              zolib::Point2& offset, std::int32_t flags) override
    {
        if (probedDc != nullptr)
            layoutFonts.push_back(static_cast<HFONT>(GetCurrentObject(probedDc, OBJ_FONT)));
        return TestMeasurementKind::ComputeLabelPosition(size, group, anchor, view, offset, flags);
    }
    void OutdateLabel() { MarkLabelOutdated(); }

    bool hasValueLabel = true;
    bool current = false;
    int updates = 0;
    int forcedUpdates = 0;
    int labelUpdates = 0;
    HDC probedDc = nullptr;
    std::vector<HFONT> layoutFonts;
    CMeasurementText valueLabel{1, L"", CMeasurementText::TEXT};
};

class MeasurementDraw : public labeltest::LabelScene {
protected:
    void SetUp() override
    {
        image = ImportFile("CT_small.dcm");
        ASSERT_TRUE(image);
        view = MakeImageView(image);
        ASSERT_NE(view, nullptr);
        measurement.SetLine({0.25, 0.25}, {0.75, 0.75});
        measurement.SetAllowsFixedFont(false);
        measurement.GetGroup(0)->SetExtraLabelText(L"Mean 40 HU", 1);
        measurement.probedDc = surface.Dc();
    }

    CMeasurementText& PointLabel() { return *measurement.GetGroup(0)->FindExtraLabel(1); }

    ImagePtr image;
    LabelImageView* view = nullptr;
    ValueLabelKind measurement;
    MemorySurface surface{512, 512};
};

TEST_F(MeasurementDraw, LaysTheValueLabelOutOnThePointsBoxInTheLabelFont)
{
    struct Case {
        const char* name;
        std::int32_t flags;
        bool laidOut;
    };
    const Case cases[] = {{"shown", 0, true}, {"being created", 0x1000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointLabel().GetImagePositions().clear();
        measurement.valueLabel.GetImagePositions().clear();
        measurement.layoutFonts.clear();
        const HGDIOBJ before = GetCurrentObject(surface.Dc(), OBJ_FONT);
        SurfaceDc dc(surface);

        EXPECT_EQ(measurement.Draw(*dc, view, c.flags), S_OK);
        EXPECT_EQ(GetCurrentObject(surface.Dc(), OBJ_FONT), before);
        EXPECT_EQ(!PointLabel().GetImagePositions().empty(), c.laidOut);
        if (!c.laidOut)
            continue;
        // The value label sits where the point's box was laid out.
        ASSERT_EQ(measurement.valueLabel.GetImagePositions().size(), PointLabel().GetImagePositions().size());
        const LabelPosition& placed = PointLabel().GetImagePositions().begin()->second;
        const LabelPosition& taken = measurement.valueLabel.GetImagePositions().begin()->second;
        EXPECT_TRUE(taken.hasOffset);
        EXPECT_DOUBLE_EQ(taken.offset.x, placed.offset.x);
        EXPECT_DOUBLE_EQ(taken.offset.y, placed.offset.y);

        int height = 0;
        ASSERT_TRUE(ComputeMeasurementTextHeight(view, &measurement, measurement.GetSettings().GetFont(), height));
        ASSERT_FALSE(measurement.layoutFonts.empty());
        for (const HFONT font : measurement.layoutFonts) {
            LOGFONTW described{};
            ASSERT_NE(GetObjectW(font, sizeof(described), &described), 0);
            EXPECT_EQ(std::u16string(described.lfFaceName), u"Microsoft Sans Serif");
            EXPECT_EQ(described.lfHeight, height);
            EXPECT_EQ(described.lfWeight, FW_NORMAL);
            EXPECT_EQ(described.lfCharSet, ANSI_CHARSET);
            EXPECT_EQ(described.lfPitchAndFamily & 0xF0, FF_SWISS);
        }
    }
}

TEST_F(MeasurementDraw, BringsAnOutdatedValueLabelUpToDate)
{
    measurement.OutdateLabel();
    SurfaceDc dc(surface);
    EXPECT_EQ(measurement.Draw(*dc, view, 0), S_OK);
    // Not current at first: the values are computed without force, then the label.
    EXPECT_EQ(measurement.updates, 1);
    EXPECT_EQ(measurement.forcedUpdates, 0);
    EXPECT_EQ(measurement.labelUpdates, 1);
    EXPECT_FALSE(measurement.IsLabelOutdated());
    // The value label's text is drawn.
    EXPECT_LT(surface.Count(kWhite), surface.Width() * surface.Height());

    EXPECT_EQ(measurement.Draw(*dc, view, 0), S_OK);
    EXPECT_EQ(measurement.updates, 1);
    EXPECT_EQ(measurement.labelUpdates, 1);
}

TEST_F(MeasurementDraw, WithoutAValueLabelOnlyTheLabelTextIsRenewed)
{
    measurement.hasValueLabel = false;
    measurement.OutdateLabel();
    SurfaceDc dc(surface);
    EXPECT_EQ(measurement.Draw(*dc, view, 0), S_OK);
    EXPECT_EQ(measurement.updates, 0);
    EXPECT_EQ(measurement.labelUpdates, 1);
    EXPECT_FALSE(measurement.IsLabelOutdated());
    // The point's box is drawn by its group, not laid out for a value label.
    EXPECT_TRUE(measurement.valueLabel.GetImagePositions().empty());
}

// A section view computes a measurement's values for its own plane: after a recompute there, its
// label is renewed at every paint, and values computed for the section are computed again at the
// next paint that shows no value label.
TEST_F(MeasurementDraw, OnASectionViewALabelRecomputedThereStaysOutdated)
{
    // Closing the image view notifies the other views, which the section stand-in cannot answer:
    // the image view goes before the section view comes.
    imageView.reset();
    view = nullptr;
    CBaseView* onSection = MakeSectionView(zolib::Plane(0, 0, 1, 0));
    ASSERT_NE(onSection, nullptr);
    measurement.current = true;
    EXPECT_TRUE(measurement.RecomputeValues(onSection, 0));
    EXPECT_EQ(measurement.forcedUpdates, 1);
    EXPECT_TRUE(measurement.IsLabelOutdated());
    EXPECT_TRUE(measurement.AreSectionValuesOutdated());

    SurfaceDc dc(surface);
    for (const int paint : {1, 2}) {
        SCOPED_TRACE(paint);
        EXPECT_EQ(measurement.Draw(*dc, onSection, 0), S_OK);
        EXPECT_EQ(measurement.labelUpdates, paint);
        EXPECT_TRUE(measurement.IsLabelOutdated());
    }
    EXPECT_EQ(measurement.forcedUpdates, 1);

    measurement.hasValueLabel = false;
    EXPECT_EQ(measurement.Draw(*dc, onSection, 0), S_OK);
    EXPECT_EQ(measurement.forcedUpdates, 2);
    EXPECT_EQ(measurement.labelUpdates, 3);
    EXPECT_FALSE(measurement.IsLabelOutdated());
    EXPECT_FALSE(measurement.AreSectionValuesOutdated());
}

TEST_F(MeasurementDraw, FailsWhenTheViewGivesNoFontHeight)
{
    measurement.current = true;
    // The box height then scales with the zoom, which comes to nothing.
    Settings::SetIsMeasurementFixedFontEnabled(false);
    view->zoom = 0.0;
    SurfaceDc dc(surface);
    EXPECT_EQ(measurement.Draw(*dc, view, 0), E_FAIL);
    EXPECT_TRUE(PointLabel().GetImagePositions().empty());
}

TEST_F(MeasurementDraw, AViewWithoutAGraphGivesNoPixels)
{
    // The view has not drawn yet, so it made no graph.
    ImageData::FrameData pixels;
    EXPECT_EQ(CMeasurement::GetViewGraph(view), nullptr);
    EXPECT_FALSE(measurement.HasNoPixelSource());
    EXPECT_FALSE(measurement.GetPixelDataForView(view, false, 0, pixels));
    EXPECT_FALSE(pixels.IsValid());
    EXPECT_TRUE(measurement.HasNoPixelSource());
}

TEST(MeasurementCrossMark, TwoLinesOfTwiceTheHalfSizeAndOneThroughTheCentre)
{
    struct Case {
        bool shadow;
        COLORREF besideLine; // one pixel off the line, inside its length
    };
    const Case cases[] = {{false, kWhite}, {true, kBlack}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shadow ? "with shadow" : "without shadow");
        MemorySurface surface(40, 40, kWhite);
        {
            SurfaceDc dc(surface);
            CMeasurement::DrawCrossMark(*dc, POINT{20, 20}, 5, kRed, 1, c.shadow);
        }
        for (int offset = -5; offset <= 5; ++offset) {
            SCOPED_TRACE(offset);
            EXPECT_EQ(surface.At(20 + offset, 20), kRed);
            EXPECT_EQ(surface.At(20, 20 + offset), kRed);
        }
        // The shadow pass lies under the object pass, one pixel around it.
        EXPECT_EQ(surface.At(17, 19), c.besideLine);
        EXPECT_EQ(surface.At(17, 21), c.besideLine);
        EXPECT_EQ(surface.At(19, 23), c.besideLine);
        EXPECT_EQ(surface.At(21, 23), c.besideLine);
        if (!c.shadow) {
            EXPECT_EQ(surface.At(14, 20), kWhite);
            EXPECT_EQ(surface.At(26, 20), kWhite);
            EXPECT_EQ(surface.At(20, 14), kWhite);
            EXPECT_EQ(surface.At(20, 26), kWhite);
            EXPECT_EQ(surface.Count(kRed), 21);
        }
    }
}

}
