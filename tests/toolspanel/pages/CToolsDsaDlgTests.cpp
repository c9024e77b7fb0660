// The DSA page over real image views showing 10-frame grey phantoms (8 and 16 bits) and
// pydicom's CT_small: which controls a view allows, manual subtraction with the default mask
// group, automatic subtraction with the image's own masks, the mask kind and the frame bars
// rebuilding the view's group, the arrows shifting it per repeat and the centre undoing it, the
// notification of changed image data, the notifications the page reads the view on, and manual
// subtraction ending when the image cannot allocate the built group.
#include "tests/toolspanel/pages/DsaPageScene.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "settings/GeneralTextSettings.h"
#include "tests/FailingAllocation.h"
#include "tests/MessageQueue.h"
#include "tests/WindowScreenshot.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/frames/fakes/FakeView.h"
#include "tests/ui/controls/ControlPixels.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/DsaPageRegistration.h"
#include "toolspanel/panel/SubDialogMakers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using dsatest::DsaPageScene;
using dsatest::Entries;
using dsatest::EntriesOf;
using Order = ImageData::SubtractionMasksGroup::BuildOrder;
using Call = dsatest::RecordingSegment::Call;
using ImageCall = dsatest::RecordingSegment::ImageCall;

class DsaPage : public DsaPageScene {
protected:
    using Changes = framestest::NotificationRecorder<NotificationCode::SubtractionChanged>;

    // The view subtracts `group` with its own masks, and the page reads it.
    void GiveViewGroup(dsatest::DsaView& shown, const ImageData::SubtractionMasksGroup& group)
    {
        shown.view.SwitchSubtraction(true, &group, nullptr, false);
        ASSERT_TRUE(shown.view.UsesViewMasks());
        m_dsa->UpdateFromView();
    }
};

TEST_F(DsaPage, AnImageThatCannotBeSubtractedDisablesEveryControl)
{
    dsatest::DsaView* frames = ShowFrames(16);
    dsatest::DsaView* single = ShowSingleFrame();
    ASSERT_TRUE(frames && single);
    framestest::FakeView notAnImageView;
    const struct {
        const char* what;
        IFrameView* active;
    } cases[] = {
        {"CT_small, one frame", &single->view},
        {"no active view", nullptr},
        {"a view that is no image view", &notAnImageView},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(MakeDsaPage(frames));
        Click(P::kManualCheckId);
        ASSERT_TRUE(Enabled(P::kMaskBarId));
        ASSERT_TRUE(Checked(P::kManualCheckId));
        m_frame->activeView = c.active;
        m_dsa->RefreshFromActiveView();
        for (const int id : {P::kAutoCheckId, P::kManualCheckId}) {
            EXPECT_FALSE(Enabled(id)) << id;
            EXPECT_FALSE(Checked(id)) << id;
        }
        for (const int id : kManualControls)
            EXPECT_FALSE(Enabled(id)) << id;
        for (const int id : kTexts)
            EXPECT_FALSE(Visible(id)) << id;
        m_dsa->DestroyWindow();
        // The next view starts without the subtraction the case left on it.
        frames->view.SwitchSubtraction(false, nullptr, nullptr, false);
    }
}

