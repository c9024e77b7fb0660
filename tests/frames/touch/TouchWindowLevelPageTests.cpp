// The touch panel's window/level page on a loaded frame with faked views: press-and-hold
// stepping of level and window within the view's range, the preset slot that takes the edit,
// the shape buttons by curve, reset and apply to all, and the texts written only on change.
#include "frames/touch/CTouchModeWLTabDlg.h"
#include "platform/controls/StaticMessages.h"
#include "platform/controls/TrackbarMessages.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/frames/MessageCounter.h"
#include "tests/frames/touch/TouchWindowLevelZoomFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace touchwltest {

using touchwlzoomtest::TouchView;

using WindowLevelPage = touchwlzoomtest::TouchPageOnFrameTest<CTouchModeWLTabDlg, IDD_TOUCH_MODE_WL_DLG, 420>;

// A counter of the texts a static is given.
using TextCounter = framestest::MessageCounter<CWnd, WM_SETTEXT>;

TEST_F(WindowLevelPage, TheRangesAndControlsFollowTheView)
{
    EXPECT_EQ(page.GetView(), viewfakes::As<IFrameView>(&first.view));
    EXPECT_EQ(page.GetLevelMin(), -1024);
    EXPECT_EQ(page.GetLevelMax(), 3071);
    // The window's maximum counts the values in the level range, both ends included: 3071 + 1024 +
    // 1 = 4096.
    EXPECT_EQ(page.GetWindowMax(), 4096);
    // What the view shows is read into the second slot; the first one is used for subtracted
    // images.
    EXPECT_EQ(page.GetSecondSlotPreset(), first.preset);
    EXPECT_EQ(page.GetButton(CTouchModeWLTabDlg::kLevelAddId).GetNumericValue(), 40);
    EXPECT_EQ(page.GetButton(CTouchModeWLTabDlg::kWindowSubId).GetNumericValue(), 400);
    // The sliders' top ends stand for the largest values.
    EXPECT_EQ(page.GetSlider(CTouchModeWLTabDlg::kLevelSliderId).GetPos(), 3071 - 1024 - 40);
    // Positions are mirrored as minimum + maximum - value, since a vertical trackbar has its
    // smallest position at the top. A width of 400 sits at 1 + 4096 - 400 = 3697, and a level of
    // 3071 would sit at -1024, the top end.
    EXPECT_EQ(page.GetSlider(CTouchModeWLTabDlg::kWindowSliderId).GetPos(), 4096 + 1 - 400);
    EXPECT_EQ(TextOf(page, CTouchModeWLTabDlg::kWindowTextId), L"W 400.0");
    EXPECT_EQ(TextOf(page, CTouchModeWLTabDlg::kLevelTextId), L"C 40.0");
    EXPECT_TRUE(page.GetButton(CTouchModeWLTabDlg::kLevelAddId).IsWindowEnabled());
    EXPECT_TRUE(page.GetButton(CTouchModeWLTabDlg::kResetId).IsWindowEnabled());
    // Each slider's thumb is nine tenths of its width.
    CRect slider;
    page.GetSlider(CTouchModeWLTabDlg::kShapeSliderId).GetClientRect(&slider);
    EXPECT_EQ(page.GetSlider(CTouchModeWLTabDlg::kShapeSliderId).GetThumbLength(), slider.Width() * 9 / 10);
    EXPECT_EQ(page.GetButton(CTouchModeWLTabDlg::kLevelAddId).GetControlName(), L"IDC_BTN_LEVEL_ADD");

    // Without a view showing an object every button is disabled and the texts are empty.
    first.view.series = nullptr;
    // Both views have to be emptied: with only the first one empty the page would turn to the
    // second.
    second.view.series = nullptr;
    page.RefreshFromView();
    EXPECT_EQ(page.GetView(), nullptr);
    EXPECT_FALSE(page.GetButton(CTouchModeWLTabDlg::kLevelAddId).IsWindowEnabled());
    EXPECT_FALSE(page.GetButton(CTouchModeWLTabDlg::kApplyToAllId).IsWindowEnabled());
    EXPECT_EQ(TextOf(page, CTouchModeWLTabDlg::kLevelTextId), L"");
    // The slot is cleared along with the view, so no preset of the earlier image is left for a
    // later edit to start from.
    EXPECT_EQ(page.GetSecondSlotPreset().kind, ImageData::WindowLevelPreset::kKindNone);
}

