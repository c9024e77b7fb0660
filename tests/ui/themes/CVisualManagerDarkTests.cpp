// The dark theme: which windows it draws with the light set, its grey Office XP colours, and what
// its popup menus show on the headless screen under the shipped dark scheme, for a light dialog,
// a frame of the dark kind and a waveform view with its own flag.
#include "ui/themes/CVisualManagerDark.h"

#include "platform/mfc/bars/CMFCMenuBar.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "tests/MessageQueue.h"
#include "tests/ui/dialogs/SkinnedDialogFixture.h"
#include "ui/neighbours/Frames.h"
#include "ui/neighbours/Waveforms.h"
#include "ui/themes/GreyOfficeXpColors.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace darkthemetest {

using skinneddialogtest::RecordingDialog;
using skinneddialogtest::Template;

// A frame the frames' subsystem would count as dark, and a waveform view with its dark-look flag.
class DarkFrame : public CFrameWnd {};

class WaveformView : public CWnd {
public:
    bool darkLook = false;
};

bool IsDarkFrame(CWnd* window)
{
    return dynamic_cast<DarkFrame*>(window) != nullptr;
}

bool IsWaveform(CWnd* window)
{
    return dynamic_cast<WaveformView*>(window) != nullptr;
}

bool WaveformDarkLook(CWnd* window)
{
    auto* view = dynamic_cast<WaveformView*>(window);
    return view != nullptr && view->darkLook;
}

class DarkThemeTest : public skinneddialogtest::SkinnedDialogTest {
protected:
    void SetUp() override
    {
        SkinnedDialogTest::SetUp();
        RegisterGenericFrameQuery(&IsDarkFrame);
        RegisterWaveformViewQuery(&IsWaveform);
        RegisterWaveformDarkLookQuery(&WaveformDarkLook);
    }
    void TearDown() override
    {
        if (CMFCPopupMenu* open = CMFCPopupMenu::GetActiveMenu())
            open->CloseMenu(TRUE);
        qvtest::DrainQueue();
        RegisterGenericFrameQuery(nullptr);
        RegisterWaveformViewQuery(nullptr);
        RegisterWaveformDarkLookQuery(nullptr);
        SkinnedDialogTest::TearDown();
    }

    // A frame frees itself when it is destroyed.
    static DarkFrame* MakeFrame()
    {
        auto* frame = new DarkFrame;
        EXPECT_TRUE(frame->Create(nullptr, L"Dark", WS_POPUP | WS_VISIBLE, RECT{0, 0, 500, 300}));
        return frame;
    }
    static bool MakeChild(CWnd& window, CWnd* parent)
    {
        return window.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{4, 4, 200, 120}, parent, 0) != FALSE;
    }
};

}

using namespace darkthemetest;

