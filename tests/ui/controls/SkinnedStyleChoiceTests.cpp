// The parts of a style name every skinned control chooses alike: the colour by the look and the
// surface, the size by the interface scale, and the colours handed to the style's program.
#include "ui/controls/SkinnedStyleChoice.h"

#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "tests/MessageQueue.h"
#include "tests/ui/UiNeighbourFakes.h"
#include "tests/ui/controls/ColourStandIns.h"
#include "ui/neighbours/Frames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace stylechoicetest {

CWnd* g_darkFrame = nullptr;

TEST(SkinnedStyleChoice, ScaleSuffixFollowsTheThresholds)
{
    struct Case {
        double scale;
        const wchar_t* suffix;
    };
    // Each threshold is probed on itself and just below: 1.24 still gives 100 while 1.25 gives
    // 125, so lower bounds are inclusive. 3.0 shows that nothing larger follows 200.
    const Case cases[] = {{1.0, L"100"}, {1.24, L"100"}, {1.25, L"125"}, {1.49, L"125"},
                          {1.5, L"150"}, {1.99, L"150"}, {2.0, L"200"},  {3.0, L"200"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(ScaleSuffixOf(c.scale), c.suffix);
    }
}

// Glyphs keep 13 x 13 at 1.25, where the other styles already step up.
TEST(SkinnedStyleChoice, GlyphSizeFollowsItsOwnThresholds)
{
    struct Case {
        double scale;
        const wchar_t* size;
    };
    const Case cases[] = {{1.0, L"13x13"},  {1.25, L"13x13"}, {1.49, L"13x13"}, {1.5, L"16x16"},
                          {1.99, L"16x16"}, {2.0, L"20x20"},  {3.0, L"20x20"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(GlyphSizeOf(c.scale), c.size);
    }
}

TEST(SkinnedStyleChoice, NamesJoinThePartsGiven)
{
    EXPECT_EQ(JoinStyleName({L"BUTTON", kMetroScheme, L"BLUE"}), L"BUTTON_METRO_BLUE");
    // An empty part adds no underscore: GROUP_BOX, METRO and an empty colour give GROUP_BOX_METRO
    // with nothing trailing. The last check does the same for an empty first part.
    EXPECT_EQ(JoinStyleName({L"GROUP_BOX", kMetroScheme, L""}), L"GROUP_BOX_METRO");
    EXPECT_EQ(JoinStyleName({L"COMBOBOX_ARROW_DOWN", L"THRESHOLD", L"BW", L"150"}),
              L"COMBOBOX_ARROW_DOWN_THRESHOLD_BW_150");
    EXPECT_EQ(JoinStyleName({L"", L"EDITCONTROL_BUTTON", L""}), L"EDITCONTROL_BUTTON");
}

class SkinnedStyleChoices : public testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, L"Frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}));
        ASSERT_TRUE(m_frameControl.Create(nullptr, L"", WS_CHILD, RECT{0, 0, 40, 20}, m_frame, 0));
        // A plain CWnd offers its child no surface colour, so the cases on m_plainControl expect
        // an empty parameter set. The same window doubles as the dark frame.
        ASSERT_TRUE(m_plain.CreateEx(0, nullptr, L"Plain", WS_POPUP, RECT{0, 0, 100, 50}, nullptr, 0));
        ASSERT_TRUE(m_plainControl.Create(nullptr, L"", WS_CHILD, RECT{0, 0, 40, 20}, &m_plain, 0));
        g_darkFrame = &m_plain;
        uitest::Neighbours().isGenericFrame = [](CWnd* window) { return window == g_darkFrame; };
    }
    void TearDown() override
    {
        uitest::Neighbours().isGenericFrame = nullptr;
        // The last colour case leaves a theme registered that was local to the test body, so it is
        // cleared before destroying the windows can send any messages.
        RegisterThemeInstaller(nullptr);
        GetGlobalData().SetInterfaceScale(0);
        m_plain.DestroyWindow();
        // This also deletes the CFrameWnd object, so m_frame dangles afterwards and must not be
        // deleted as well.
        m_frame->DestroyWindow();
        qvtest::DrainQueue();
    }

    CFrameWnd* m_frame = nullptr; // deletes itself with its window
    CWnd m_frameControl;
    CWnd m_plain; // a dark frame to the stand-in
    CWnd m_plainControl;
};

TEST_F(SkinnedStyleChoices, ColourAndParametersFollowTheSurfaceAndTheLook)
{
    uitest::DarkThemeStandIn darkTheme;
    const COLORREF barFace = GetGlobalData().clrBarFace;
    struct Case {
        const char* what;
        CWnd* control;
        bool ownLook;
        bool darkTheme;
        const wchar_t* colour;
        bool surfaceGiven; // the parameter set holds key 0 = the bar face
    };
    // ORANGE needs both a surface and the own look; the own look alone stays BLUE. BW needs the
    // dark theme and the dark frame together, and the last row shows that the theme alone leaves
    // ORANGE.
    const Case cases[] = {
        {"no surface", &m_plainControl, false, false, L"BLUE", false},
        {"no surface under the own look", &m_plainControl, true, false, L"BLUE", false},
        {"a frame under the library's look", &m_frameControl, false, false, L"BLUE", true},
        {"a frame under the own look", &m_frameControl, true, false, L"ORANGE", true},
        {"a dark frame in the dark theme", &m_plainControl, true, true, L"BW", false},
        {"a frame in the dark theme that is no dark frame", &m_frameControl, true, true, L"ORANGE", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegisterThemeInstaller(c.darkTheme ? &darkTheme : nullptr);
        // The scope ends with each pass of the loop. Without that, the third row, which expects
        // the library's look, would still run under the own look of the second.
        std::optional<uitest::OwnLookScope> ownLook;
        if (c.ownLook)
            ownLook.emplace();
        const SkinnedStyleChoice choice = ChooseSkinnedStyle(c.control);
        EXPECT_EQ(choice.colour, c.colour);
        // The whole set is compared, so an extra parameter fails the case just as a missing one
        // does.
        const SkinnedParameterSet expected =
            c.surfaceGiven ? SkinnedParameterSet{{WORD{0}, barFace}} : SkinnedParameterSet{};
        EXPECT_EQ(choice.parameters, expected);
    }
}

TEST_F(SkinnedStyleChoices, SizeFollowsTheInterfaceScale)
{
    // The scale changes between two calls for the same control, so the choice has to read it at
    // every call; a suffix kept from the first would still be 150 at the second.
    GetGlobalData().SetInterfaceScale(1.5);
    EXPECT_EQ(ChooseSkinnedStyle(&m_frameControl).scaleSuffix, L"150");
    GetGlobalData().SetInterfaceScale(2.0);
    EXPECT_EQ(ChooseSkinnedStyle(&m_frameControl).scaleSuffix, L"200");
}

}