TEST_F(DsaPage, ManualOnWithoutMasksSubtractsFramesTwoToTenFromTheFirst)
{
    for (const int bits : {8, 16}) {
        SCOPED_TRACE(bits);
        dsatest::DsaView* shown = ShowFrames(bits);
        ASSERT_TRUE(shown);
        ASSERT_TRUE(MakeDsaPage(shown));
        EXPECT_TRUE(ManualOff());
        EXPECT_TRUE(Enabled(P::kManualCheckId));
        Changes changes;

        Click(P::kManualCheckId);
        Entries expected;
        for (int frame = 2; frame <= 10; ++frame)
            expected.push_back({frame, {1}});
        const auto stored = shown->shown.image->CopySubtractionMasks();
        EXPECT_EQ(EntriesOf(stored.get()), expected);
        ASSERT_TRUE(stored);
        for (const auto& mask : stored->masks) {
            EXPECT_EQ(mask->operation, ImageData::SubtractionMask::kAverageSubtraction);
            EXPECT_EQ(mask->viewingMode, ImageData::SubtractionMask::kViewingSubtracted);
        }
        EXPECT_TRUE(shown->view.UsesViewMasks());
        EXPECT_EQ(EntriesOf(ViewMasks(*shown)), expected);
        // The group goes to the view's scope once, with the anatomic background the settings
        // give (on by default).
        EXPECT_EQ(shown->segment.imageCalls, (std::vector<ImageCall>{{true, expected, true}}));
        EXPECT_TRUE(Checked(P::kManualCheckId));
        EXPECT_FALSE(Checked(P::kAutoCheckId));
        EXPECT_TRUE(Checked(P::kStaticRadioId));
        EXPECT_FALSE(Checked(P::kDynamicRadioId));
        for (const int id : kManualControls)
            EXPECT_TRUE(Enabled(id)) << id;
        for (const int id : kTexts)
            EXPECT_TRUE(Visible(id)) << id;
        EXPECT_EQ(Text(P::kMaskTextId), L"1/10");
        EXPECT_EQ(Text(P::kFirstFrameTextId), L"2/10");
        EXPECT_EQ(Text(P::kLastFrameTextId), L"10/10");
        EXPECT_EQ(BarPosition(P::kFirstFrameBarId), 2);
        EXPECT_EQ(BarPosition(P::kLastFrameBarId), 10);
        EXPECT_EQ(Text(P::kShiftXTextId), L"x:0.00");
        EXPECT_EQ(changes.received.size(), 1u);

        // A refresh from the view shows the same.
        m_dsa->RefreshFromActiveView();
        EXPECT_EQ(Text(P::kLastFrameTextId), L"10/10");
        EXPECT_TRUE(Checked(P::kManualCheckId));

        // Off goes to the view's scope, here its segment, which switches its views off.
        ASSERT_TRUE(shown->segment.calls.empty());
        Click(P::kManualCheckId);
        EXPECT_EQ(shown->segment.calls, (std::vector<Call>{{false, std::nullopt}}));
        EXPECT_TRUE(ManualOff());
        EXPECT_EQ(changes.received.size(), 2u);
        m_dsa->DestroyWindow();
    }
}

TEST_F(DsaPage, AutomaticSubtractionNeedsTheImagesOwnMasks)
{
    dsatest::DsaView* plain = ShowFrames(16);
    dsatest::DsaView* defined = ShowFrames(16);
    ASSERT_TRUE(plain && defined);
    auto own = std::make_unique<ImageData::SubtractionMasksGroup>(kFrames);
    own->BuildFixedMask(Order::MaskFirstLast, 1, 1, kFrames);
    defined->shown.image->SetSubtractionMasks(std::move(own));

    ASSERT_TRUE(MakeDsaPage(plain));
    EXPECT_FALSE(Enabled(P::kAutoCheckId));
    EXPECT_TRUE(Enabled(P::kManualCheckId));

    Activate(defined);
    m_dsa->RefreshFromActiveView();
    EXPECT_TRUE(Enabled(P::kAutoCheckId));
    Changes changes;
    // Automatic subtraction goes to the view's scope, here its segment: on without a group, with
    // the anatomic background the settings give (on by default).
    Click(P::kAutoCheckId);
    EXPECT_EQ(defined->segment.calls, (std::vector<Call>{{true, true}}));
    EXPECT_TRUE(Checked(P::kAutoCheckId));
    EXPECT_TRUE(ManualOff());
    Click(P::kAutoCheckId);
    EXPECT_EQ(defined->segment.calls, (std::vector<Call>{{true, true}, {false, std::nullopt}}));
    EXPECT_FALSE(Checked(P::kAutoCheckId));
    EXPECT_EQ(changes.received.size(), 2u);

    // A view subtracting the image's own masks shows automatic subtraction.
    defined->view.SwitchSubtraction(true, nullptr, nullptr, false);
    ASSERT_TRUE(defined->view.UsesImageMasks());
    m_dsa->RefreshFromActiveView();
    EXPECT_TRUE(Checked(P::kAutoCheckId));
    EXPECT_TRUE(ManualOff());
    EXPECT_TRUE(Enabled(P::kManualCheckId));
}

