// The AutoROI page: beginning a segmentation on the current structure brings the page forward on a
// tab of its own, Start and Cancel (and the loss of the segmented structure) end it again with the
// ROI list in front; the thresholds move over the image's value range in stored units and are
// shown in the image's units; the extent follows the spins and sliders; the run hands the tool's
// values to the structure handler's workers; and the rows of the two variants close up.
#include "tests/toolspanel/pages/RoiSegmentationTabScene.h"

#include "tests/WindowScreenshot.h"
#include "toolspanel/panel/CToolsGenericDlg.h"
#include "toolspanel/rollup/CToolsRollupCtrl.h"
#include "views/menus/ValueFormatting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <utility>
#include <limits>
#include <vector>

namespace roi_segmentation_tab_tests {

using autoroitest::P;
using autoroitest::SeriesPtr;

class RoiSegmentationTab : public autoroitest::RoiSegmentationTabScene {};

// --- The values the page computes -------------------------------------------------------------

TEST(SectionPositions, StepAHundredthOfShortSpansAndHalfAMillimetreOfLongOnesEndingAtTheUpperOffset)
{
    const struct {
        double lower;
        double upper;
        std::size_t count;
        double step;
    } cases[] = {
        {-5.0, 5.0, 101, 0.1},
        {0.0, 60.0, 121, 0.5},
        {3.0, 3.0, 1, 0.0},
        {-20.0, 29.0, 101, 0.49},
        // The most steps a range may hold.
        {0.0, 50000.0, 100001, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.upper - c.lower);
        const std::vector<double> positions = toolspanel::BuildSectionPositions(c.lower, c.upper);
        ASSERT_EQ(positions.size(), c.count);
        EXPECT_EQ(positions.front(), c.lower);
        // Exactly the upper offset, however the steps added up.
        EXPECT_EQ(positions.back(), c.upper);
        if (c.count > 2) {
            EXPECT_NEAR(positions[1] - positions[0], c.step, 1e-9);
        }
    }
}

// A degenerate geometry gives offsets that are no numbers; stepping towards them would never end.
// Offsets so large that half a millimetre does not move them would step forever too, and offsets
// far apart would fill the memory with positions.
TEST(SectionPositions, NoPositionsForAReversedOrNonFiniteRange)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double largest = std::numeric_limits<double>::max();
    const struct {
        double lower;
        double upper;
    } cases[] = {{5.0, -5.0}, {0.0, inf},        {-inf, 0.0},     {nan, 10.0},    {0.0, nan},
                 {-inf, inf}, {1e17, 1e17 + 64}, {-1e300, 1e300}, {0.0, 50000.5}, {-largest, largest}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lower);
        SCOPED_TRACE(c.upper);
        EXPECT_TRUE(toolspanel::BuildSectionPositions(c.lower, c.upper).empty());
    }
}

// An image whose stored values are all equal gives a range without span: no division by it.
TEST(ThresholdBar, PositionsOverTheRangeAndZeroForARangeWithoutSpan)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double value;
        double low;
        double high;
        int position;
    } cases[] = {
        {-1024.0, -1024.0, 1024.0, 0}, {0.0, -1024.0, 1024.0, 5000}, {1024.0, -1024.0, 1024.0, 10000},
        {1.0, 0.0, 3.0, 3333},         {5000.0, 0.0, 100.0, 10000},  {-50.0, 0.0, 100.0, 0},
        {700.0, 700.0, 700.0, 0},      {800.0, 700.0, 700.0, 0},     {10.0, 20.0, 10.0, 0},
        {nan, 0.0, 100.0, 0},          {1e10, 0.0, 100.0, 10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(toolspanel::ThresholdBarPosition(c.value, c.low, c.high), c.position);
    }
}

TEST(SectionRun, StartAndEndSnapToTheGridThroughTheCurrentPlane)
{
    const struct {
        double current;
        double interval;
        double start;
        double end;
        double snappedStart;
        double snappedEnd;
    } cases[] = {
        {5.0, 3.0, -1.0, 12.0, -1.0, 11.0},
        {5.0, 3.0, 0.0, 10.0, 2.0, 8.0},
        {0.0, 2.5, -10.0, 10.0, -10.0, 10.0},
        {1.0, 0.1, 1.0, 1.0, 1.0, 1.0},
        // No grid: an interval that is no number or endless leaves the range as it is.
        {5.0, std::numeric_limits<double>::infinity(), -1.0, 12.0, -1.0, 12.0},
        {5.0, std::numeric_limits<double>::quiet_NaN(), -1.0, 12.0, -1.0, 12.0},
        {5.0, 0.0, -1.0, 12.0, -1.0, 12.0},
    };
    for (const auto& c : cases) {
        const toolspanel::SnappedSectionRange range =
            toolspanel::SnapSectionRange(c.current, c.interval, c.start, c.end);
        EXPECT_NEAR(range.start, c.snappedStart, 1e-9) << c.start;
        EXPECT_NEAR(range.end, c.snappedEnd, 1e-9) << c.end;
    }
}

