// The DSA page over real image views showing 10-frame grey phantoms (8 and 16 bits) and
// pydicom's CT_small: which controls a view allows, manual subtraction with the default mask
// group, automatic subtraction with the image's own masks, the mask kind and the frame bars
// rebuilding the view's group, the arrows shifting it per repeat and the centre undoing it, the
// notification of changed image data, and manual subtraction ending when the built group cannot
// be stored.
#include "tests/toolspanel/pages/DsaPageScene.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "settings/GeneralTextSettings.h"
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
using Mode = CToolsDsaDlg::Mode;
using Kind = CToolsDsaDlg::MaskKind;
using Call = dsatest::RecordingSegment::Call;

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
        EXPECT_EQ(m_dsa->GetMode(), Mode::Off);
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
        EXPECT_EQ(m_dsa->GetMode(), Mode::Off);
        EXPECT_TRUE(Enabled(P::kManualCheckId));
        for (const int id : kManualControls)
            EXPECT_FALSE(Enabled(id)) << id;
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
        EXPECT_EQ(m_dsa->GetMode(), Mode::Manual);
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
        EXPECT_EQ(m_dsa->GetMode(), Mode::Manual);

        // Off goes to the view's scope, here its segment, which switches its views off.
        ASSERT_TRUE(shown->segment.calls.empty());
        Click(P::kManualCheckId);
        EXPECT_EQ(shown->segment.calls, (std::vector<Call>{{false, std::nullopt}}));
        EXPECT_EQ(m_dsa->GetMode(), Mode::Off);
        EXPECT_FALSE(Checked(P::kManualCheckId));
        for (const int id : kManualControls)
            EXPECT_FALSE(Enabled(id)) << id;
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
    EXPECT_EQ(m_dsa->GetMode(), Mode::Automatic);
    EXPECT_TRUE(Checked(P::kAutoCheckId));
    EXPECT_FALSE(Checked(P::kManualCheckId));
    for (const int id : kManualControls)
        EXPECT_FALSE(Enabled(id)) << id;
    Click(P::kAutoCheckId);
    EXPECT_EQ(defined->segment.calls, (std::vector<Call>{{true, true}, {false, std::nullopt}}));
    EXPECT_EQ(m_dsa->GetMode(), Mode::Off);
    EXPECT_FALSE(Checked(P::kAutoCheckId));
    EXPECT_EQ(changes.received.size(), 2u);

    // A view subtracting the image's own masks shows automatic subtraction.
    defined->view.SwitchSubtraction(true, nullptr, nullptr, false);
    ASSERT_TRUE(defined->view.UsesImageMasks());
    m_dsa->RefreshFromActiveView();
    EXPECT_EQ(m_dsa->GetMode(), Mode::Automatic);
    EXPECT_TRUE(Checked(P::kAutoCheckId));
    EXPECT_FALSE(Checked(P::kManualCheckId));
    EXPECT_TRUE(Enabled(P::kManualCheckId));
    for (const int id : kManualControls)
        EXPECT_FALSE(Enabled(id)) << id;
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
        EXPECT_EQ(EntriesOf(ViewMasks(*shown)), (Entries{{c.first, {c.expected}}}));
        EXPECT_EQ(Text(P::kMaskTextId), std::to_wstring(c.expected) + L"/" + std::to_wstring(c.frames));
        EXPECT_EQ(changes.received.size(), 1u);
        m_dsa->UpdateFromView();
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
    ASSERT_EQ(m_dsa->GetMode(), Mode::Manual);
    Changes changes;

    // The first frame pushed past the last one stops at it.
    Scroll(P::kFirstFrameBarId, SB_THUMBTRACK, 8);
    EXPECT_EQ(EntriesOf(ViewMasks(*shown)), (Entries{{8, {1}}, {9, {1}}, {10, {1}}}));
    EXPECT_EQ(Text(P::kFirstFrameTextId), L"8/10");
    m_dsa->UpdateFromView();
    Scroll(P::kLastFrameBarId, SB_THUMBPOSITION, 3);
    EXPECT_EQ(EntriesOf(ViewMasks(*shown)), (Entries{{8, {1}}}));
    EXPECT_EQ(Text(P::kLastFrameTextId), L"8/10");
    m_dsa->UpdateFromView();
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
    ASSERT_EQ(m_dsa->GetMaskKind(), Kind::Static);
    Changes changes;

    Click(P::kDynamicRadioId);
    EXPECT_EQ(m_dsa->GetMaskKind(), Kind::Dynamic);
    EXPECT_TRUE(Checked(P::kDynamicRadioId));
    EXPECT_FALSE(Checked(P::kStaticRadioId));
    EXPECT_EQ(EntriesOf(ViewMasks(*shown)), (Entries{{3, {2}}, {4, {3}}, {5, {4}}, {6, {5}}}));
    m_dsa->UpdateFromView();
    EXPECT_EQ(m_dsa->GetMaskKind(), Kind::Dynamic);

    Click(P::kStaticRadioId);
    EXPECT_EQ(m_dsa->GetMaskKind(), Kind::Static);
    EXPECT_EQ(EntriesOf(ViewMasks(*shown)), (Entries{{3, {2}}, {4, {2}}, {5, {2}}, {6, {2}}}));
    EXPECT_EQ(changes.received.size(), 2u);

    // Without an image view the radios still change their own checks.
    Activate(nullptr);
    Click(P::kDynamicRadioId);
    EXPECT_TRUE(Checked(P::kDynamicRadioId));
    EXPECT_EQ(m_dsa->GetMaskKind(), Kind::Dynamic);
    EXPECT_EQ(changes.received.size(), 2u);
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
    EXPECT_DOUBLE_EQ(m_dsa->GetShiftX(), -2.0);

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