TEST_F(DsaPage, TheMaskBarMovesOffTheOneFrameOfTheRange)
{
    const struct {
        const char* what;
        int frames;
        int first; // = last
        int from;  // the mask bar's position before
        WORD code;
        int thumb;
        int expected; // the mask frame chosen
    } cases[] = {
        {"onto 5 from the left", 10, 5, 4, SB_LINERIGHT, 0, 6},
        {"onto 5 from the left by the thumb", 10, 5, 1, SB_THUMBPOSITION, 5, 6},
        {"onto 5 from the left, 6 is the last frame", 6, 5, 4, SB_LINERIGHT, 0, 4},
        {"onto 5 from the right", 10, 5, 6, SB_LINELEFT, 0, 4},
        {"onto 2 from the right, 1 is the first frame", 10, 2, 3, SB_LINELEFT, 0, 3},
        {"a page step clamped to the last frame", 10, 5, 8, SB_PAGERIGHT, 0, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dsatest::DsaView* shown = ShowFrames(16, c.frames);
        ASSERT_TRUE(shown);
        ASSERT_TRUE(MakeDsaPage(shown));
        ImageData::SubtractionMasksGroup group(c.frames);
        group.BuildFixedMask(Order::MaskFirstLast, c.from, c.first, c.first);
        GiveViewGroup(*shown, group);
        ASSERT_EQ(BarPosition(P::kMaskBarId), c.from);
        ASSERT_EQ(BarPosition(P::kFirstFrameBarId), c.first);
        ASSERT_EQ(BarPosition(P::kLastFrameBarId), c.first);
        Changes changes;

        Scroll(P::kMaskBarId, c.code, c.thumb);
        const Entries rebuilt{{c.first, {c.expected}}};
        EXPECT_EQ(EntriesOf(ViewMasks(*shown)), rebuilt);
        EXPECT_EQ(shown->segment.imageCalls, (std::vector<ImageCall>{{true, rebuilt, std::nullopt}}));
        EXPECT_EQ(Text(P::kMaskTextId), std::to_wstring(c.expected) + L"/" + std::to_wstring(c.frames));
        EXPECT_EQ(changes.received.size(), 1u);
        // The view's rebuilt picture brings the page back to it: the bar follows the group.
        EXPECT_EQ(BarPosition(P::kMaskBarId), c.expected);
        m_dsa->DestroyWindow();
    }
}

TEST_F(DsaPage, TheRangeBarsStopAtEachOtherAndRebuildTheGroup)
{
    dsatest::DsaView* shown = ShowFrames(16);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MakeDsaPage(shown));
    Click(P::kManualCheckId);
    ASSERT_TRUE(Checked(P::kManualCheckId));
    Changes changes;

    // The first frame pushed past the last one stops at it.
    Scroll(P::kFirstFrameBarId, SB_THUMBTRACK, 8);
    EXPECT_EQ(EntriesOf(ViewMasks(*shown)), (Entries{{8, {1}}, {9, {1}}, {10, {1}}}));
    EXPECT_EQ(Text(P::kFirstFrameTextId), L"8/10");
    EXPECT_EQ(BarPosition(P::kFirstFrameBarId), 8);
    Scroll(P::kLastFrameBarId, SB_THUMBPOSITION, 3);
    EXPECT_EQ(EntriesOf(ViewMasks(*shown)), (Entries{{8, {1}}}));
    EXPECT_EQ(Text(P::kLastFrameTextId), L"8/10");
    EXPECT_EQ(BarPosition(P::kFirstFrameBarId), 8);
    EXPECT_EQ(BarPosition(P::kLastFrameBarId), 8);
    // The end of a scroll changes nothing.
    Scroll(P::kLastFrameBarId, SB_ENDSCROLL);
    EXPECT_EQ(changes.received.size(), 2u);
}