// --- Beginning and ending ----------------------------------------------------------------------

TEST_F(RoiSegmentationTab, BeginningShowsTheAutoRoiTabAndTheToolsValuesAndStartOrCancelTakeItAway)
{
    const int ends[] = {P::IDC_BTN_START, P::IDC_BTN_CANCEL};
    for (const int end : ends) {
        SCOPED_TRACE(end);
        ASSERT_FALSE(Strip().HasTab(P::kAutoRoiPage));
        const SeriesPtr series = CtSmall();
        ASSERT_TRUE(BeginOn(series));
        qvtest::DrainQueue();
        EXPECT_TRUE(m_page->IsPending());
        EXPECT_TRUE(Strip().HasTab(P::kAutoRoiPage));
        EXPECT_EQ(Strip().GetSelectedPage(), P::kAutoRoiPage);
        EXPECT_NE(m_page->IsWindowVisible(), FALSE);
        EXPECT_TRUE(m_tool->IsAttached());
        EXPECT_EQ(TextOf(P::IDC_ROI_NAME), L"Liver");
        EXPECT_EQ(TextOf(P::IDC_ROI_SERIES), series->GetListText(true));
        EXPECT_EQ(TextOf(P::IDC_ROI_PLANE), L"0.00, 0.00, 1.00");
        const std::wstring number = series->GetImageList()->GetFirst()->GetNumberText();
        EXPECT_FALSE(number.empty());
        EXPECT_EQ(TextOf(P::IDC_FIRSTSLICE), number);
        EXPECT_EQ(TextOf(P::IDC_LASTSLICE), number);
        EXPECT_TRUE(IsEnabled(P::IDC_SCROLLMIN));
        EXPECT_TRUE(IsEnabled(P::IDC_BTN_START));
        if (end == P::IDC_BTN_START)
            qvtest::SaveWhenAsked(Panel()->GetSafeHwnd(), "tools-auto-roi-page.png");
        // The ROI list rolled up meanwhile.
        auto* roiPage = dynamic_cast<CToolsRollupCtrl*>(Panel()->GetPage(CToolsGenericDlg::kRoiPage));
        CToolsRollUpSubDialog* roiList = Panel()->FindSubDialog(toolspanel::kRoiSubDialog);
        ASSERT_NE(roiPage, nullptr);
        ASSERT_NE(roiList, nullptr);
        const int listIndex = roiPage->IndexOf(roiList);
        ASSERT_GE(listIndex, 0);
        roiPage->SetExpanded(listIndex, false, false);
        ASSERT_FALSE(roiPage->IsExpanded(listIndex));

        Click(end);
        qvtest::DrainQueue();
        EXPECT_FALSE(m_page->IsPending());
        EXPECT_FALSE(m_tool->IsAttached());
        EXPECT_FALSE(Strip().HasTab(P::kAutoRoiPage));
        EXPECT_EQ(Strip().GetSelectedPage(), CToolsGenericDlg::kRoiPage);
        // The ROI list comes forward: expanded and shown on its page.
        EXPECT_TRUE(roiPage->IsExpanded(listIndex));
        EXPECT_NE(roiList->IsWindowVisible(), FALSE);
        EXPECT_EQ(TextOf(P::IDC_ROI_NAME), L"");
        // Nothing pending: the bars and the start button are disabled, Cancel is left alone.
        EXPECT_FALSE(IsEnabled(P::IDC_SCROLLMIN));
        EXPECT_FALSE(IsEnabled(P::IDC_SCROLLMAX));
        EXPECT_FALSE(IsEnabled(P::IDC_BTN_START));
        EXPECT_TRUE(IsEnabled(P::IDC_BTN_CANCEL));
    }
}

TEST_F(RoiSegmentationTab, NoSegmentationBeginsWithoutAStructureOrASeriesTheViewCanShow)
{
    const SeriesPtr series = CtSmall();
    ShowActive(series);
    EXPECT_FALSE(m_page->BeginSegmentation(nullptr));
    // A structure without a series.
    autoroitest::StructurePtr orphan = CurrentStructureOf(series, L"Orphan");
    orphan->series = nullptr;
    EXPECT_FALSE(m_page->BeginSegmentation(orphan));
    // A series without geometric images (its one image a localizer): the tool, attached on the
    // way, lets go again.
    const SeriesPtr localizers = CtSmall();
    localizers->GetImageList()->GetFirst()->SetLocalizer(true);
    ShowActive(localizers);
    EXPECT_FALSE(m_page->BeginSegmentation(CurrentStructureOf(localizers, L"Scout")));
    EXPECT_FALSE(m_tool->IsAttached());
    // No active view to show the series in.
    m_frame->activeView = nullptr;
    EXPECT_FALSE(m_page->BeginSegmentation(CurrentStructureOf(series)));
    qvtest::DrainQueue();
    EXPECT_FALSE(m_page->IsPending());
    EXPECT_FALSE(Strip().HasTab(P::kAutoRoiPage));
}