// Walking up from the window itself, the first window that decides answers; nothing deciding on
// the way gives the light set.
TEST_F(DarkThemeTest, TheFirstDecidingAncestorChoosesTheSet)
{
    RecordingDialog light;
    RecordingDialog dark;
    RecordingDialog darkInsideLight;
    ASSERT_TRUE(Make(light, Template()));
    ASSERT_TRUE(Make(dark, Template()));
    ASSERT_TRUE(Make(darkInsideLight, Template(WS_CHILD | WS_VISIBLE, 100, 60), &light));
    dark.SetDarkLook(true);
    darkInsideLight.SetDarkLook(true);
    DarkFrame& frame = *MakeFrame();
    // A light dialog owned by the dark frame decides for itself.
    RecordingDialog ownedByFrame;
    ASSERT_TRUE(Make(ownedByFrame, Template(), &frame));

    CWnd inLight, inDark, inNested, inFrame, inOwned, plain;
    WaveformView darkView, lightView;
    darkView.darkLook = true;
    ASSERT_TRUE(MakeChild(inLight, &light));
    ASSERT_TRUE(MakeChild(inDark, &dark));
    ASSERT_TRUE(MakeChild(inNested, &darkInsideLight));
    ASSERT_TRUE(MakeChild(inFrame, &frame));
    ASSERT_TRUE(MakeChild(inOwned, &ownedByFrame));
    ASSERT_TRUE(MakeChild(darkView, &light));
    ASSERT_TRUE(MakeChild(lightView, &frame));
    ASSERT_TRUE(plain.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
    CWnd inDarkView, inLightView;
    ASSERT_TRUE(MakeChild(inDarkView, &darkView));
    ASSERT_TRUE(MakeChild(inLightView, &lightView));

    const struct {
        const char* what;
        CWnd* window;
        bool light;
    } cases[] = {
        {"no window", nullptr, true},
        {"a window without parent", &plain, true},
        {"a control of a light dialog", &inLight, true},
        {"a control of a dark dialog", &inDark, false},
        {"a dark dialog inside a light one", &inNested, true},
        {"a control of a dark frame", &inFrame, false},
        {"the dark frame itself", &frame, false},
        {"a light dialog owned by a dark frame", &inOwned, true},
        {"a dark waveform view in a light dialog", &inDarkView, false},
        {"the dark waveform view itself", &darkView, false},
        {"a light waveform view in a dark frame", &inLightView, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CVisualManagerDark::UsesLightSet(c.window), c.light);
    }
    for (CWnd* window : {&inLightView, &inDarkView, static_cast<CWnd*>(&lightView), static_cast<CWnd*>(&darkView),
                         &inOwned, &inFrame, &inNested, &inDark, &inLight, &plain})
        window->DestroyWindow();
    ownedByFrame.DestroyWindow();
    frame.DestroyWindow();
    darkInsideLight.DestroyWindow();
    dark.DestroyWindow();
    light.DestroyWindow();
}

// Worked by hand from the channel sums, each percentage truncated.
TEST(GreyOfficeXpColors, AreGreysOfTheWindowAndFaceSums)
{
    struct Case {
        const char* what;
        COLORREF window, face, highlight, shadow;
        GreyOfficeXpColors expected;
    };
    const auto grey = [](int v) { return RGB(v, v, v); };
    const Case cases[] = {
        {"a dark highlight (lightness 0.42)",
         RGB(255, 255, 255),
         RGB(240, 240, 240),
         RGB(0, 120, 215),
         RGB(160, 160, 160),
         {grey(252), grey(242), grey(227), grey(132), grey(150), grey(85), RGB(210, 230, 245), RGB(0, 120, 215),
          grey(206), grey(160), grey(132), grey(136), grey(176), 0}},
        {"a light highlight (lightness 0.81)",
         RGB(255, 255, 255),
         RGB(212, 208, 200),
         RGB(180, 201, 233),
         RGB(128, 128, 128),
         {grey(248), grey(214), grey(201), RGB(116, 114, 110), grey(142), grey(182), RGB(236, 240, 245),
          RGB(97, 108, 125), RGB(182, 178, 172), grey(128), RGB(116, 114, 110), grey(108), grey(140), 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GreyOfficeXpColors made = MakeGreyOfficeXpColors(c.window, c.face, c.highlight, c.shadow);
        made.tabBack = 0; // below, with the conversion's rounding allowed for
        EXPECT_EQ(made.menuLight, c.expected.menuLight);
        EXPECT_EQ(made.barBackground, c.expected.barBackground);
        EXPECT_EQ(made.menuRarelyUsed, c.expected.menuRarelyUsed);
        EXPECT_EQ(made.inactiveTabText, c.expected.inactiveTabText);
        EXPECT_EQ(made.highlight, c.expected.highlight);
        EXPECT_EQ(made.highlightDown, c.expected.highlightDown);
        EXPECT_EQ(made.highlightChecked, c.expected.highlightChecked);
        EXPECT_EQ(made.menuItemBorder, c.expected.menuItemBorder);
        EXPECT_EQ(made.separator, c.expected.separator);
        EXPECT_EQ(made.paneBorder, c.expected.paneBorder);
        EXPECT_EQ(made.menuBorder, c.expected.menuBorder);
        EXPECT_EQ(made.floatToolBarBorder, c.expected.floatToolBarBorder);
        EXPECT_EQ(made.office2003Separator, c.expected.office2003Separator);
        EXPECT_EQ(made, c.expected);
    }
}

// The tab background lightens the face: a grey halfway to white, a saturated colour into the
// upper half of the lightness (pure blue, lightness 0.5, becomes lightness 0.75 at full
// saturation).
TEST(GreyOfficeXpColors, TabBackgroundLightensTheFace)
{
    const struct {
        const char* what;
        COLORREF face;
        COLORREF expected;
    } cases[] = {
        {"grey", RGB(240, 240, 240), RGB(247, 247, 247)},
        {"dark grey", RGB(61, 61, 61), RGB(158, 158, 158)},
        {"pure blue", RGB(0, 0, 255), RGB(128, 128, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const COLORREF made = MakeGreyOfficeXpColors(RGB(255, 255, 255), c.face, RGB(0, 0, 0), 0).tabBack;
        EXPECT_LE(std::abs(GetRValue(made) - GetRValue(c.expected)), 1) << std::hex << made;
        EXPECT_LE(std::abs(GetGValue(made) - GetGValue(c.expected)), 1) << std::hex << made;
        EXPECT_LE(std::abs(GetBValue(made) - GetBValue(c.expected)), 1) << std::hex << made;
    }
}