TEST_F(DsaPage, TheRadiosRebuildTheViewsGroupAsStaticOrMovingMasks)
{
    dsatest::DsaView* shown = ShowFrames(16);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MakeDsaPage(shown));
    ImageData::SubtractionMasksGroup group(kFrames);
    group.BuildFixedMask(Order::MaskFirstLast, 2, 3, 6);
    GiveViewGroup(*shown, group);
    ASSERT_TRUE(Checked(P::kStaticRadioId));
    Changes changes;

    const Entries moving{{3, {2}}, {4, {3}}, {5, {4}}, {6, {5}}};
    Click(P::kDynamicRadioId);
    EXPECT_TRUE(Checked(P::kDynamicRadioId));
    EXPECT_FALSE(Checked(P::kStaticRadioId));
    EXPECT_EQ(EntriesOf(ViewMasks(*shown)), moving);
    m_dsa->UpdateFromView();
    EXPECT_TRUE(Checked(P::kDynamicRadioId));

    const Entries fixed{{3, {2}}, {4, {2}}, {5, {2}}, {6, {2}}};
    Click(P::kStaticRadioId);
    EXPECT_TRUE(Checked(P::kStaticRadioId));
    EXPECT_FALSE(Checked(P::kDynamicRadioId));
    EXPECT_EQ(EntriesOf(ViewMasks(*shown)), fixed);
    EXPECT_EQ(changes.received.size(), 2u);
    // Each rebuilt group went to the view's scope once, without the options.
    EXPECT_EQ(shown->segment.imageCalls,
              (std::vector<ImageCall>{{true, moving, std::nullopt}, {true, fixed, std::nullopt}}));

    // Without an image view the radios still change their own checks; the next rebuild follows
    // them.
    Activate(nullptr);
    Click(P::kDynamicRadioId);
    EXPECT_TRUE(Checked(P::kDynamicRadioId));
    EXPECT_EQ(changes.received.size(), 2u);
    Activate(shown);
    Scroll(P::kFirstFrameBarId, SB_LINERIGHT);
    EXPECT_EQ(EntriesOf(ViewMasks(*shown)), (Entries{{4, {2}}, {5, {3}}, {6, {4}}}));
}

TEST_F(DsaPage, HeldArrowsShiftTheMasksOneUnitPerRepeatAndTheCentreUndoesIt)
{
    dsatest::DsaView* shown = ShowFrames(8);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MakeDsaPage(shown));
    Click(P::kManualCheckId);
    ASSERT_NE(ViewMasks(*shown), nullptr);
    Changes changes;

    // The press and three repeats: four steps.
    Hold(P::kUpId, 3);
    for (const auto& mask : ViewMasks(*shown)->masks) {
        EXPECT_EQ(mask->rowShift, 4.0);
        EXPECT_EQ(mask->columnShift, 0.0);
    }
    EXPECT_EQ(Text(P::kShiftYTextId), L"y:0.40");
    EXPECT_EQ(NumericValue(P::kDownId), 4.0);
    Hold(P::kDownId, 0);
    EXPECT_EQ(ViewMasks(*shown)->GetMask(0)->rowShift, 3.0);
    EXPECT_EQ(Text(P::kShiftYTextId), L"y:0.30");

    Hold(P::kLeftId, 1);
    EXPECT_EQ(ViewMasks(*shown)->GetMask(0)->columnShift, -2.0);
    EXPECT_EQ(Text(P::kShiftXTextId), L"x:-0.20");
    EXPECT_EQ(NumericValue(P::kRightId), -2.0);
    // Every step went to the view's scope on its own, without the options.
    ASSERT_EQ(shown->segment.imageCalls.size(), 1u + 4u + 1u + 2u);
    for (std::size_t i = 1; i < shown->segment.imageCalls.size(); ++i) {
        EXPECT_TRUE(shown->segment.imageCalls[i].on) << i;
        EXPECT_EQ(shown->segment.imageCalls[i].background, std::nullopt) << i;
    }

    Click(P::kCentreId);
    for (const auto& mask : ViewMasks(*shown)->masks) {
        EXPECT_EQ(mask->rowShift, 0.0);
        EXPECT_EQ(mask->columnShift, 0.0);
    }
    EXPECT_EQ(Text(P::kShiftXTextId), L"x:0.00");
    EXPECT_EQ(Text(P::kShiftYTextId), L"y:0.00");
    for (const int id : {P::kUpId, P::kDownId, P::kLeftId, P::kRightId})
        EXPECT_EQ(NumericValue(id), 0.0) << id;
    EXPECT_TRUE(changes.received.empty()) << "the arrows and the centre announce nothing";

    // A shifted group read from the view shows its shift.
    Hold(P::kRightId, 0);
    m_dsa->RefreshFromActiveView();
    EXPECT_EQ(Text(P::kShiftXTextId), L"x:0.10");
    EXPECT_EQ(NumericValue(P::kLeftId), 1.0);
}