TEST_F(RoiSegmentationTab, DeletingAnotherStructureKeepsTheSegmentationAndDeletingItsOwnEndsIt)
{
    const SeriesPtr series = CtSmall();
    const autoroitest::StructurePtr other = m_structures.Add(series, L"Other", 0xFF0000);
    ASSERT_TRUE(BeginOn(series));
    const utility::intrusive_ptr<IStructure> segmented = m_structures.current;

    NotificationManagerHolder::Get().Send(NotificationCode::StructureDeleted,
                                          reinterpret_cast<UINT_PTR>(static_cast<IStructure*>(other.get())));
    EXPECT_TRUE(m_page->IsPending());
    NotificationManagerHolder::Get().Send(NotificationCode::StructureDeleted, 0);
    EXPECT_TRUE(m_page->IsPending());
    EXPECT_TRUE(m_tool->IsAttached());

    NotificationManagerHolder::Get().Send(NotificationCode::StructureDeleted,
                                          reinterpret_cast<UINT_PTR>(static_cast<IStructure*>(segmented.get())));
    qvtest::DrainQueue();
    EXPECT_FALSE(m_page->IsPending());
    EXPECT_FALSE(Strip().HasTab(P::kAutoRoiPage));
}

// --- Start -------------------------------------------------------------------------------------

TEST_F(RoiSegmentationTab, StartHandsTheToolsValuesToTheImageRunAndARefusedSetupStillEnds)
{
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused);
        m_structures.setups.clear();
        m_structures.imageRuns = 0;
        m_structures.refuseSetup = refused;
        const SeriesPtr series = DoeFiveSlices();
        ASSERT_TRUE(BeginOn(series));
        m_tool->SetLowThreshold(-100.0);
        m_tool->SetHighThreshold(300.0);
        m_tool->SetWithHoles(false);
        Click(P::IDC_HOLES);
        Click(P::IDC_CONSTRAIN);
        // The first image one on, the last one back: images 1 to 3.
        Spin(P::IDC_SPIN_FIRSTSLICE, -1);
        Spin(P::IDC_SPIN_LASTSLICE, 1);

        Click(P::IDC_BTN_START);
        ASSERT_EQ(m_structures.setups.size(), 1u);
        const framefakes::FakeStructures::AutoRoiSetup& setup = m_structures.setups.front();
        EXPECT_FALSE(setup.sections);
        EXPECT_EQ(setup.structure, static_cast<IStructure*>(m_structures.current.get()));
        EXPECT_EQ(setup.first, 1);
        EXPECT_EQ(setup.last, 3);
        EXPECT_DOUBLE_EQ(setup.thresholds.lower, -100.0);
        EXPECT_DOUBLE_EQ(setup.thresholds.upper, 300.0);
        EXPECT_TRUE(setup.thresholds.withHoles);
        EXPECT_FALSE(setup.thresholds.singlePolygon);
        EXPECT_TRUE(setup.thresholds.constrained);
        EXPECT_DOUBLE_EQ(setup.thresholds.box.GetMin().x, 0.25);
        EXPECT_DOUBLE_EQ(setup.thresholds.box.GetMax().y, 0.75);
        EXPECT_EQ(m_structures.imageRuns, refused ? 0 : 1);
        qvtest::DrainQueue();
        EXPECT_FALSE(m_page->IsPending());
        EXPECT_FALSE(Strip().HasTab(P::kAutoRoiPage));
    }
}

TEST_F(RoiSegmentationTab, TheSectionRunTakesTheRangeSnappedToTheGridThroughTheCurrentPlane)
{
    ASSERT_TRUE(BeginOn(CtSmall()));
    UseSectionRange(-20.0, 20.0);
    m_tool->m_plane = zolib::Plane(0, 0, 1, 5.0);
    m_tool->m_interval = 3.0;
    m_tool->m_firstPlane = zolib::Plane(0, 0, 1, -1.0);
    m_tool->m_lastPlane = zolib::Plane(0, 0, 1, 12.0);

    Click(P::IDC_BTN_START);
    ASSERT_EQ(m_structures.setups.size(), 1u);
    const framefakes::FakeStructures::AutoRoiSetup& setup = m_structures.setups.front();
    EXPECT_TRUE(setup.sections);
    EXPECT_NEAR(setup.start.D(), -1.0, 1e-9);
    EXPECT_NEAR(setup.end.D(), 11.0, 1e-9);
    EXPECT_DOUBLE_EQ(setup.interval, 3.0);
    EXPECT_EQ(setup.start.GetNormal(), (zolib::Point3{0, 0, 1}));
    EXPECT_EQ(m_structures.sectionRuns, 1);
    // The section was made for the run and went after it.
    EXPECT_EQ(m_sections.sectionImages.size(), 1u);
    EXPECT_EQ(m_sections.sectionsAlive, 0);
    EXPECT_FALSE(m_page->IsPending());
}

