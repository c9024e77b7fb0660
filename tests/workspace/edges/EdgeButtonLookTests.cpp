// The look of the dimension switch button (a double-headed diagonal arrow in the colour of its
// state on the control background, never the default look) and the accessible answers of the
// row target button and the frame-number indicator.
#include "platform/access/Accessible.h"
#include "platform/access/Bstr.h"
#include "platform/access/Variant.h"
#include "tests/ui/controls/ControlPixels.h"
#include "tests/workspace/edges/EdgeControlScene.h"
#include "ui/controls/ControlColorQueries.h"
#include "workspace/edges/CDimensionRowTargetButton.h"
#include "workspace/edges/CDimensionSwitchButton.h"
#include "workspace/edges/CFrameNumberIndicator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

using edgestest::EdgeControlScene;
using platform::VariantOfLong;
using SwitchButton = CWorkingAreaWnd::CDimensionSwitchButton;

// The pixels of a 21 x 21 button's arrow as worked out by hand: m = 11, t = 2, h = 7 and the box
// of columns and rows 5 to 15.
std::set<std::pair<int, int>> HandWorkedGlyph()
{
    // A set absorbs the overlaps: neighbouring shaft squares share a pixel, and both ends of the
    // shaft lie inside the heads.
    std::set<std::pair<int, int>> inked;
    // Both heads are right triangles of seven rows that grow by one pixel a row. At i = 0 they are
    // the single pixels (5, 9) and (15, 11); at i = 6 they are columns 5 to 11 of row 15 and
    // columns 9 to 15 of row 5, so their right angles sit in opposite corners of the box.
    for (int i = 0; i < 7; ++i) {
        for (int x = 5; x <= 5 + i; ++x)
            inked.insert({x, 9 + i}); // lower-left head, rows 9 to 15
        for (int x = 15 - i; x <= 15; ++x)
            inked.insert({x, 11 - i}); // upper-right head, rows 11 up to 5
    }
    // Nine steps, m - t, carry the square from columns 5 to 6 of rows 14 to 15 up to columns 13 to
    // 14 of rows 6 to 7. A tenth would cover columns 14 to 15 of rows 5 to 6, which the
    // upper-right head already inks.
    for (int k = 0; k < 9; ++k) {
        for (int x = 5 + k; x <= 6 + k; ++x) {
            for (int y = 14 - k; y <= 15 - k; ++y)
                inked.insert({x, y}); // the shaft's 2 x 2 squares
        }
    }
    return inked;
}

// Scales each channel by (255 - share) / 255, so a share of 0 keeps the colour and 255 gives
// black. The integer division drops the fraction: 200 with share 160 is 200 * 95 / 255 = 74. The
// pixel test compares for equality, so this rounding has to agree with the button's.
COLORREF TowardsBlack(COLORREF colour, int share)
{
    const auto channel = [share](int value) { return value * (255 - share) / 255; };
    return RGB(channel(GetRValue(colour)), channel(GetGValue(colour)), channel(GetBValue(colour)));
}

TEST(EdgeSwitchButtonLook, A21PixelButtonMeasuresItsGlyphAsWorkedByHand)
{
    const SwitchButton::Glyph glyph = SwitchButton::MeasureGlyph(RECT{0, 0, 21, 21});
    EXPECT_EQ(glyph.size, 11);
    EXPECT_EQ(glyph.stroke, 2);
    EXPECT_EQ(glyph.head, 7);
    // The box is centred, (21 - 11) / 2 = 5 from each edge. Its right and bottom are exclusive: 5
    // + 11 = 16, while the last inked column and row are 15.
    EXPECT_EQ(glyph.box.left, 5);
    EXPECT_EQ(glyph.box.top, 5);
    EXPECT_EQ(glyph.box.right, 16);
    EXPECT_EQ(glyph.box.bottom, 16);
    // Too small for an arrow: nothing is inked.
    EXPECT_TRUE(SwitchButton::GlyphRects(RECT{0, 0, 6, 6}).empty());
}