// The image cannot allocate its copy of the default group: it keeps none, and the page, finding
// none after the store, ends manual subtraction at once instead of building the group again, and
// switches the view off for its scope, whatever it subtracted before. The allocation that fails
// is the copy's list of the 37 entries of a 38-frame image, a size that the built group's growing
// list (powers of two) and the click's window work do not allocate.
TEST_F(DsaPage, ManualSubtractionEndsWhenTheImageCannotKeepTheBuiltGroup)
{
    constexpr int kManyFrames = 38;
    constexpr std::size_t kEntryListBytes = (kManyFrames - 1) * sizeof(std::unique_ptr<ImageData::SubtractionMask>);
    for (const bool automaticBefore : {false, true}) {
        SCOPED_TRACE(automaticBefore ? "automatic subtraction before" : "no subtraction before");
        dsatest::DsaView* shown = ShowFrames(16, kManyFrames);
        ASSERT_TRUE(shown);
        if (automaticBefore) {
            // A definition of its own without masks: automatic subtraction, nothing to show.
            shown->shown.image->SetSubtractionMasks(std::make_unique<ImageData::SubtractionMasksGroup>(kManyFrames));
            shown->view.SwitchSubtraction(true, nullptr, nullptr, false);
            ASSERT_TRUE(shown->view.UsesImageMasks());
        }
        ASSERT_TRUE(MakeDsaPage(shown));
        ASSERT_EQ(Checked(P::kAutoCheckId), automaticBefore);
        Changes changes;
        {
            qvtest::FailingAllocation failing(kEntryListBytes);
            Click(P::kManualCheckId);
            EXPECT_TRUE(failing.Failed());
        }
        EXPECT_EQ(shown->shown.image->CopySubtractionMasks(), nullptr);
        // Off goes to the view's scope, here the segment, which switches the views it shows.
        EXPECT_EQ(shown->segment.calls, (std::vector<Call>{{false, std::nullopt}}));
        EXPECT_TRUE(shown->segment.imageCalls.empty());
        EXPECT_TRUE(ManualOff());
        EXPECT_FALSE(Checked(P::kAutoCheckId));
        EXPECT_EQ(changes.received.size(), 1u);

        // Once it can be kept, the next click subtracts.
        Click(P::kManualCheckId);
        EXPECT_TRUE(shown->view.UsesViewMasks());
        ASSERT_NE(shown->shown.image->CopySubtractionMasks(), nullptr);
        EXPECT_EQ(shown->shown.image->CopySubtractionMasks()->GetMaskCount(),
                  static_cast<std::size_t>(kManyFrames - 1));
        EXPECT_TRUE(Checked(P::kManualCheckId));
        m_dsa->DestroyWindow();
    }
}

TEST_F(DsaPage, AGroupWithoutMasksOverAnImageWithoutOneShowsNoSubtraction)
{
    dsatest::DsaView* shown = ShowFrames(16);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MakeDsaPage(shown));
    const ImageData::SubtractionMasksGroup empty(kFrames);
    shown->view.SwitchSubtraction(true, &empty, nullptr, false);
    ASSERT_TRUE(shown->view.UsesViewMasks());
    for (const bool refresh : {true, false}) {
        SCOPED_TRACE(refresh ? "refresh" : "update");
        if (refresh)
            m_dsa->RefreshFromActiveView();
        else
            m_dsa->UpdateFromView();
        EXPECT_TRUE(ManualOff());
        EXPECT_FALSE(Checked(P::kAutoCheckId));
        EXPECT_TRUE(Enabled(P::kManualCheckId));
    }
}