TEST_F(WindowLevelPage, HoldingLevelStepsGrowUpToFivePercentOfTheRangeAndStayInIt)
{
    // Each direction starts far from its bound, so that the steps have room to grow to their limit
    // before the range stops them.
    const struct {
        int id;
        double start;
        double sign;
        double bound;
    } cases[] = {
        {CTouchModeWLTabDlg::kLevelAddId, 40, 1, 3071},
        {CTouchModeWLTabDlg::kLevelSubId, 3000, -1, -1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        page.GetButton(CTouchModeWLTabDlg::kLevelAddId).SetNumericValue(c.start);
        page.GetButton(CTouchModeWLTabDlg::kLevelSubId).SetNumericValue(c.start);
        // Sixty repeats are ample. Steps growing by 1.13 from 10 cover about 1556 in the first 25
        // and then stay at the limit, so going up from 40 reaches 3071 after 33 steps and going
        // down from 3000 reaches -1024 after 38.
        const std::vector<double> values = Hold(c.id, 60);
        double previous = c.start;
        std::vector<double> steps;
        for (const double value : values) {
            // The sign makes steps in both directions positive: going down from 3000 to 2990
            // counts as 10.
            steps.push_back((value - previous) * c.sign);
            previous = value;
        }
        // The window and level defaults at work: a first step of 10, then each 1.13 times the one
        // before, 11.3 and 12.769.
        EXPECT_NEAR(steps[0], 10, 1e-9);
        EXPECT_NEAR(steps[1], 11.3, 1e-9);
        EXPECT_NEAR(steps[2], 12.769, 1e-9);
        double largest = 0;
        for (std::size_t i = 0; i + 1 < steps.size(); ++i)
            largest = std::max(largest, steps[i]);
        // The limit is 5 % of the distance between the level's ends, 3071 + 1024 = 4095, and not
        // of the 4096 that serves as the window's maximum.
        EXPECT_NEAR(largest, 204.75, 1e-9);
        EXPECT_DOUBLE_EQ(values.back(), c.bound);
        for (const double value : values) {
            EXPECT_GE(value, -1024);
            EXPECT_LE(value, 3071);
        }
        // Every step went to the view as the centre of its user preset.
        ASSERT_FALSE(first.applied.empty());
        EXPECT_EQ(first.applied.back().centre, c.bound);
        EXPECT_EQ(first.applied.back().kind, ImageData::WindowLevelPreset::kKindUser);
        // Editing the level must leave the window part of the preset as it was.
        EXPECT_EQ(first.applied.back().width, 400);
        // At the bounds the mirrored slider stands at its ends: level 3071 gives position -1024,
        // level -1024 gives 3071.
        EXPECT_EQ(page.GetSlider(CTouchModeWLTabDlg::kLevelSliderId).GetPos(), 3071 - 1024 - static_cast<int>(c.bound));
        // Emptied so that the next row's check for applied presets cannot pass on those of this
        // row.
        first.applied.clear();
    }
}

TEST_F(WindowLevelPage, TheEditGoesIntoTheSlotOfWhatTheViewShows)
{
    // With subtraction the edit fills the first slot and the second keeps the image's own preset;
    // without it the first slot stays empty and the second turns from image to user kind.
    const struct {
        bool subtraction;
        std::int32_t firstKind, secondKind, appliedKind;
    } cases[] = {
        {true, ImageData::WindowLevelPreset::kKindUserSubtracted, ImageData::WindowLevelPreset::kKindImage,
         ImageData::WindowLevelPreset::kKindUserSubtracted},
        {false, ImageData::WindowLevelPreset::kKindNone, ImageData::WindowLevelPreset::kKindUser,
         ImageData::WindowLevelPreset::kKindUser},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subtraction);
        // Clears what the previous row's edit left in the slots; the view's preset is then put
        // back to the image kind and a width of 400, so both rows start alike.
        page.ResetPresets();
        first.preset.kind = ImageData::WindowLevelPreset::kKindImage;
        first.preset.width = 400;
        first.applied.clear();
        page.RefreshFromView();
        // Set after the refresh on purpose. In the second row the refresh still sees the first
        // row's true, yet the edit must go to the second slot, so the choice has to follow the
        // flag as it is when the button is pressed.
        first.view.subtraction = c.subtraction;
        CButtonEx& windowAdd = page.GetButton(CTouchModeWLTabDlg::kWindowAddId);
        Press(windowAdd);
        Release(windowAdd);
        EXPECT_EQ(page.GetFirstSlotPreset().kind, c.firstKind);
        EXPECT_EQ(page.GetSecondSlotPreset().kind, c.secondKind);
        ASSERT_EQ(first.applied.size(), 2U) << "the press and the release click";
        EXPECT_EQ(first.applied.back().kind, c.appliedKind);
        // The press alone makes one step of the window group's default 10: 400 + 10 = 410.
        EXPECT_EQ(first.applied.front().width, 410);
    }
}