TEST_F(RoiSegmentationTab, ADepthRangeWithoutPositionsGivesNoSectionsAndNoSectionRun)
{
    ASSERT_TRUE(BeginOn(CtSmall()));
    UseSectionRange(0.0, std::numeric_limits<double>::infinity());
    EXPECT_TRUE(m_page->GetPositions().empty());
    // The sliders have nothing to choose from and change nothing.
    Scroll(P::IDC_STARTPOS_SLIDER, TB_THUMBPOSITION, 3);
    EXPECT_EQ(m_tool->m_firstPlane.D(), 0.0);
    Click(P::IDC_BTN_START);
    EXPECT_TRUE(m_structures.setups.empty());
    EXPECT_EQ(m_sections.sectionImages.size(), 0u);
    EXPECT_FALSE(m_page->IsPending());
}

// --- Thresholds --------------------------------------------------------------------------------

TEST_F(RoiSegmentationTab, AnArrowClickMovesAThresholdByOneStoredUnitAndAPageClickByFive)
{
    // A stored unit of this copy is 2.5 HU: its stored values 128 to 2191 give the bars -704 to
    // 4453.5 HU, 5157.5 HU over 10000 positions. The lower threshold starts at 1001 HU (stored
    // 810), the upper one at the top; whole HU are shown.
    ASSERT_TRUE(BeginOn(CtSmallWithSlope("2.5")));
    ASSERT_DOUBLE_EQ(m_page->GetRangeLow(), -704.0);
    ASSERT_DOUBLE_EQ(m_page->GetRangeHigh(), 4453.5);
    m_tool->SetLowThreshold(1001.0);
    ASSERT_DOUBLE_EQ(m_tool->m_highThreshold, 4453.5);
    const struct {
        int bar;
        WORD code;
        double threshold;
        int position;
        const wchar_t* text;
    } cases[] = {
        {P::IDC_SCROLLMIN, SB_LINERIGHT, 1003.5, 3310, L"1004 HU"},
        {P::IDC_SCROLLMIN, SB_LINELEFT, 1001.0, 3305, L"1001 HU"},
        {P::IDC_SCROLLMIN, SB_PAGERIGHT, 1013.5, 3330, L"1014 HU"},
        {P::IDC_SCROLLMIN, SB_PAGELEFT, 1001.0, 3305, L"1001 HU"},
        {P::IDC_SCROLLMAX, SB_LINELEFT, 4451.0, 9995, L"4451 HU"},
        {P::IDC_SCROLLMAX, SB_PAGELEFT, 4438.5, 9970, L"4439 HU"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.threshold);
        const bool lower = c.bar == P::IDC_SCROLLMIN;
        Scroll(c.bar, c.code);
        EXPECT_DOUBLE_EQ(lower ? m_tool->m_lowThreshold : m_tool->m_highThreshold, c.threshold);
        EXPECT_EQ(BarPosition(c.bar), c.position);
        EXPECT_EQ(TextOf(lower ? P::IDC_MIN : P::IDC_MAX), c.text);
    }
}

// CT_small's stored values run from 128 to 2191 with the rescale 1 and -1024: -896 to 1167 HU.
TEST_F(RoiSegmentationTab, TheRangeIsTheImagesStoredRangeAndTheThresholdsStartAtThePresetAndTheTop)
{
    const SeriesPtr series = CtSmall();
    CImageView* view = ShowActive(series);
    ASSERT_TRUE(m_page->BeginSegmentation(CurrentStructureOf(series)));
    EXPECT_DOUBLE_EQ(m_page->GetRangeLow(), -896.0);
    EXPECT_DOUBLE_EQ(m_page->GetRangeHigh(), 1167.0);
    EXPECT_DOUBLE_EQ(m_tool->m_lowThreshold, view->GetWindowLevelPreset().centre);
    EXPECT_DOUBLE_EQ(m_tool->m_highThreshold, 1167.0);
    EXPECT_EQ(BarPosition(P::IDC_SCROLLMAX), toolspanel::kThresholdBarPositions);
}