// The first-frame bar stops at the last frame, one before it when that is the mask frame; the
// last-frame bar stops at the first frame, one after it when that is the mask frame. The view's
// group (a fixed mask over a stored range) is rebuilt from the stopped position.
TEST_F(DsaPage, TheRangeBarsStopBeforeTheMaskFrame)
{
    const struct {
        const char* what;
        int mask, first, last; // the view's group
        int bar;
        WORD code;
        int thumb;
        int expected; // the bar's stopped position
        Entries rebuilt;
    } cases[] = {
        {"first onto the last, which is the mask",
         10,
         2,
         10,
         P::kFirstFrameBarId,
         SB_THUMBPOSITION,
         10,
         9,
         {{9, {10}}}},
        {"first past the last, which is not the mask", 1, 2, 6, P::kFirstFrameBarId, SB_PAGERIGHT, 0, 6, {{6, {1}}}},
        {"last onto the first, which is the mask", 2, 2, 6, P::kLastFrameBarId, SB_THUMBPOSITION, 2, 3, {{3, {2}}}},
        {"last before the first, which is not the mask", 1, 4, 8, P::kLastFrameBarId, SB_PAGELEFT, 0, 4, {{4, {1}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dsatest::DsaView* shown = ShowFrames(16);
        ASSERT_TRUE(shown);
        ASSERT_TRUE(MakeDsaPage(shown));
        ImageData::SubtractionMasksGroup group(kFrames);
        group.BuildFixedMask(Order::MaskFirstLast, c.mask, c.first, c.last);
        GiveViewGroup(*shown, group);
        ASSERT_EQ(BarPosition(P::kMaskBarId), c.mask);
        ASSERT_EQ(BarPosition(P::kFirstFrameBarId), c.first);
        ASSERT_EQ(BarPosition(P::kLastFrameBarId), c.last);

        Scroll(c.bar, c.code, c.thumb);
        EXPECT_EQ(EntriesOf(ViewMasks(*shown)), c.rebuilt);
        EXPECT_EQ(BarPosition(c.bar), c.expected);
        const int text = c.bar == P::kFirstFrameBarId ? P::kFirstFrameTextId : P::kLastFrameTextId;
        EXPECT_EQ(Text(text), std::to_wstring(c.expected) + L"/10");
        m_dsa->DestroyWindow();
    }
}

// Each bar rebuilds a moving mask in its own argument order: with the mask frame inside the
// range, the mask bar's group stops one frame short of the last frame, the two range bars' groups
// reach it. The view's group: masks 5 to 9 over frames 3 to 7.
TEST_F(DsaPage, EachBarRebuildsAMovingMaskInItsOwnOrder)
{
    const struct {
        const char* what;
        int bar;
        WORD code;
        Entries rebuilt;
    } cases[] = {
        {"the mask bar onto 6: frames 3 to 6", P::kMaskBarId, SB_LINERIGHT, {{3, {6}}, {4, {7}}, {5, {8}}, {6, {9}}}},
        {"the first-frame bar onto 2: frames 2 to 7",
         P::kFirstFrameBarId,
         SB_LINELEFT,
         {{2, {5}}, {3, {6}}, {4, {7}}, {5, {8}}, {6, {9}}, {7, {10}}}},
        {"the last-frame bar onto 8: frames 3 to 8",
         P::kLastFrameBarId,
         SB_LINERIGHT,
         {{3, {5}}, {4, {6}}, {5, {7}}, {6, {8}}, {7, {9}}, {8, {10}}}},
    };
    dsatest::DsaView* shown = ShowFrames(16);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MakeDsaPage(shown));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImageData::SubtractionMasksGroup group(kFrames);
        group.BuildMovingMask(Order::FirstMaskLast, 3, 5, 7);
        GiveViewGroup(*shown, group);
        ASSERT_TRUE(Checked(P::kDynamicRadioId));
        ASSERT_EQ(BarPosition(P::kMaskBarId), 5);
        ASSERT_EQ(BarPosition(P::kFirstFrameBarId), 3);
        ASSERT_EQ(BarPosition(P::kLastFrameBarId), 7);
        shown->segment.imageCalls.clear();

        Scroll(c.bar, c.code);
        EXPECT_EQ(EntriesOf(ViewMasks(*shown)), c.rebuilt);
        EXPECT_EQ(shown->segment.imageCalls, (std::vector<ImageCall>{{true, c.rebuilt, std::nullopt}}));
    }
}

// A group that stores no range shows the frames its masks cover: from the first mask's frame,
// one per mask, one frame more when the mask frame lies among them, at most the frame count. The
// same for the view's group and for the image's group that manual subtraction starts from.
TEST_F(DsaPage, AGroupWithoutARangeShowsTheFramesItsMasksCover)
{
    const struct {
        const char* what;
        int liveFrame, maskFrame, masks;
        int last;
    } cases[] = {
        {"mask frame before the masks' frames", 3, 1, 3, 5}, {"mask frame among them", 3, 4, 3, 6},
        {"mask frame at their first", 3, 3, 3, 6},           {"mask frame just past them", 3, 6, 3, 5},
        {"more frames than the image has", 2, 5, 9, 10},
    };
    for (const bool imageGroup : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(imageGroup ? "image's group: " : "view's group: ") + c.what);
            dsatest::DsaView* shown = ShowFrames(16);
            ASSERT_TRUE(shown);
            ASSERT_TRUE(MakeDsaPage(shown));
            auto group = std::make_unique<ImageData::SubtractionMasksGroup>(kFrames);
            for (int i = 0; i < c.masks; ++i) {
                auto mask = std::make_unique<ImageData::SubtractionMask>();
                mask->SetLiveFrame(c.liveFrame + i);
                mask->SetMaskFrames(std::vector<std::int32_t>{c.maskFrame});
                group->AddMask(std::move(mask));
            }
            ASSERT_EQ(group->rangeLast, -1);
            if (imageGroup) {
                shown->shown.image->SetSubtractionMasks(std::move(group));
                Click(P::kManualCheckId);
            } else {
                GiveViewGroup(*shown, *group);
            }
            EXPECT_EQ(BarPosition(P::kFirstFrameBarId), c.liveFrame);
            EXPECT_EQ(BarPosition(P::kLastFrameBarId), c.last);
            EXPECT_EQ(Text(P::kLastFrameTextId), std::to_wstring(c.last) + L"/10");
            EXPECT_EQ(BarPosition(P::kMaskBarId), c.maskFrame);
            m_dsa->DestroyWindow();
        }
    }
}