TEST_F(WindowLevelPage, ShapeButtonsServeOnlyExponentialAndSigmoidCurves)
{
    const struct {
        std::uint32_t shape;
        bool enabled;
    } cases[] = {{1, false}, {2, true}, {3, true}, {4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        first.preset.shape = c.shape;
        first.preset.shapeValue = 30;
        page.RefreshFromView();
        // IsWindowEnabled returns a BOOL, in which any nonzero value means true; comparing with
        // FALSE first makes it a bool that can be matched with the expected one.
        EXPECT_EQ(page.GetButton(CTouchModeWLTabDlg::kShapeAddId).IsWindowEnabled() != FALSE, c.enabled);
        EXPECT_EQ(page.GetButton(CTouchModeWLTabDlg::kShapeSubId).IsWindowEnabled() != FALSE, c.enabled);
        // The shape value is written without decimals, unlike the window and level texts, and the
        // text is emptied for a curve that has no shape value.
        EXPECT_EQ(TextOf(page, CTouchModeWLTabDlg::kShapeTextId), c.enabled ? L"30" : L"");
    }
    // A held shape button edits the shape value within -100 ... 100.
    first.preset.shape = ImageData::WindowLevelPreset::kShapeSigmoid;
    // The table's last row left the buttons disabled; the refresh enables them for the new curve
    // and gives them the value 30 to start from.
    page.RefreshFromView();
    // Steps begin at 1, grow by 1.3 and stop growing at 10, which is 5 % of 200. Nine steps cover
    // about 32 and four of 10 cover the rest of the way from 30 to 100, so 13 of the 40 repeats
    // reach the bound.
    const std::vector<double> values = Hold(CTouchModeWLTabDlg::kShapeAddId, 40);
    EXPECT_DOUBLE_EQ(values.front(), 31);
    EXPECT_DOUBLE_EQ(values.back(), 100);
    EXPECT_EQ(first.applied.back().shapeValue, 100);
    // The range is symmetric about 0, so the mirrored position is simply the negated value.
    EXPECT_EQ(page.GetSlider(CTouchModeWLTabDlg::kShapeSliderId).GetPos(), -100);
}

TEST_F(WindowLevelPage, ResetAndApplyToAllGoToTheMainFrame)
{
    // The row without a segment comes last, so the view no longer points to the local segment when
    // the test ends and the segment is destroyed.
    const struct {
        bool segment;
    } cases[] = {{true}, {false}};
    viewfakes::Segment segment;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.segment);
        frame->sent.clear();
        first.view.segment = c.segment ? &segment : nullptr;
        first.inverted = true;
        ::SendMessageW(page.GetButton(CTouchModeWLTabDlg::kResetId).GetSafeHwnd(), BM_CLICK, 0, 0);
        // SendMessage returns only after the click has been handled, so the frame's record can be
        // checked at once.
        ASSERT_EQ(frame->sent.size(), 1U);
        EXPECT_EQ(frame->sent[0].message, static_cast<UINT>(WM_USER + 11));
        EXPECT_EQ(frame->sent[0].groups, 28U);
        // The reset message carries the address of the view it is for, so the frame can tell which
        // one was reset.
        EXPECT_EQ(frame->sent[0].view, reinterpret_cast<LPARAM>(&first.view));
        // A reset also drops the page's own presets, so that a user edit made earlier does not
        // survive it.
        EXPECT_EQ(page.GetFirstSlotPreset().kind, ImageData::WindowLevelPreset::kKindNone);
        EXPECT_EQ(page.GetSecondSlotPreset().kind, ImageData::WindowLevelPreset::kKindNone);
        // The segment resets its views; else the view itself.
        EXPECT_EQ(segment.windowLevelResets, c.segment ? 1 : 0);
        EXPECT_EQ(first.ownResets, c.segment ? 0 : 1);
        // The segment and the view serve both rows; without zeroing, the second row would still
        // count the first row's segment reset.
        segment.windowLevelResets = 0;
        first.ownResets = 0;

        ::SendMessageW(page.GetButton(CTouchModeWLTabDlg::kApplyToAllId).GetSafeHwnd(), BM_CLICK, 0, 0);
        // The record is not cleared between the two clicks, so the apply message is the second
        // entry.
        ASSERT_EQ(frame->sent.size(), 2U);
        EXPECT_EQ(frame->sent[1].message, static_cast<UINT>(WM_USER + 10));
        EXPECT_EQ(frame->sent[1].groups, 28U);
    }
    // A view without a selection sends nothing.
    frame->sent.clear();
    // The view still has its series here; the empty selection alone must keep both buttons from
    // sending.
    first.view.selection = odm::SeriesSubset();
    ::SendMessageW(page.GetButton(CTouchModeWLTabDlg::kResetId).GetSafeHwnd(), BM_CLICK, 0, 0);
    ::SendMessageW(page.GetButton(CTouchModeWLTabDlg::kApplyToAllId).GetSafeHwnd(), BM_CLICK, 0, 0);
    EXPECT_TRUE(frame->sent.empty());
}