// Another view of the series becoming active widens the bars' range to cover its image too; the
// thresholds stay.
TEST_F(RoiSegmentationTab, AnotherViewOfTheSeriesWidensTheRangeAndKeepsTheThresholds)
{
    const SeriesPtr series = DoeFiveSlices();
    ShowActive(series);
    ASSERT_TRUE(m_page->BeginSegmentation(CurrentStructureOf(series)));
    // The first slice's stored values run from 136 to 1068 with the rescale 1 and -1024.
    ASSERT_DOUBLE_EQ(m_page->GetRangeLow(), -888.0);
    ASSERT_DOUBLE_EQ(m_page->GetRangeHigh(), 44.0);
    m_tool->SetLowThreshold(-878.0);
    m_tool->SetHighThreshold(34.0);

    // A view whose values reach beyond both ends of the range: the stored range its image was
    // entered with, -32768 to 32768, is -33792 to 31744 HU.
    CImageView* other = ShowActive(series->GetImageList()->GetAt(3));
    ASSERT_DOUBLE_EQ(other->ToModalityValue(other->GetMinStoredValue()), -33792.0);
    ASSERT_DOUBLE_EQ(other->ToModalityValue(other->GetMaxStoredValue()), 31744.0);
    NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
    EXPECT_DOUBLE_EQ(m_page->GetRangeLow(), -33792.0);
    EXPECT_DOUBLE_EQ(m_page->GetRangeHigh(), 31744.0);
    EXPECT_DOUBLE_EQ(m_tool->m_lowThreshold, -878.0);
    EXPECT_DOUBLE_EQ(m_tool->m_highThreshold, 34.0);
    // 32914 of the 65536 HU: position 5022.
    EXPECT_EQ(BarPosition(P::IDC_SCROLLMIN), 5022);

    // Nothing pending: the range stays.
    Click(P::IDC_BTN_CANCEL);
    ShowActive(CtSmall());
    NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
    EXPECT_DOUBLE_EQ(m_page->GetRangeLow(), -33792.0);
}

TEST_F(RoiSegmentationTab, AConstantImageGivesEveryThresholdTheBarsStart)
{
    ASSERT_TRUE(BeginOn(ConstantImage()));
    EXPECT_EQ(m_page->GetRangeLow(), m_page->GetRangeHigh());
    EXPECT_EQ(BarPosition(P::IDC_SCROLLMIN), 0);
    EXPECT_EQ(BarPosition(P::IDC_SCROLLMAX), 0);
    const double low = m_tool->m_lowThreshold;
    const double high = m_tool->m_highThreshold;
    const auto unchanged = [&] {
        EXPECT_EQ(BarPosition(P::IDC_SCROLLMIN), 0);
        EXPECT_EQ(BarPosition(P::IDC_SCROLLMAX), 0);
        EXPECT_EQ(m_tool->m_lowThreshold, low);
        EXPECT_EQ(m_tool->m_highThreshold, high);
    };
    for (const WORD code : {SB_LINERIGHT, SB_PAGELEFT, SB_THUMBTRACK}) {
        SCOPED_TRACE(code);
        Scroll(P::IDC_SCROLLMIN, code, 5000);
        Scroll(P::IDC_SCROLLMAX, code, 5000);
        unchanged();
    }
    // The thumb dragged for real, with a track position the bar reports.
    for (const int bar : {P::IDC_SCROLLMIN, P::IDC_SCROLLMAX}) {
        SCOPED_TRACE(bar);
        DragThumb(bar, BarLength(bar));
        unchanged();
    }
}

// CT_small's stored values run from 128 to 2191 with the rescale 1 and -1024: the bars span -896
// to 1167 HU, 2063 HU over 10000 positions.
TEST_F(RoiSegmentationTab, DraggingAThumbSetsTheThresholdAtTheTrackPosition)
{
    ASSERT_TRUE(BeginOn(CtSmall()));
    ASSERT_DOUBLE_EQ(m_page->GetRangeLow(), -896.0);
    ASSERT_DOUBLE_EQ(m_page->GetRangeHigh(), 1167.0);
    const double high = m_tool->m_highThreshold;
    // A thumb message without a drag carries a position of its own, which the page does not read:
    // the bar's track position is where its thumb is.
    Scroll(P::IDC_SCROLLMAX, SB_THUMBTRACK, 5000);
    EXPECT_EQ(m_tool->m_highThreshold, high);
    EXPECT_EQ(BarPosition(P::IDC_SCROLLMAX), 10000);

    // Past either end the drag stops at the bar's end: the range's ends.
    const struct {
        int bar;
        int direction;
        int position;
        double threshold;
        const wchar_t* text;
    } ends[] = {
        {P::IDC_SCROLLMIN, 1, 10000, 1167.0, L"1167 HU"},
        {P::IDC_SCROLLMAX, -1, 0, -896.0, L"-896 HU"},
        {P::IDC_SCROLLMIN, -1, 0, -896.0, L"-896 HU"},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.position);
        const bool lower = end.bar == P::IDC_SCROLLMIN;
        EXPECT_EQ(DragThumb(end.bar, end.direction * 2 * BarLength(end.bar)), end.position);
        EXPECT_DOUBLE_EQ(lower ? m_tool->m_lowThreshold : m_tool->m_highThreshold, end.threshold);
        EXPECT_EQ(BarPosition(end.bar), end.position);
        EXPECT_EQ(TextOf(lower ? P::IDC_MIN : P::IDC_MAX), end.text);
    }

    // Within the bar: 2063 HU times the track position's share of the 10000 above -896 HU.
    const int track = DragThumb(P::IDC_SCROLLMIN, BarLength(P::IDC_SCROLLMIN) / 2);
    ASSERT_GT(track, 1000);
    ASSERT_LT(track, 9000);
    EXPECT_NEAR(m_tool->m_lowThreshold, -896.0 + 2063.0 * track / 10000, 1e-9);
    // The thumb is put back where the threshold stands, truncated: at the track position or, by
    // the rounding of the conversions, one short of it.
    EXPECT_LE(BarPosition(P::IDC_SCROLLMIN), track);
    EXPECT_GE(BarPosition(P::IDC_SCROLLMIN), track - 1);
}