// The page reads the view again on notifications 3 (the active view changed) and 41 (a view's
// frame changed) as a refresh does, and on 47 (a view's picture was rebuilt) as the base's update
// does: a view group without masks stays the group shown there, the image's group gives the
// mask. Here the view's group is empty and the image's covers frames 2 to 10 against frame 1.
TEST_F(DsaPage, TheNotificationsReadTheViewAgain)
{
    const struct {
        NotificationCode code;
        const wchar_t* last;
    } cases[] = {
        {NotificationCode::ActiveViewChanged, L"10/10"},
        {NotificationCode::ViewFrameChanged, L"10/10"},
        {NotificationCode::ViewGeometryChanged, L"1/10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        dsatest::DsaView* shown = ShowFrames(16);
        ASSERT_TRUE(shown);
        ASSERT_TRUE(MakeDsaPage(shown));
        const ImageData::SubtractionMasksGroup empty(kFrames);
        shown->view.SwitchSubtraction(true, &empty, nullptr, false);
        ASSERT_TRUE(shown->view.UsesViewMasks());
        ASSERT_FALSE(Checked(P::kManualCheckId)) << "no mask to show";

        // The image's group changes behind the page's back.
        auto own = std::make_unique<ImageData::SubtractionMasksGroup>(kFrames);
        own->BuildFixedMask(Order::MaskFirstLast, 1, 2, kFrames);
        shown->shown.image->SetSubtractionMasks(std::move(own));
        ASSERT_FALSE(Checked(P::kManualCheckId));

        NotificationManagerHolder::Get().Send(c.code);
        EXPECT_TRUE(Checked(P::kManualCheckId));
        EXPECT_TRUE(Enabled(P::kMaskBarId));
        EXPECT_EQ(Text(P::kFirstFrameTextId), L"2/10");
        EXPECT_EQ(Text(P::kLastFrameTextId), c.last);
        m_dsa->DestroyWindow();
    }
}

// The texts of a page hidden with manual subtraction on, which is switched off meanwhile, are
// hidden when the page is shown again, though the page is told it is shown before it is seen.
TEST_F(DsaPage, AShownPageHidesTheTextsOfASubtractionSwitchedOffMeanwhile)
{
    dsatest::DsaView* shown = ShowFrames(16);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MakeDsaPage(shown));
    Click(P::kManualCheckId);
    for (const int id : kTexts)
        ASSERT_TRUE(Visible(id)) << id;

    m_dsa->ShowWindow(SW_HIDE);
    shown->view.SwitchSubtraction(false, nullptr, nullptr, false);
    ASSERT_FALSE(shown->view.IsSubtractionOn());
    m_dsa->ShowWindow(SW_SHOW);
    EXPECT_TRUE(ManualOff());
    for (const int id : kTexts)
        EXPECT_FALSE(Visible(id)) << id;
}