TEST_F(WindowLevelPage, InvertTogglesTheViewAndShowsItsState)
{
    // The button's check mark is compared with the view's state after each click, and the second
    // click has to undo the first, so a page that only ever set the inversion would fail.
    CButtonEx& invert = page.GetButton(CTouchModeWLTabDlg::kInvertId);
    ::SendMessageW(invert.GetSafeHwnd(), BM_CLICK, 0, 0);
    EXPECT_TRUE(first.inverted);
    EXPECT_EQ(invert.GetCheck(), BST_CHECKED);
    ::SendMessageW(invert.GetSafeHwnd(), BM_CLICK, 0, 0);
    EXPECT_FALSE(first.inverted);
    EXPECT_EQ(invert.GetCheck(), BST_UNCHECKED);
}

TEST_F(WindowLevelPage, TextsAreWrittenOnlyWhenTheyDiffer)
{
    TextCounter counter;
    // The counter takes the place of the level text's window procedure and so sees only the texts
    // sent to this one static; writes to the window and shape texts do not add to the count.
    ASSERT_TRUE(counter.SubclassWindow(::GetDlgItem(page.GetSafeHwnd(), CTouchModeWLTabDlg::kLevelTextId)));
    // Nothing has changed since the page was filled, so neither call may send a text. A static
    // repaints on WM_SETTEXT even when the text is the same, which would show as flicker while a
    // button is held.
    page.UpdateTexts();
    page.UpdateTexts();
    EXPECT_EQ(counter.count, 0);
    first.preset.centre = 90;
    page.RefreshFromView();
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(TextOf(page, CTouchModeWLTabDlg::kLevelTextId), L"C 90.0");
    // Must come before the counter goes out of scope: an MFC CWnd that is still attached destroys
    // its window in its destructor, which would take the static off the page.
    counter.UnsubclassWindow();
}

TEST_F(WindowLevelPage, AnEmptySelectedCellLeavesThePageOnThePanesOtherImage)
{
    first.view.series = nullptr;
    page.UpdateRanges();
    EXPECT_EQ(page.GetView(), viewfakes::As<IFrameView>(&second.view));
    // A selected view that is no image view gives no view.
    first.view.imageView = false;
    // The second view still shows an image, so this differs from the empty cell above: the page
    // turns to another view only when the selected one is an image view without a series.
    EXPECT_EQ(page.GetView(), nullptr);
}