TEST_F(RoiSegmentationTab, ThresholdTextsAreInTheImagesUnitsAndSuvForThePetCopy)
{
    const struct {
        bool pet;
        double value;
        const wchar_t* text;
    } cases[] = {
        {false, 40.0, L"40 HU"},
        {false, -1000.4, L"-1000 HU"},
        // 1000 Bq/ml is SUV 50; the digits follow a stored unit (1 Bq/ml), shown whole.
        {true, 1000.0, L"50 SUV"},
        {true, 2010.0, L"101 SUV"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(BeginOn(c.pet ? PetCopy() : CtSmall()));
        EXPECT_EQ(m_page->FormatThresholdValue(c.value), c.text);
        Click(P::IDC_BTN_CANCEL);
    }
}

TEST_F(RoiSegmentationTab, WithoutTheUpperThresholdItsBarLabelAndValueAreDisabledAndEmpty)
{
    ASSERT_TRUE(BeginOn(CtSmall()));
    m_tool->SetUseUpperThreshold(true);
    m_page->UpdateFromView();
    ASSERT_TRUE(IsChecked(P::IDC_ENABLE_MAX));
    ASSERT_EQ(TextOf(P::IDC_MAX), L"1167 HU");

    Click(P::IDC_ENABLE_MAX);
    EXPECT_FALSE(m_tool->m_useUpperThreshold);
    EXPECT_FALSE(IsChecked(P::IDC_ENABLE_MAX));
    EXPECT_EQ(TextOf(P::IDC_MAX), L"");
    for (const int id : {P::IDC_SCROLLMAX, P::IDC_STATIC_MAX, P::IDC_MAX})
        EXPECT_FALSE(IsEnabled(id)) << id;
    EXPECT_TRUE(IsEnabled(P::IDC_SCROLLMIN));

    Click(P::IDC_ENABLE_MAX);
    EXPECT_TRUE(m_tool->m_useUpperThreshold);
    EXPECT_EQ(TextOf(P::IDC_MAX), L"1167 HU");
    for (const int id : {P::IDC_SCROLLMAX, P::IDC_STATIC_MAX, P::IDC_MAX})
        EXPECT_TRUE(IsEnabled(id)) << id;
}

// --- Options -----------------------------------------------------------------------------------

TEST_F(RoiSegmentationTab, TheConstraintBoxComesAndGoesAndHolesAndSinglePolygonExcludeEachOther)
{
    ASSERT_TRUE(BeginOn(CtSmall()));
    ASSERT_TRUE(IsEnabled(P::IDC_CONSTRAIN));
    zolib::Rectangle box;
    Click(P::IDC_CONSTRAIN);
    ASSERT_TRUE(m_tool->GetConstraintBox(box));
    EXPECT_EQ(std::vector<double>({box.GetMin().x, box.GetMin().y, box.GetMax().x, box.GetMax().y}),
              std::vector<double>({0.25, 0.25, 0.75, 0.75}));
    EXPECT_TRUE(IsChecked(P::IDC_CONSTRAIN));
    Click(P::IDC_CONSTRAIN);
    EXPECT_FALSE(m_tool->GetConstraintBox(box));
    EXPECT_FALSE(IsChecked(P::IDC_CONSTRAIN));

    const struct {
        int click;
        bool holes;
        bool singlePolygon;
    } steps[] = {
        {P::IDC_HOLES, true, false},
        {P::IDC_SINGLE_POLYGON, false, true},
        {P::IDC_HOLES, true, false},
        {P::IDC_HOLES, false, false},
    };
    m_tool->SetWithHoles(false);
    m_tool->SetSinglePolygon(false);
    for (const auto& step : steps) {
        Click(step.click);
        EXPECT_EQ(IsChecked(P::IDC_HOLES), step.holes);
        EXPECT_EQ(IsChecked(P::IDC_SINGLE_POLYGON), step.singlePolygon);
    }
}

// --- Extent ------------------------------------------------------------------------------------

TEST_F(RoiSegmentationTab, TheSliceSpinsMoveTheRangeWithinTheSeriesAndNeverCrossIt)
{
    ASSERT_TRUE(BeginOn(DoeFiveSlices()));
    const auto images = utility::downcast<odm::SeriesBase_C>(m_tool->m_series)->GetGeometricImageList();
    ASSERT_EQ(images->size(), 5u);
    const auto indexes = [&] {
        return std::pair<std::int64_t, std::int64_t>{images->IndexOf(m_tool->m_firstImage),
                                                     images->IndexOf(m_tool->m_lastImage)};
    };
    ASSERT_EQ(indexes(), (std::pair<std::int64_t, std::int64_t>{0, 4}));
    const struct {
        int spin;
        int delta;
        std::int64_t first;
        std::int64_t last;
    } steps[] = {
        {P::IDC_SPIN_FIRSTSLICE, -2, 2, 4},
        {P::IDC_SPIN_FIRSTSLICE, 5, 0, 4},
        {P::IDC_SPIN_LASTSLICE, 3, 0, 1},
        // The first moved beyond the last takes the last along, and the last below the first
        // takes the first.
        {P::IDC_SPIN_FIRSTSLICE, -3, 3, 3},
        {P::IDC_SPIN_LASTSLICE, 1, 2, 2},
        {P::IDC_SPIN_LASTSLICE, -9, 2, 4},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.delta);
        // The page moves the range itself: the spin's own step is cancelled.
        EXPECT_NE(Spin(step.spin, step.delta), 0);
        EXPECT_EQ(indexes(), (std::pair<std::int64_t, std::int64_t>{step.first, step.last}));
        EXPECT_EQ(TextOf(P::IDC_FIRSTSLICE), m_tool->m_firstImage->GetNumberText());
        EXPECT_EQ(TextOf(P::IDC_LASTSLICE), m_tool->m_lastImage->GetNumberText());
    }
}