// Compares all 441 pixels of the painted button with the hand-worked set, so a stray pixel outside
// the arrow fails just as a missing one does.
TEST(EdgeSwitchButtonLook, TheGlyphInksExactlyThePixelsOfTheRulesInTheColourOfTheState)
{
    EdgeControlScene scene;
    ASSERT_TRUE(scene.created);
    SwitchButton& button = *scene.area.GetDimensionSwitchButton();
    const std::set<std::pair<int, int>> inked = HandWorkedGlyph();
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        // HandWorkedGlyph holds for a 21 x 21 button alone, so the size is forced here.
        button.MoveWindow(RECT{100, 100, 121, 121}, TRUE);
        button.ShowWindow(SW_SHOW);
        // The button starts disabled, so the enabled pass has to set its state as explicitly as
        // the disabled one.
        button.EnableWindow(enabled ? TRUE : FALSE);
        uitest::PaintWhole(scene.area.GetSafeHwnd());
        const COLORREF background = GetControlBackgroundColor(&button);
        const COLORREF ink = TowardsBlack(background, enabled ? 160 : 24);
        // On a black background either share would give black again and the comparison below could
        // not tell arrow from background, so the test stops here in that case.
        ASSERT_NE(ink, background);
        int wrong = 0;
        for (int y = 0; y < 21; ++y) {
            for (int x = 0; x < 21; ++x) {
                const COLORREF shown = uitest::ClientPixel(scene.area.GetSafeHwnd(), button.GetSafeHwnd(), POINT{x, y});
                const COLORREF expected = inked.contains({x, y}) ? ink : background;
                // The short circuit counts mismatches only, and the cap keeps a wholly wrong
                // picture to five messages while the count still runs to the full number.
                if (shown != expected && ++wrong <= 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << shown << " not " << expected;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(EdgeSwitchButtonLook, TheGlyphColoursBlendTheBackgroundWithBlackOrTakeTheDarkLookGreys)
{
    COLORREF normal = 0;
    COLORREF disabled = 0;
    SwitchButton::GlyphColors(false, RGB(240, 240, 240), normal, disabled);
    // 240 * 95 / 255 = 89 and 240 * 231 / 255 = 217.
    EXPECT_EQ(normal, RGB(89, 89, 89));
    EXPECT_EQ(disabled, RGB(217, 217, 217));
    // The same background now yields neither blend, and the order turns round: the normal arrow is
    // lighter than the disabled one.
    SwitchButton::GlyphColors(true, RGB(240, 240, 240), normal, disabled);
    EXPECT_EQ(normal, RGB(192, 192, 192));
    EXPECT_EQ(disabled, RGB(88, 88, 88));
}

TEST(EdgeSwitchButtonLook, AFocusedOrDefaultButtonReportsTheNormalState)
{
    EdgeControlScene scene;
    ASSERT_TRUE(scene.created);
    SwitchButton& button = *scene.area.GetDimensionSwitchButton();
    button.ShowWindow(SW_SHOW);
    // A disabled window cannot take the keyboard focus, so enabling has to come before SetFocus.
    button.EnableWindow(TRUE);
    button.SetFocus();
    int kind = 0;
    int state = 0;
    // The skinned button itself gives a focused push button its default look.
    button.CButtonEx::GetKindAndState(kind, state);
    // The qualified call bypasses the button's own override and shows that the focus arrived.
    // Without it, the 1 expected below could also come from a button that never had the focus.
    EXPECT_EQ(state, 5);
    button.GetKindAndState(kind, state);
    EXPECT_EQ(kind, kButtonKindPush);
    EXPECT_EQ(state, 1);
    // The override does not flatten every state to 1: once disabled, the button reports 4.
    button.EnableWindow(FALSE);
    button.GetKindAndState(kind, state);
    EXPECT_EQ(state, 4);
}

// Answers a text query and frees the string.
template <class Query>
std::pair<HRESULT, std::wstring> AskText(Query query)
{
    // Starts as null so that a query which leaves its argument alone reads as empty text;
    // SysFreeString accepts null. A null and an empty string therefore look alike to the caller.
    BSTR text = nullptr;
    const HRESULT result = query(&text);
    std::wstring answer = text != nullptr ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return {result, answer};
}

TEST(EdgeButtonAccessibility, TheTargetButtonDescribesItsTargetAndGivesItsTextAsValue)
{
    EdgeControlScene scene;
    ASSERT_TRUE(scene.created);
    auto& button = *scene.area.GetDimensionRowTargetButton();
    const VARIANT self = VariantOfLong(CHILDID_SELF);
    // Target 5 is an unknown one: the call still succeeds, with an empty description instead of an
    // error.
    const std::pair<std::int32_t, const wchar_t*> cases[] = {{0, L"BASE"}, {1, L"FUSION"}, {2, L"SUB"}, {5, L""}};
    for (const auto& [target, description] : cases) {
        button.SetTarget(target);
        const auto [result, text] = AskText([&](BSTR* out) { return button.get_accDescription(self, out); });
        EXPECT_EQ(result, S_OK);
        EXPECT_EQ(text, description);
    }
    // For one and the same target the two answers differ: the description is the word FUSION, the
    // value is the button's text.
    button.SetTarget(1);
    const auto [result, value] = AskText([&](BSTR* out) { return button.get_accValue(self, out); });
    EXPECT_EQ(result, S_OK);
    EXPECT_EQ(value, L"Fusion series");
    EXPECT_EQ(button.get_accDescription(self, nullptr), E_INVALIDARG);
    EXPECT_EQ(button.get_accValue(self, nullptr), E_INVALIDARG);
}

TEST(EdgeButtonAccessibility, TheIndicatorIsAStaticTextNamedAtCreationDescribedByItsText)
{
    EdgeControlScene scene;
    ASSERT_TRUE(scene.created);
    auto& indicator = *scene.area.GetFrameNumberIndicator();
    // Changing the text after creation separates the two answers: the name keeps the control's
    // name while the description follows the text.
    indicator.SetWindowText(L"3/9");
    const VARIANT self = VariantOfLong(CHILDID_SELF);
    const auto [nameResult, name] = AskText([&](BSTR* out) { return indicator.get_accName(self, out); });
    EXPECT_EQ(nameResult, S_OK);
    EXPECT_EQ(name, L"FrameNumberIndicator");
    const auto [descriptionResult, description] =
        AskText([&](BSTR* out) { return indicator.get_accDescription(self, out); });
    EXPECT_EQ(descriptionResult, S_OK);
    EXPECT_EQ(description, L"3/9");
    VARIANT role{};
    EXPECT_EQ(indicator.get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.vt, VT_I4);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_STATICTEXT);
    // The out pointer is valid here, so the error comes from the child id: the indicator answers
    // for itself and refuses child 1.
    EXPECT_EQ(indicator.get_accRole(VariantOfLong(1), &role), E_INVALIDARG);
    EXPECT_EQ(indicator.get_accRole(self, nullptr), E_INVALIDARG);
    EXPECT_EQ(indicator.get_accName(self, nullptr), E_INVALIDARG);
    EXPECT_EQ(indicator.get_accDescription(self, nullptr), E_INVALIDARG);
    // A string is refused as a child id. The out pointer is valid again, so the variant is what
    // brings the error.
    VARIANT text{};
    text.vt = VT_BSTR;
    EXPECT_EQ(indicator.get_accRole(text, &role), E_INVALIDARG);
}

}