TEST_F(WindowLevelPage, AShownPageSetsTheGreyScaleModeOnce)
{
    // Mode 0 is not one of the grey scale modes, so the page has to switch the frame to VM_GRAY.
    // VM_ACTIVE_GRAY below already is one and must not be overwritten by a further update.
    frame->SetFrameViewMode(0);
    page.UpdateRanges();
    EXPECT_EQ(frame->GetViewMode(), frames::VM_GRAY);
    frame->SetFrameViewMode(frames::VM_ACTIVE_GRAY);
    page.UpdateRanges();
    EXPECT_EQ(frame->GetViewMode(), frames::VM_ACTIVE_GRAY);
}

TEST_F(WindowLevelPage, APackTemplateWithoutABoundControlGivesNoPage)
{
    // With just one of its controls in the template the page must not be created at all, since its
    // other members would have no window to work on.
    ExpectNoPageFromTemplateWithOnly(CTouchModeWLTabDlg::kWindowAddId);
}

TEST_F(WindowLevelPage, APackTemplateWithPlainSlidersStillGetsTheWideThumbs)
{
    // Every control of the page, the sliders without a fixed thumb length of their own.
    using Builder = qvtest::DialogTemplateBuilder;
    // Only the control identifiers matter to the page; the positions and sizes in this template
    // are arbitrary. 0x0080 and 0x0082 below are the dialog template atoms for the button and
    // static classes.
    Builder builder(DS_CONTROL | WS_CHILD, 0, 0, 150, 270, L"", 8, L"MS Shell Dlg");
    for (int id : {CTouchModeWLTabDlg::kWindowAddId, CTouchModeWLTabDlg::kWindowSubId, CTouchModeWLTabDlg::kLevelAddId,
                   CTouchModeWLTabDlg::kLevelSubId, CTouchModeWLTabDlg::kShapeAddId, CTouchModeWLTabDlg::kShapeSubId,
                   CTouchModeWLTabDlg::kInvertId, CTouchModeWLTabDlg::kResetId, CTouchModeWLTabDlg::kApplyToAllId})
        builder.Add({Builder::ClassAtom(0x0080), L"", static_cast<WORD>(id), WS_CHILD, 4, 4, 40, 20});
    for (int id : {CTouchModeWLTabDlg::kWindowTextId, CTouchModeWLTabDlg::kLevelTextId,
                   CTouchModeWLTabDlg::kShapeTextId, CTouchModeWLTabDlg::kWindowPictureId,
                   CTouchModeWLTabDlg::kLevelPictureId, CTouchModeWLTabDlg::kShapePictureId})
        builder.Add({Builder::ClassAtom(0x0082), L"", static_cast<WORD>(id), WS_CHILD, 4, 30, 40, 10});
    // TBS_FIXEDLENGTH is left out deliberately, so the page itself has to add it.
    for (int id :
         {CTouchModeWLTabDlg::kWindowSliderId, CTouchModeWLTabDlg::kLevelSliderId, CTouchModeWLTabDlg::kShapeSliderId})
        builder.Add({L"msctls_trackbar32", L"", static_cast<WORD>(id), WS_CHILD | TBS_VERT, 4, 50, 20, 100});
    // Dialog templates must start on a DWORD boundary, which a vector of 32-bit words provides.
    const std::vector<std::uint32_t> bytes = builder.Build();
    CTouchModeWLTabDlg plain;
    ASSERT_TRUE(plain.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), frame));
    CSliderCtrlEx& slider = plain.GetSlider(CTouchModeWLTabDlg::kLevelSliderId);
    CRect client;
    slider.GetClientRect(&client);
    // A trackbar takes a thumb length set from outside only with this style, so the style has to
    // be added before the length is set.
    EXPECT_NE(slider.GetStyle() & TBS_FIXEDLENGTH, 0U);
    EXPECT_EQ(slider.GetThumbLength(), client.Width() * 9 / 10);
    plain.DestroyWindow();
}