TEST_F(RoiSegmentationTab, TheIntervalSpinStepsTenthsBetweenItsEndsAndFollowsTheTool)
{
    ASSERT_TRUE(BeginOn(CtSmall()));
    m_tool->m_interval = 2.5;
    UseSectionRange(0.0, 10.0);
    auto& spin = static_cast<CSpinButtonCtrl&>(Control(P::IDC_INTERVAL_SPIN));
    EXPECT_EQ(spin.GetPos32(), 25);
    EXPECT_EQ(TextOf(P::IDC_INTERVAL_EDT), L"2.50");

    const struct {
        int delta;
        int position;
        const wchar_t* text;
    } steps[] = {
        {1, 26, L"2.60"}, {-1000, 1, L"0.10"}, {-1, 1, L"0.10"}, {1000, 100, L"10.00"}, {-5, 95, L"9.50"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.delta);
        EXPECT_NE(Spin(P::IDC_INTERVAL_SPIN, step.delta), 0);
        EXPECT_EQ(spin.GetPos32(), step.position);
        EXPECT_EQ(TextOf(P::IDC_INTERVAL_EDT), step.text);
        EXPECT_DOUBLE_EQ(m_tool->m_interval, step.position / 10.0);
    }
}

// Read back, the interval takes only a whole number that does not overflow; anything else is
// written over with the interval it keeps.
TEST_F(RoiSegmentationTab, TheIntervalIsReadBackOnlyFromAWholeNumber)
{
    const struct {
        const wchar_t* typed;
        double interval;
        const wchar_t* shown;
    } cases[] = {
        {L"4.25", 4.25, L"4.25"}, {L"2.5mm", 4.25, L"4.25"}, {L"1e999", 4.25, L"4.25"},    {L"", 4.25, L"4.25"},
        {L"0.5", 0.5, L"0.5"},    {L"abc", 0.5, L"0.50"},    {L"inf", 0.5, L"0.50"},       {L"nan", 0.5, L"0.50"},
        {L" 4", 0.5, L"0.50"},    {L"0x10", 0.5, L"0.50"},   {L"-infinity", 0.5, L"0.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Control(P::IDC_INTERVAL_EDT).SetWindowText(c.typed);
        m_page->UpdateData(TRUE);
        EXPECT_DOUBLE_EQ(m_page->GetInterval(), c.interval);
        EXPECT_EQ(TextOf(P::IDC_INTERVAL_EDT), c.shown);
    }
}

TEST_F(RoiSegmentationTab, TheSectionSlidersPushEachOtherAndShowTheNegatedOffsets)
{
    ASSERT_TRUE(BeginOn(CtSmall()));
    UseSectionRange(-5.0, 5.0);
    ASSERT_EQ(m_page->GetPositions().size(), 101u);
    auto& start = static_cast<CSliderCtrl&>(Control(P::IDC_STARTPOS_SLIDER));
    auto& end = static_cast<CSliderCtrl&>(Control(P::IDC_ENDPOS_SLIDER));
    EXPECT_EQ(start.GetRangeMax(), 100);
    EXPECT_EQ(start.GetPos(), 0);
    EXPECT_EQ(end.GetPos(), 100);
    EXPECT_EQ(TextOf(P::IDC_STARTPOS_EDT), L"5.00");
    EXPECT_EQ(TextOf(P::IDC_ENDPOS_EDT), L"-5.00");

    const struct {
        int slider;
        WORD position;
        int start;
        int end;
    } moves[] = {
        {P::IDC_STARTPOS_SLIDER, 30, 30, 100},
        {P::IDC_ENDPOS_SLIDER, 20, 20, 20},
        {P::IDC_ENDPOS_SLIDER, 80, 20, 80},
        {P::IDC_STARTPOS_SLIDER, 90, 90, 90},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.position);
        Scroll(move.slider, TB_THUMBPOSITION, move.position);
        EXPECT_EQ(start.GetPos(), move.start);
        EXPECT_EQ(end.GetPos(), move.end);
        const double startOffset = m_page->GetPositions()[static_cast<std::size_t>(move.start)];
        const double endOffset = m_page->GetPositions()[static_cast<std::size_t>(move.end)];
        EXPECT_DOUBLE_EQ(m_tool->m_firstPlane.D(), startOffset);
        EXPECT_DOUBLE_EQ(m_tool->m_lastPlane.D(), endOffset);
        wchar_t expected[32];
        std::swprintf(expected, 32, L"%.2lf", -startOffset);
        EXPECT_EQ(TextOf(P::IDC_STARTPOS_EDT), expected);
    }
    // The end of a drag changes nothing.
    Scroll(P::IDC_STARTPOS_SLIDER, TB_ENDTRACK, 0);
    EXPECT_EQ(start.GetPos(), 90);
}