// Notification 41 comes on every frame a cine run shows: while the page shows no manual
// subtraction, reading the view again copies no mask group of the image, which would fail here.
TEST_F(DsaPage, ARefreshWithoutManualSubtractionCopiesNoMaskGroup)
{
    dsatest::DsaView* shown = ShowFrames(16);
    ASSERT_TRUE(shown);
    auto own = std::make_unique<ImageData::SubtractionMasksGroup>(kFrames);
    own->BuildFixedMask(Order::MaskFirstLast, 1, 2, kFrames);
    shown->shown.image->SetSubtractionMasks(std::move(own));
    ASSERT_TRUE(MakeDsaPage(shown));
    for (const bool automatic : {false, true}) {
        SCOPED_TRACE(automatic ? "automatic subtraction" : "no subtraction");
        if (automatic)
            shown->view.SwitchSubtraction(true, nullptr, nullptr, false);
        m_dsa->RefreshFromActiveView();
        ASSERT_EQ(Checked(P::kAutoCheckId), automatic);
        for (const NotificationCode code :
             {NotificationCode::ViewFrameChanged, NotificationCode::ViewGeometryChanged}) {
            qvtest::FailingAllocation failing(sizeof(ImageData::SubtractionMasksGroup));
            EXPECT_NO_THROW(NotificationManagerHolder::Get().Send(code)) << static_cast<int>(code);
            EXPECT_FALSE(failing.Failed()) << static_cast<int>(code);
        }
        EXPECT_EQ(Checked(P::kAutoCheckId), automatic);
        EXPECT_TRUE(Enabled(P::kAutoCheckId));
    }
}

// The shift buttons draw in dark blue ink in the light looks and in light grey in the dark one.
TEST_F(DsaPage, TheShiftButtonsShowTheLooksPictures)
{
    const COLORREF lightInk = RGB(31, 61, 115);
    const COLORREF darkInk = RGB(217, 217, 217);
    dsatest::DsaView* shown = ShowFrames(16);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MakeDsaPage(shown));
    Click(P::kManualCheckId);
    const int look = Settings::GetApplicationLook();
    ASSERT_NE(look, frames::kDarkLook);
    const auto inkPixels = [this](int id, COLORREF ink) {
        return cinetest::InkPixels(m_host.GetSafeHwnd(), Item(id).GetSafeHwnd(), ink);
    };
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark look" : "light look");
        if (dark)
            cinetest::ChooseDarkLook();
        for (const int id : {P::kUpId, P::kDownId, P::kLeftId, P::kRightId, P::kCentreId}) {
            SCOPED_TRACE(id);
            ASSERT_TRUE(Enabled(id)) << "a disabled button shows the grey copy of its picture";
            EXPECT_GT(inkPixels(id, dark ? darkInk : lightInk), 0);
            EXPECT_EQ(inkPixels(id, dark ? lightInk : darkInk), 0);
        }
        qvtest::SaveWhenAsked(m_dsa->GetSafeHwnd(), dark ? "dsa-page-dark.png" : "dsa-page.png");
    }
    Settings::SetApplicationLook(look);
}

TEST(DsaPageRegistration, TheDsaIdentifierMakesTheSubtractionPage)
{
    toolspanel::RegisterDsaPage();
    const toolspanel::SubDialogMaker maker = toolspanel::FindSubDialogMaker(toolspanel::kDsaSubDialog);
    ASSERT_TRUE(maker);
    const std::unique_ptr<CToolsRollUpSubDialog> page = maker(toolspanel::kDsaSubDialog);
    ASSERT_NE(dynamic_cast<CToolsDsaDlg*>(page.get()), nullptr);
    EXPECT_EQ(page->GetIdentifier(), toolspanel::kDsaSubDialog);
    EXPECT_EQ(page->GetName(), "Dsa");
    EXPECT_EQ(page->GetTemplateId(), static_cast<UINT>(IDD_TOOLS_DSA_TAB));
    toolspanel::UnregisterSubDialogMaker(toolspanel::kDsaSubDialog);
}

}