TEST_F(WindowLevelPage, ThePlacementFollowsTheControlSizes)
{
    // Sizes of the page's own choosing: buttons 60 x 40, pictures 32 x 32, sliders 30 x 150,
    // texts 16 high, on a page of 240 x 420. Worked by hand: margin (240 - 180) / 4 = 15, gap
    // (420 - 120 - 32 - 16 - 150 - 40) / 4 = 15, decrease buttons at 65.
    for (const int id : {CTouchModeWLTabDlg::kWindowAddId, CTouchModeWLTabDlg::kInvertId})
        SizeChild(page, id, 60, 40);
    // Only controls of the window column and the invert button are sized. The expected rectangles
    // of the level and shape columns use the same sizes, so these have to carry over to the other
    // columns.
    SizeChild(page, CTouchModeWLTabDlg::kWindowPictureId, 32, 32);
    SizeChild(page, CTouchModeWLTabDlg::kWindowSliderId, 30, 150);
    SizeChild(page, CTouchModeWLTabDlg::kWindowTextId, 60, 16);
    page.LayoutControls();
    // Columns start at 15, 15 + 60 + 15 = 90 and 165, and narrower controls are centred in them:
    // the level picture at 90 + (60 - 32) / 2 = 104. Going down, 10 separates the rows: 65 + 40 +
    // 10 = 115, 115 + 32 + 10 = 157, 157 + 150 + 10 = 317. The last row keeps two gaps of 15 from
    // the texts: 333 + 30 = 363.
    const struct {
        int id;
        CRect rect;
    } cases[] = {
        {CTouchModeWLTabDlg::kWindowAddId, {15, 15, 75, 55}},
        {CTouchModeWLTabDlg::kLevelAddId, {90, 15, 150, 55}},
        {CTouchModeWLTabDlg::kShapeAddId, {165, 15, 225, 55}},
        {CTouchModeWLTabDlg::kWindowSubId, {15, 65, 75, 105}},
        {CTouchModeWLTabDlg::kLevelPictureId, {104, 115, 136, 147}},
        {CTouchModeWLTabDlg::kShapeSliderId, {180, 157, 210, 307}},
        {CTouchModeWLTabDlg::kLevelTextId, {90, 317, 150, 333}},
        {CTouchModeWLTabDlg::kInvertId, {15, 363, 75, 403}},
        {CTouchModeWLTabDlg::kResetId, {90, 363, 150, 403}},
        {CTouchModeWLTabDlg::kApplyToAllId, {165, 363, 225, 403}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ChildRect(page, c.id), c.rect);
    }
    SaveScreenshot("touch-window-level-page.png");
}

// The width of the icon a picture static shows; 0 without one.
int PictureIconWidth(CWnd& page, int id)
{
    // The static keeps its icon: STM_GETICON only hands out the handle, so it is not destroyed
    // here.
    const auto icon = reinterpret_cast<HICON>(::SendMessageW(::GetDlgItem(page.GetSafeHwnd(), id), STM_GETICON, 0, 0));
    ICONINFO info{};
    // GetIconInfo creates new bitmaps for the caller, which is why both are deleted below; without
    // that each call would leak GDI objects.
    if (icon == nullptr || !GetIconInfo(icon, &info))
        return 0;
    BITMAP bitmap{};
    // A monochrome icon has no colour bitmap. Its mask is then twice as high as the icon but just
    // as wide, so the width can be read from either.
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    if (info.hbmColor != nullptr)
        DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

TEST_F(WindowLevelPage, PicturesGrowByTheWholePartOfTheInterfaceScale)
{
    // The scale is global to the process, so it is put back at the end for the tests that follow.
    const double previous = GetGlobalData().GetInterfaceScale();
    // Only the whole part of the scale counts: 1.5 still gives 32, and 3.25 gives 3 * 32 = 96.
    // Whole multiples keep the pixels of the pictures even.
    const struct {
        double scale;
        int width;
    } cases[] = {{1.0, 32}, {1.5, 32}, {2.0, 64}, {3.25, 96}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        GetGlobalData().SetInterfaceScale(c.scale);
        // Each row creates its own page after the scale is set, so the pictures are loaded for
        // that scale and none are carried over from the row before.
        CTouchModeWLTabDlg scaled;
        ASSERT_TRUE(scaled.Create(IDD_TOUCH_MODE_WL_DLG, frame));
        for (const int id : {CTouchModeWLTabDlg::kWindowPictureId, CTouchModeWLTabDlg::kLevelPictureId,
                             CTouchModeWLTabDlg::kShapePictureId})
            EXPECT_EQ(PictureIconWidth(scaled, id), c.width);
        scaled.DestroyWindow();
    }
    GetGlobalData().SetInterfaceScale(previous);
}

}