// --- Rows --------------------------------------------------------------------------------------

TEST_F(RoiSegmentationTab, EachVariantShowsItsOwnRowsAndTheRowsBelowCloseUp)
{
    // Template tops, dialog units: the first image row 130, the start row 160 (its edit 158), the
    // constraint box 230, Start 284. Already while the page has no tab the image variant's rows
    // are the ones shown.
    ASSERT_EQ(::IsWindowVisible(m_page->GetSafeHwnd()), FALSE);
    for (const int id : {P::IDC_STARTPOS_LBL, P::IDC_ENDPOS_SLIDER, P::IDC_INTERVAL_SPIN})
        EXPECT_EQ(Control(id).GetStyle() & WS_VISIBLE, 0u) << id;
    ASSERT_TRUE(BeginOn(CtSmall()));
    for (const int id : {P::IDC_STARTPOS_LBL, P::IDC_ENDPOS_SLIDER, P::IDC_INTERVAL_SPIN})
        EXPECT_FALSE(IsVisible(id)) << id;
    for (const int id : {P::IDC_STATIC_FIRSTSLICE, P::IDC_LASTSLICE, P::IDC_SPIN_LASTSLICE})
        EXPECT_TRUE(IsVisible(id)) << id;
    const int imageOffset = TemplateTop(230) - TemplateTop(158);
    EXPECT_EQ(PlaceOf(P::IDC_CONSTRAIN).top, TemplateTop(230) - imageOffset);
    EXPECT_EQ(PlaceOf(P::IDC_BTN_START).top, TemplateTop(284) - imageOffset);
    EXPECT_EQ(PlaceOf(P::IDC_STATIC_FIRSTSLICE).top, TemplateTop(130));

    m_tool->m_inSectionView = true;
    m_page->ApplyRowLayout();
    const int sectionOffset = TemplateTop(160) - TemplateTop(130);
    for (const int id : {P::IDC_STATIC_FIRSTSLICE, P::IDC_LASTSLICE, P::IDC_SPIN_LASTSLICE})
        EXPECT_FALSE(IsVisible(id)) << id;
    EXPECT_TRUE(IsVisible(P::IDC_STARTPOS_LBL));
    EXPECT_TRUE(IsVisible(P::IDC_INTERVAL_SPIN));
    EXPECT_EQ(PlaceOf(P::IDC_STARTPOS_LBL).top, TemplateTop(160) - sectionOffset);
    EXPECT_EQ(PlaceOf(P::IDC_CONSTRAIN).top, TemplateTop(230) - sectionOffset);
    EXPECT_EQ(PlaceOf(P::IDC_BTN_START).top, TemplateTop(284) - sectionOffset);
    qvtest::DrainQueue();
    qvtest::SaveWhenAsked(Panel()->GetSafeHwnd(), "tools-auto-roi-sections.png");
}

}