TEST_F(DsaPage, ManualSubtractionEndsWhenTheBuiltGroupCannotBeStored)
{
    dsatest::DsaView* shown = ShowFrames(16);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(MakeDsaPage(shown));
    m_dsa->storeFails = true;
    Changes changes;

    Click(P::kManualCheckId);
    EXPECT_EQ(m_dsa->stores, 1);
    EXPECT_EQ(shown->shown.image->CopySubtractionMasks(), nullptr);
    EXPECT_FALSE(shown->view.IsSubtractionOn());
    EXPECT_TRUE(shown->segment.calls.empty());
    EXPECT_EQ(m_dsa->GetMode(), Mode::Off);
    EXPECT_FALSE(Checked(P::kManualCheckId));
    for (const int id : kManualControls)
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(changes.received.size(), 1u);

    // Once it can be stored, the next click subtracts.
    m_dsa->storeFails = false;
    Click(P::kManualCheckId);
    EXPECT_EQ(m_dsa->stores, 2);
    EXPECT_TRUE(shown->view.UsesViewMasks());
    EXPECT_EQ(m_dsa->GetMode(), Mode::Manual);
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
        EXPECT_EQ(m_dsa->GetMode(), Mode::Off);
        EXPECT_FALSE(Checked(P::kManualCheckId));
        EXPECT_TRUE(Enabled(P::kManualCheckId));
        for (const int id : kManualControls)
            EXPECT_FALSE(Enabled(id)) << id;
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
        uitest::PaintWhole(m_host.GetSafeHwnd());
        int count = 0;
        for (const COLORREF colour : uitest::ClientPixels(m_host.GetSafeHwnd(), Item(id).GetSafeHwnd())) {
            const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
            if (near(GetRValue(colour), GetRValue(ink)) && near(GetGValue(colour), GetGValue(ink)) &&
                near(GetBValue(colour), GetBValue(ink)))
                ++count;
        }
        return count;
    };
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark look" : "light look");
        if (dark) {
            Settings::SetApplicationLook(frames::kDarkLook);
            NotificationManagerHolder::Get().Send(NotificationCode::ApplicationLookChanged,
                                                  static_cast<UINT_PTR>(frames::kDarkLook));
            qvtest::DrainQueue();
        }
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
