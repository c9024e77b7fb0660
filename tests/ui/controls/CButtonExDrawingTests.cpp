// What the skinned button shows: its push-button and check-box states pixel for pixel as the
// frames of the shipped styles draw them, the classic frame controls when no style loads, group
// boxes that leave their inside alone, the automatic icon size, and the renderers it keeps until
// the look changes.
#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CRgn.h"
#include "platform/mfc/looks/CDrawingManager.h"
#include "tests/platform/gdi/PngBuilder.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/ui/controls/ButtonExTestSupport.h"
#include "tests/ui/controls/ColourStandIns.h"
#include "tests/ui/controls/ControlPixels.h"
#include "tests/ui/controls/StyleBytes.h"
#include "tests/ui/controls/InterfaceScale.h"
#include "ui/controls/CSkinnedControlRenderer.h"
#include "ui/controls/SkinnedControlRendererCache.h"
#include "ui/controls/SkinnedStyleChoice.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace buttondrawing {

using buttontest::ButtonExTest;
using buttontest::ButtonItem;
using buttontest::Template;

// Ids shared by the dialogs below. They name a place in a template, not a kind of button: kInside
// is a group box in one test and a push button within a group box in another. Tests that need
// further controls bring their own numbers, from 200 up.
constexpr WORD kFocus = 100;
constexpr WORD kTested = 101;
constexpr WORD kInside = 102;

// A dialog whose focus stays on a check box, with the button under test beside it.
qvtest::DialogTemplateBuilder WithFocusElsewhere(DWORD type, short cx, short cy, const wchar_t* text = L"")
{
    // The check box comes first because a dialog gives its initial focus to the first control that
    // can take it. A push button that got the focus would also become the default button and show
    // that look instead of its normal one.
    return Template()
        .Add(ButtonItem(kFocus, BS_AUTOCHECKBOX, 4, 80, 60, 12, L"Focus"))
        .Add(ButtonItem(kTested, type, 10, 10, cx, cy, text));
}

// Drawn by the frame controls into a surface of the same size, the pixels the classic button
// must show.
std::unique_ptr<mfctest::SurfaceDC> FrameControl(int width, int height, const RECT& at, UINT type, UINT state)
{
    auto expected = std::make_unique<mfctest::SurfaceDC>(width, height);
    // DrawFrameControl wants a rectangle it may write to, hence the copy of `at`. Outside that
    // rectangle the surface keeps its starting colour, so a caller may compare pixels only within
    // it.
    RECT rect = at;
    DrawFrameControl(expected->surface.Dc(), &rect, type, state);
    return expected;
}

// Looks a test can ask Apply for. Default makes sense for push buttons only, so the check-box test
// cycles through the first four.
enum class Look { Normal, Hot, Pressed, Disabled, Default };

// Compares what a button shows on the screen with what should have drawn it: a style's frame
// through its renderer, or the classic frame control. A test puts the button into a look with
// Apply, then a helper reads it back through Shown and compares pixel by pixel.
class ButtonPixels : public ButtonExTest {
protected:
    // Puts the button into a look the way its user or its dialog does.
    void Apply(Look look, HWND button) const
    {
        // Each look is reached by the message or call that causes it in use, so the button's own
        // handling is tested too. BM_SETSTATE holds the pressed look without a click, which would
        // end with the button released again.
        switch (look) {
        case Look::Hot:
            MouseMove(button, Centre(button));
            break;
        case Look::Pressed:
            SendMessageW(button, BM_SETSTATE, TRUE, 0);
            break;
        case Look::Disabled:
            EnableWindow(button, FALSE);
            break;
        case Look::Default:
            SendMessageW(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
            break;
        case Look::Normal:
            break;
        }
        // Paints whatever the change invalidated at once; otherwise the pixels read next could
        // still be those of the look before.
        UpdateWindow(button);
    }

    // The button's client area as the screen shows it.
    std::unique_ptr<mfctest::SurfaceDC> Shown(HWND button) const
    {
        RECT client{};
        GetClientRect(button, &client);
        // A client rectangle starts at (0, 0), so its right and bottom are the width and height.
        auto shown = std::make_unique<mfctest::SurfaceDC>(client.right, client.bottom);
        const std::vector<COLORREF> pixels = uitest::ClientPixels(m_dialog, button);
        // The pixels come row by row: in a client area 90 wide, (3, 2) is entry 2 * 90 + 3 = 183.
        // Copying them to a surface lets callers read and save the screen just as they do the
        // frames they draw themselves.
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                ::SetPixel(shown->surface.Dc(), x, y, pixels[static_cast<std::size_t>(y * client.right + x)]);
        return shown;
    }

    // Every pixel of `expected` drawn the same on white and on black (an opaque pixel of the
    // frame) shows on the screen at the same place, offset by `origin`.
    void ExpectOpaqueFramePixels(CSkinnedControlRenderer& renderer, UINT frame, const CRect& rect, HWND button,
                                 const char* shot) const
    {
        // Drawing the frame on two backgrounds finds its opaque pixels without asking for alpha.
        // An opaque grey of 204 reads 204 on both, while a half transparent mid grey comes out
        // near 192 on white and 64 on black. Such pixels depend on what lies behind the button and
        // are skipped.
        mfctest::SurfaceDC onWhite(rect.Width(), rect.Height(), mfctest::kWhite);
        mfctest::SurfaceDC onBlack(rect.Width(), rect.Height(), mfctest::kBlack);
        const CRect local(0, 0, rect.Width(), rect.Height());
        // Both calls take the same arguments, so the background is the one thing that can make
        // their pixels differ.
        renderer.DrawState(&onWhite.dc, local, frame, true, true, true, true, 255);
        renderer.DrawState(&onBlack.dc, local, frame, true, true, true, true, 255);
        const std::unique_ptr<mfctest::SurfaceDC> shownSurface = Shown(button);
        const mfctest::SurfaceDC& shown = *shownSurface;
        // Saved before the comparison, so a failing case can leave its picture too.
        mfctest::SaveWhenAsked(shown, shot);
        int opaque = 0;
        int wrong = 0;
        for (int y = 0; y < rect.Height(); ++y) {
            for (int x = 0; x < rect.Width(); ++x) {
                const COLORREF white = onWhite.surface.At(x, y);
                if (white != onBlack.surface.At(x, y))
                    continue;
                ++opaque;
                // The renderer drew the frame at (0, 0), but the button shows it at rect's corner,
                // which for a check box is the place of the box within the client area.
                const COLORREF screen = shown.surface.At(rect.left + x, rect.top + y);
                // The count goes up only for a pixel that differs, as the right side of && is not
                // evaluated otherwise. With 100 wrong pixels four are reported one by one, and the
                // total of 100 fails the check at the end.
                if (screen != white && wrong++ < 4)
                    ADD_FAILURE() << "frame " << frame << " at (" << x << ", " << y << "): shows " << std::hex << screen
                                  << ", the frame " << white;
            }
        }
        // Keeps the test from passing on nothing: an empty or wholly transparent frame would have
        // no pixel to compare. For a 13 x 13 box, 169 / 2 is 84, so at least 85 pixels must be
        // opaque.
        EXPECT_GT(opaque, rect.Width() * rect.Height() / 2) << "the frame is mostly opaque";
        EXPECT_EQ(wrong, 0);
    }

    // Finds the renderer by the name that the button's own style choice leads to: the element, the
    // chosen colour and, for check boxes, a size. Push buttons leave the size empty. The result is
    // a reference to the renderer the cache hands out, so callers must not delete it.
    CSkinnedControlRenderer& Renderer(CButtonEx& button, const std::wstring& element, const std::wstring& size = L"")
    {
        const SkinnedStyleChoice choice = ChooseSkinnedStyle(&button);
        const std::wstring name = JoinStyleName({element, choice.colour, size});
        CSkinnedControlRenderer* renderer = GetSkinnedControlRenderer(name.c_str(), choice.parameters);
        EXPECT_NE(renderer, nullptr) << "the English pack has no style for the button";
        // ASSERT macros cannot leave a function that returns a value, so a missing style is
        // recorded by EXPECT and an unloaded renderer is returned in its place. It is static
        // because the caller gets a reference that must outlive this call.
        static CSkinnedControlRenderer none;
        return renderer != nullptr ? *renderer : none;
    }

    // The classic look of a dialog with the push button kTested and the check box kFocus, which
    // is checked here: the push frame control over the whole button, the checked box control of
    // (25 + 1) / 2 pixels at the left of the check box, centred vertically.
    void ExpectClassicPushAndCheckedBox(const std::string& shots)
    {
        const struct {
            WORD id;
            UINT frame;
            const char* name;
        } cases[] = {{kTested, DFCS_BUTTONPUSH, "push"}, {kFocus, DFCS_BUTTONCHECK | DFCS_CHECKED, "check"}};
        // Only the check box needs preparing; the push button is compared in its normal look,
        // which relies on the focus being elsewhere.
        SendMessageW(Button(kFocus).GetSafeHwnd(), BM_SETCHECK, BST_CHECKED, 0);
        for (const auto& row : cases) {
            SCOPED_TRACE(row.name);
            const HWND button = Button(row.id).GetSafeHwnd();
            // A caller may have changed m_skinned directly, which paints nothing by itself.
            // Invalidating the whole button makes the next update draw all of it in the present
            // look.
            InvalidateRect(button, nullptr, FALSE);
            UpdateWindow(button);
            RECT client{};
            GetClientRect(button, &client);
            const int side = (25 + 1) / 2;
            // The push frame fills the client area; the box is a square at the left. In a client
            // area 20 high, a side of 13 gives a top of (20 - 13) / 2 = 3 and a bottom of 16.
            const RECT at = row.id == kTested
                                ? client
                                : RECT{0, (client.bottom - side) / 2, side, (client.bottom - side) / 2 + side};
            const auto expected = FrameControl(client.right, client.bottom, at, DFC_BUTTON, row.frame);
            const auto shown = Shown(button);
            mfctest::SaveWhenAsked(*shown, (shots + "-" + row.name + ".png").c_str());
            // Compares within `at` only, since beside the box the screen shows the button's
            // background, which the expected surface does not have. The first difference leaves
            // this helper but not the test that called it.
            for (int y = at.top; y < at.bottom; ++y)
                for (int x = at.left; x < at.right; ++x)
                    ASSERT_EQ(shown->surface.At(x, y), expected->surface.At(x, y)) << x << "," << y;
        }
    }

    // Moves the mouse off the buttons. The hot case leaves it over a button, and the next dialog
    // puts its own button at the same place, where it could start out hot instead of normal.
    void ParkMouse() const
    {
        uitest::DeliverMouse(platform::InputKind::MouseMove, POINT{780, 580});
        Pump();
    }
};

TEST_F(ButtonPixels, PushButtonStatesShowTheirStyleFrames)
{
    // Frames count from zero while states count from one, so the pressed look, state 3, is frame
    // 2. Two rows reach frame 4 by different ways: one through the template's default button, the
    // other through a style message sent later.
    const struct {
        DWORD type;
        WORD id;
        Look look;
        UINT frame; // the state number less one
        const char* shot;
    } cases[] = {
        {BS_PUSHBUTTON, kTested, Look::Normal, 0, "button-normal.png"},
        {BS_PUSHBUTTON, kTested, Look::Hot, 1, "button-hot.png"},
        {BS_PUSHBUTTON, kTested, Look::Pressed, 2, "button-pressed.png"},
        {BS_PUSHBUTTON, kTested, Look::Disabled, 3, "button-disabled.png"},
        // The dialog's default button of the template (its default id) keeps the default look
        // while the focus is elsewhere; the style message makes another one default.
        {BS_DEFPUSHBUTTON, IDOK, Look::Normal, 4, "button-default.png"},
        {BS_PUSHBUTTON, kTested, Look::Default, 4, "button-made-default.png"},
        // Types the button does not know draw as push buttons.
        {0x000E, kTested, Look::Normal, 0, "button-unknown.png"},
        {0x000F, kTested, Look::Pressed, 2, "button-unknown-pressed.png"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.shot);
        ParkMouse();
        // Built here instead of by WithFocusElsewhere because the id changes from row to row: the
        // default-button row needs IDOK.
        const HWND dialog = Dialog(Template()
                                       .Add(ButtonItem(kFocus, BS_AUTOCHECKBOX, 4, 80, 60, 12, L"Focus"))
                                       .Add(ButtonItem(row.id, row.type, 10, 10, 60, 16, L"")),
                                   {row.id});
        ASSERT_NE(dialog, nullptr);
        CButtonEx& button = Button(row.id);
        Apply(row.look, button.GetSafeHwnd());
        RECT client{};
        GetClientRect(button.GetSafeHwnd(), &client);
        // The frame covers the whole client area, so the rectangle starts at (0, 0). The buttons
        // have no text, which would otherwise cover opaque pixels of the frame and count as wrong.
        ExpectOpaqueFramePixels(Renderer(button, L"BUTTON_THRESHOLD"), row.frame, CRect(client), button.GetSafeHwnd(),
                                row.shot);
        // The next row builds a dialog with the same ids at the same place, so this one goes
        // first.
        DestroyWindow(dialog);
        Pump();
    }
}

// Goes through all twelve combinations of three check values and four looks, each in a new dialog
// so that no look carries over into the next.
TEST_F(ButtonPixels, CheckBoxStatesShowTheirStyleFrames)
{
    const Look looks[] = {Look::Normal, Look::Hot, Look::Pressed, Look::Disabled};
    for (UINT check = 0; check < 3; ++check) {
        for (int look = 0; look < 4; ++look) {
            // States are grouped by check value, four looks to a group. The indeterminate box (2)
            // in its pressed look (index 2) is 2 * 4 + 2 + 1 = state 11, which is frame 10.
            const int state = static_cast<int>(check) * 4 + look + 1;
            SCOPED_TRACE(testing::Message() << "state " << state);
            ParkMouse();
            // BS_3STATE accepts all three check values; a plain two-state check box would not show
            // the indeterminate one.
            const HWND dialog = Dialog(WithFocusElsewhere(BS_3STATE, 60, 16), {kTested});
            ASSERT_NE(dialog, nullptr);
            CButtonEx& box = Button(kTested);
            // The value is set before the look, so the update at the end of Apply paints both.
            SendMessageW(box.GetSafeHwnd(), BM_SETCHECK, check, 0);
            Apply(looks[look], box.GetSafeHwnd());
            CSkinnedControlRenderer& renderer = Renderer(box, L"CHECK_BOX_THRESHOLD", L"13X13");
            const CSize size = renderer.GetImageSize();
            // The place of the box is worked out from this size, so a wrong size ends the test
            // here instead of giving a long list of differing pixels.
            ASSERT_EQ(size, CSize(13, 13));
            RECT client{};
            GetClientRect(box.GetSafeHwnd(), &client);
            // The box stands at the left edge, centred in the height; when the spare height is
            // odd, the division leaves the extra pixel below.
            const CRect boxRect(CPoint(0, (client.bottom - size.cy) / 2), size);
            const std::string shot = "checkbox-" + std::to_string(state) + ".png";
            ExpectOpaqueFramePixels(renderer, static_cast<UINT>(state - 1), boxRect, box.GetSafeHwnd(), shot.c_str());
            DestroyWindow(dialog);
            Pump();
        }
    }
}

TEST_F(ButtonPixels, WithoutStylesTheClassicFrameControlsAreDrawn)
{
    // The renderers are kept per thread, so the case runs on a thread of its own that has never
    // loaded a style, with a module that has none.
    std::thread([this] {
        // Put in place before the dialog, so that no button can find a style when it first paints,
        // and kept until the lambda ends.
        const styletest::CurrentModule noStyles({});
        const HWND dialog = Dialog(Template()
                                       .Add(ButtonItem(kFocus, BS_AUTOCHECKBOX, 4, 80, 60, 12, L""))
                                       .Add(ButtonItem(kTested, BS_PUSHBUTTON, 10, 10, 60, 16, L""))
                                       .Add(ButtonItem(kInside, BS_GROUPBOX, 90, 10, 60, 40, L"")),
                                   {kFocus, kTested, kInside});
        // A failed ASSERT here leaves the lambda only; the thread then ends and the test goes on
        // to the join.
        ASSERT_NE(dialog, nullptr);
        UpdateWindow(dialog);

        ExpectClassicPushAndCheckedBox("classic");

        // The group box's frame is the etched edge, half a line of text below its top.
        const HWND group = Button(kInside).GetSafeHwnd();
        RECT client{};
        GetClientRect(group, &client);
        const auto groupShown = Shown(group);
        // Half way down there is no caption, only the left side of the frame: a shadow line in
        // column 0 and a highlight line right beside it in column 1.
        const int middle = client.bottom / 2;
        EXPECT_EQ(groupShown->surface.At(0, middle), GetSysColor(COLOR_BTNSHADOW));
        EXPECT_EQ(groupShown->surface.At(1, middle), GetSysColor(COLOR_BTNHIGHLIGHT));

        // A window can be destroyed only by the thread that created it, so the dialog has to go
        // before the lambda returns.
        DestroyWindow(dialog);
        Pump();
        // Cleared here, while the thread that worked with these buttons is still running. The join
        // then keeps the fixture alive until the lambda, which uses it through `this`, is done.
        m_buttons.clear();
    }).join();
}

TEST_F(ButtonPixels, SkinningSwitchedOffDrawsTheClassicFrameControlsWhileStylesLoad)
{
    const HWND dialog = Dialog(Template()
                                   .Add(ButtonItem(kFocus, BS_AUTOCHECKBOX, 4, 80, 60, 12, L""))
                                   .Add(ButtonItem(kTested, BS_PUSHBUTTON, 10, 10, 60, 16, L"")),
                               {kFocus, kTested});
    ASSERT_NE(dialog, nullptr);
    // Without this check the test would prove little: the classic look also appears when no style
    // loads, and then m_skinned would have no part in it.
    ASSERT_NE(Button(kTested).GetStyleRenderer(kButtonKindPush), nullptr) << "the style is there";
    // Set on the objects directly, which does not repaint; the helper below invalidates both
    // buttons before it reads them.
    Button(kTested).m_skinned = false;
    Button(kFocus).m_skinned = false;
    ExpectClassicPushAndCheckedBox("unskinned");
}

// Whether the pixel (x, y) lies in `region`.
bool Contains(const CRgn& region, int x, int y)
{
    // Asks by intersection: a region of one pixel is combined with `region`, and an empty result
    // means the pixel is outside. Right and bottom edges do not belong to a region, so x + 1 and y
    // + 1 make it exactly one pixel.
    CRgn point;
    point.CreateRectRgn(x, y, x + 1, y + 1);
    CRgn common;
    // CombineRgn writes into a region that must already exist, so an empty one is created to
    // receive the result.
    common.CreateRectRgn(0, 0, 0, 0);
    return common.CombineRgn(&region, &point, RGN_AND) != NULLREGION;
}

TEST_F(ButtonPixels, AGroupBoxLetsTheMouseThroughAndLeavesTheControlsInsideAlone)
{
    const HWND dialog = Dialog(Template()
                                   .Add(ButtonItem(kTested, BS_GROUPBOX, 4, 4, 140, 70, L"Group"))
                                   .Add(ButtonItem(kInside, BS_PUSHBUTTON, 20, 24, 60, 16, L"Inside")),
                               {kTested, kInside});
    ASSERT_NE(dialog, nullptr);
    CButtonEx& group = Button(kTested);
    const HWND groupWindow = group.GetSafeHwnd();
    // With HTTRANSPARENT, Windows offers the mouse to the windows of the same thread that lie
    // beneath, which is how the button inside the frame gets its clicks.
    EXPECT_EQ(SendMessageW(groupWindow, WM_NCHITTEST, 0, 0), HTTRANSPARENT);

    const HWND inside = Button(kInside).GetSafeHwnd();
    UpdateWindow(dialog);
    const auto before = Shown(inside);
    // Repaints the group box alone, background included. The inner button is not asked to paint,
    // so any change in its pixels between the two pictures was made by the group box.
    InvalidateRect(groupWindow, nullptr, TRUE);
    UpdateWindow(groupWindow);
    const auto after = Shown(inside);
    RECT client{};
    GetClientRect(inside, &client);
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            ASSERT_EQ(after->surface.At(x, y), before->surface.At(x, y)) << x << "," << y;

    // The frame of the light look's style (key 10, grey 204) runs down the left edge; the owner
    // erases the frame and the caption only.
    GetClientRect(groupWindow, &client);
    const auto shown = Shown(groupWindow);
    mfctest::SaveWhenAsked(*shown, "groupbox.png");
    EXPECT_EQ(shown->surface.At(0, client.bottom / 2), RGB(204, 204, 204));
    CRgn erase;
    group.GetEraseRegion(erase);
    // Four probes of the region: the middle must be left out, while the left edge, the bottom row
    // and a point near the top left, where the caption stands, must be in it.
    EXPECT_FALSE(Contains(erase, client.right / 2, client.bottom / 2));
    EXPECT_TRUE(Contains(erase, 0, client.bottom / 2));
    EXPECT_TRUE(Contains(erase, client.right / 2, client.bottom - 1));
    EXPECT_TRUE(Contains(erase, 12, 2)) << "the caption";
}

// Painted pixels outside the erase region would stay on the screen when the caption changes, since
// the owner erases only that region. Every alignment moves the caption, and an empty one leaves
// the frame alone, so each gets its own row.
TEST_F(ButtonPixels, AGroupBoxErasesEveryPixelItPaints)
{
    const struct {
        DWORD alignment;
        const wchar_t* text;
        const char* shot;
    } cases[] = {
        {0, L"Left", "groupbox-erase-left.png"},
        {BS_CENTER, L"Centred", "groupbox-erase-centred.png"},
        {BS_RIGHT, L"Right", "groupbox-erase-right.png"},
        {0, L"", "groupbox-erase-no-caption.png"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.shot);
        const HWND dialog = Dialog(WithFocusElsewhere(BS_GROUPBOX | row.alignment, 120, 60, row.text), {kTested});
        ASSERT_NE(dialog, nullptr);
        CButtonEx& group = Button(kTested);
        const HWND window = group.GetSafeHwnd();
        RECT client{};
        GetClientRect(window, &client);
        // What stays magenta the group box did not paint.
        const HDC dc = GetDC(window);
        // Written straight to the window, past its painting, so the whole client area starts in a
        // colour that marks it as untouched.
        mfctest::FillSolid(dc, client, mfctest::kMagenta);
        ReleaseDC(window, dc);
        // RDW_ERASE is left out on purpose: erasing the background would cover the magenta, and
        // pixels the group box never painted would look painted.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const auto shown = Shown(window);
        mfctest::SaveWhenAsked(*shown, row.shot);
        CRgn erase;
        group.GetEraseRegion(erase);
        int painted = 0;
        int outside = 0;
        for (int y = 0; y < client.bottom; ++y) {
            for (int x = 0; x < client.right; ++x) {
                if (shown->surface.At(x, y) == mfctest::kMagenta)
                    continue;
                ++painted;
                if (!Contains(erase, x, y) && outside++ < 4)
                    ADD_FAILURE() << "painted at (" << x << ", " << y << "), outside the erase region";
            }
        }
        // If the group box drew nothing, the loop would find nothing outside the region and pass,
        // so some painted pixel is required.
        EXPECT_GT(painted, 0);
        EXPECT_EQ(outside, 0);
        // The other half of the rule: a region that covered the whole client area would also
        // contain every painted pixel, but it would wipe the controls inside the box.
        EXPECT_FALSE(Contains(erase, client.right / 2, client.bottom / 2)) << "the inside is left alone";
        DestroyWindow(dialog);
        Pump();
    }
}

TEST_F(ButtonPixels, ANewGroupBoxCaptionLeavesNothingOfTheOldOne)
{
    // Shorter captions are tried in each alignment because the leftovers lie in different places:
    // at the right of a left caption, at both sides of a centred one and at the left of a right
    // one.
    const struct {
        const char* what;
        DWORD alignment;
        const wchar_t* before;
        const wchar_t* after;
    } cases[] = {
        {"shorter, left", 0, L"A much longer caption", L"Hi"},
        {"shorter, centred", BS_CENTER, L"A much longer caption", L"Hi"},
        {"shorter, right", BS_RIGHT, L"A much longer caption", L"Hi"},
        {"none", 0, L"Caption", L""},
        {"longer", 0, L"Hi", L"A much longer caption"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // Drawn fresh with the new caption, the box shows what the changed one must show.
        HWND dialog = Dialog(WithFocusElsewhere(BS_GROUPBOX | row.alignment, 140, 60, row.after), {kTested});
        ASSERT_NE(dialog, nullptr);
        // Taken from a dialog of the same size and alignment that never had another caption, so
        // the two pictures should agree in every pixel, frame included.
        const std::vector<COLORREF> expected = uitest::ClientPixels(dialog, Button(kTested).GetSafeHwnd());
        DestroyWindow(dialog);
        Pump();
        m_buttons.clear();

        dialog = Dialog(WithFocusElsewhere(BS_GROUPBOX | row.alignment, 140, 60, row.before), {kTested});
        ASSERT_NE(dialog, nullptr);
        const HWND group = Button(kTested).GetSafeHwnd();
        // The test does not invalidate anything itself. The new text alone has to make the button
        // erase and repaint all that the old caption covered.
        SetWindowTextW(group, row.after);
        UpdateWindow(group);
        Pump();
        const std::vector<COLORREF> shown = uitest::ClientPixels(dialog, group);
        if (row.alignment == BS_RIGHT)
            mfctest::SaveWhenAsked(*Shown(group), "groupbox-shorter-caption.png");
        // The loop reads both lists by one index, so different lengths must end the test before
        // it.
        ASSERT_EQ(shown.size(), expected.size());
        RECT client{};
        GetClientRect(group, &client);
        int wrong = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // The index is turned back into a place for the message: in a client area 210 wide,
            // entry 425 is 425 % 210 = 5 across and 425 / 210 = 2 down.
            if (shown[i] != expected[i] && wrong++ < 4)
                ADD_FAILURE() << "at (" << static_cast<LONG>(i) % client.right << ", "
                              << static_cast<LONG>(i) / client.right << "): shows " << std::hex << shown[i]
                              << ", drawn fresh " << expected[i];
        }
        EXPECT_EQ(wrong, 0);
        DestroyWindow(dialog);
        Pump();
        m_buttons.clear();
    }
}

// An icon of `side` pixels of one colour (0xAARRGGBB, transparent unless given) with its hot
// spot in the middle, which the button takes over.
HICON SquareIcon(int side, std::uint32_t argb = 0)
{
    // The negative height puts the top row first. At 32 bits a row needs no padding, so the pixels
    // form one run of side * side values that a single loop can fill.
    const BITMAPINFO info = platform::DibInfo(side, -side, 32);
    void* bits = nullptr;
    const HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int i = 0; i < side * side; ++i)
        pixels[i] = argb;
    const HBITMAP mask = CreateBitmap(side, side, 1, 1, nullptr);
    ICONINFO icon{TRUE, static_cast<DWORD>(side / 2), static_cast<DWORD>(side / 2), mask, colour};
    const HICON made = CreateIconIndirect(&icon);
    // CreateIconIndirect copies both bitmaps, so they are deleted here; the icon returned is the
    // caller's to pass on.
    DeleteObject(colour);
    DeleteObject(mask);
    return made;
}

using uitest::InterfaceScale;

TEST_F(ButtonExTest, TheAutomaticIconSizeGrowsByWholeScaleSteps)
{
    // Only whole steps of the scale count: 1.5 still gives 1 * 16 = 16 pixels, and 2.0 gives 2 *
    // 16 = 32.
    const struct {
        double scale;
        int size;
    } cases[] = {{1.0, 16}, {1.5, 16}, {2.0, 32}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.scale);
        const InterfaceScale scale(row.scale);
        const HWND dialog = Dialog(WithFocusElsewhere(BS_PUSHBUTTON, 90, 50, L"Icon"), {kTested});
        ASSERT_NE(dialog, nullptr);
        CButtonEx& button = Button(kTested);
        ASSERT_TRUE(button.SetIcon(SquareIcon(16), true));
        // A size of -1 asks for the automatic size. The icon is set first because a button that
        // shows none refuses a size, as the last check of this test expects.
        ASSERT_TRUE(button.SetIconSize(-1, false));
        UpdateWindow(button.GetSafeHwnd());
        EXPECT_EQ(button.GetIconDrawSize(), row.size);
        DestroyWindow(dialog);
        Pump();
    }
    CButtonEx windowless;
    EXPECT_FALSE(windowless.SetIcon(nullptr, true));
    EXPECT_FALSE(windowless.SetIconSize(24, false)) << "no icon is shown";
}

// Looks at the renderers the button keeps: a planted one is used while the look stays.
class RendererSpy : public CButtonEx {
public:
    // Writes the pointer in which the button keeps its push renderer. It takes no ownership, so
    // the planted object has to live for as long as the button may use it.
    void Plant(CSkinnedControlRenderer* renderer) { m_pushButtonRenderer = renderer; }
};

TEST_F(ButtonExTest, ALookChangeDropsTheKeptRenderers)
{
    // The list of buttons is empty because the spy itself subclasses kTested below, in place of a
    // button from the fixture.
    const HWND dialog = Dialog(WithFocusElsewhere(BS_PUSHBUTTON, 60, 16, L"Spy"), {});
    ASSERT_NE(dialog, nullptr);
    RendererSpy spy;
    ASSERT_TRUE(spy.SubclassDlgItem(kTested, CWnd::FromHandle(dialog)));
    CSkinnedControlRenderer* shipped = spy.GetStyleRenderer(kButtonKindPush);
    ASSERT_NE(shipped, nullptr);
    // A separate object, so its address cannot be that of the shipped renderer. The test can then
    // tell by the pointer alone whether the button kept what it had or looked it up again.
    CSkinnedControlRenderer planted;
    ASSERT_TRUE(planted.Load(L"BUTTON_METRO_BLUE", false));

    spy.Plant(&planted);
    EXPECT_EQ(spy.GetStyleRenderer(kButtonKindPush), &planted) << "kept while nothing changes";
    // Sent to the button directly, so only this one window hears of a theme change; the lookup
    // after it must return the very renderer found at the start.
    SendMessageW(spy.GetSafeHwnd(), WM_THEMECHANGED, 0, 0);
    EXPECT_EQ(spy.GetStyleRenderer(kButtonKindPush), shipped) << "dropped by the theme change";

    spy.Plant(&planted);
    {
        const uitest::OwnLookScope otherLook;
        EXPECT_NE(spy.GetStyleRenderer(kButtonKindPush), &planted) << "dropped by the new visual-manager class";
    }
    // The last lookup was made under the other look, and the scope's end has just brought the
    // first one back. The planted renderer therefore belongs to a look that is gone, and the next
    // lookup must notice without any message being sent.
    spy.Plant(&planted);
    EXPECT_NE(spy.GetStyleRenderer(kButtonKindPush), &planted) << "dropped when the class changes back";
    // Ends the window while the spy and the planted renderer still exist; both are locals that go
    // at the end of the test.
    spy.DestroyWindow();
}

TEST_F(ButtonPixels, AnAmpersandMarksTheAccessKeyInsteadOfBeingDrawn)
{
    // The ink of "&Yes" spans what the ink of "Yes" spans (the access key's underline stays
    // under the Y); a drawn ampersand would add its own width before it.
    for (const DWORD type : {static_cast<DWORD>(BS_PUSHBUTTON), static_cast<DWORD>(BS_AUTOCHECKBOX)}) {
        SCOPED_TRACE(type);
        const HWND dialog = Dialog(Template()
                                       .Add(ButtonItem(210, type, 10, 10, 60, 14, L"&Yes"))
                                       .Add(ButtonItem(211, type, 80, 10, 60, 14, L"Yes")),
                                   {210, 211});
        ASSERT_NE(dialog, nullptr);
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        int inkWidth[2] = {};
        for (int index = 0; index < 2; ++index) {
            const HWND button = Button(static_cast<WORD>(210 + index)).GetSafeHwnd();
            const auto shown = Shown(button);
            RECT area{};
            GetClientRect(button, &area);
            // Starting values that the first dark pixel replaces on both sides. Ink from column 20
            // to 41 gives 41 - 20 + 1 = 22. With no ink in an area 90 wide the result is -1 - 90 +
            // 1 = -90, which the checks below reject.
            int left = area.right;
            int right = -1;
            // Only the text's ink: the check box's box stands at the left and is skipped.
            const int from = type == BS_AUTOCHECKBOX ? area.bottom + 2 : 3;
            for (int y = 3; y < area.bottom - 3; ++y)
                for (int x = from; x < area.right - 3; ++x) {
                    const COLORREF pixel = shown->surface.At(x, y);
                    // Only dark pixels count as ink: a grey of 60 adds up to 180 and counts, a
                    // grey of 70 adds up to 210 and does not. This leaves out the pale rims of
                    // smoothed letters.
                    if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 200) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            inkWidth[index] = right - left + 1;
        }
        // Makes sure text was found at all; two captions that both failed to appear would have
        // equal widths.
        EXPECT_GT(inkWidth[1], 5);
        // Two pixels of play allow for the underline reaching slightly past the Y, and are far
        // less than an ampersand would add.
        EXPECT_LE(std::abs(inkWidth[0] - inkWidth[1]), 2);
        DestroyWindow(dialog);
        Pump();
    }
}
}

namespace buttondrawing {

// Puts all kinds side by side in one dialog, mainly for a picture of the whole; the checks after
// it only make sure that text appears.
TEST_F(ButtonPixels, ADialogOfEveryKindShowsItsTextsAndGlyphs)
{
    const HWND dialog = Dialog(Template()
                                   .Add(ButtonItem(200, BS_GROUPBOX, 4, 2, 150, 70, L"Group"))
                                   .Add(ButtonItem(201, BS_AUTOCHECKBOX, 10, 14, 60, 10, L"Checked"))
                                   .Add(ButtonItem(202, BS_AUTO3STATE, 10, 26, 60, 10, L"Mixed"))
                                   .Add(ButtonItem(203, BS_AUTORADIOBUTTON | WS_GROUP, 80, 14, 60, 10, L"Radio"))
                                   .Add(ButtonItem(204, BS_AUTORADIOBUTTON, 80, 26, 60, 10, L"Other"))
                                   .Add(ButtonItem(205, BS_SPLITBUTTON | WS_GROUP, 10, 42, 60, 14, L"Split"))
                                   .Add(ButtonItem(206, BS_PUSHBUTTON | WS_DISABLED, 80, 42, 60, 14, L"Disabled"))
                                   .Add(ButtonItem(IDOK, BS_DEFPUSHBUTTON, 40, 78, 50, 14, L"OK"))
                                   .Add(ButtonItem(IDCANCEL, BS_PUSHBUTTON, 96, 78, 50, 14, L"Cancel")),
                               {200, 201, 202, 203, 204, 205, 206, IDOK, IDCANCEL});
    ASSERT_NE(dialog, nullptr);
    // Sent as messages, not clicks, so the focus and the other controls stay as the dialog set
    // them up.
    SendMessageW(Button(201).GetSafeHwnd(), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(Button(202).GetSafeHwnd(), BM_SETCHECK, BST_INDETERMINATE, 0);
    SendMessageW(Button(203).GetSafeHwnd(), BM_SETCHECK, BST_CHECKED, 0);
    // Repaints the dialog with its children and waits for it, so the picture shows the check
    // values just set.
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT client{};
    GetClientRect(dialog, &client);
    mfctest::SurfaceDC whole(client.right, client.bottom);
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            ::SetPixel(whole.surface.Dc(), x, y, uitest::ClientPixel(m_dialog, dialog, POINT{x, y}));
    mfctest::SaveWhenAsked(whole, "button-dialog.png");

    // Each caption leaves dark text pixels on the light surface of its button.
    for (const WORD id : {201, 202, 203, 205, IDOK, IDCANCEL}) {
        SCOPED_TRACE(id);
        const auto shown = Shown(Button(id).GetSafeHwnd());
        RECT area{};
        GetClientRect(Button(id).GetSafeHwnd(), &area);
        int dark = 0;
        for (int y = 0; y < area.bottom; ++y)
            for (int x = 0; x < area.right; ++x) {
                const COLORREF pixel = shown->surface.At(x, y);
                // The sum is compared first and the outcome adds one or nothing: (50, 50, 50) is
                // 150 and counts as dark, (80, 80, 80) is 240 and does not.
                dark += GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 200 ? 1 : 0;
            }
        EXPECT_GT(dark, 10);
    }
}

}

namespace buttondrawing {

// The shared command images hold one opaque red image for command 5000 while this lives.
class RedCommandImage {
public:
    // The image test also asks for the number after this one as a command without an image, so
    // that number must stay free.
    static constexpr UINT kCommand = 5000;
    RedCommandImage()
    {
        CMFCToolBarImages* images = CMFCToolBar::GetImages();
        // The new bitmap takes the size of the shared images, so it holds exactly one of them.
        const CSize size = images->GetImageSize();
        const BITMAPINFO info = platform::DibInfo(size.cx, -size.cy, 32);
        void* bits = nullptr;
        const HBITMAP red = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        auto* pixels = static_cast<std::uint32_t*>(bits);
        for (int i = 0; i < size.cx * size.cy; ++i)
            pixels[i] = 0xFFFF0000u;
        // Read before the bitmap is added, since images are numbered from zero: with three already
        // there, the new one gets index 3.
        const int index = images->GetCount();
        images->AddBitmap(red, TRUE);
        DeleteObject(red);
        CMFCToolBar::SetCmdImage(kCommand, index);
    }
    // Resets all the shared images, not just the red one, so a test must not count on others it
    // added before this object goes.
    ~RedCommandImage() { CMFCToolBar::ResetAllImages(); }
    // A copy would reset the shared images at its own end, while the first object still relied on
    // them.
    RedCommandImage(const RedCommandImage&) = delete;
    RedCommandImage& operator=(const RedCommandImage&) = delete;
};

// A pack of one bitmap (stored as a PNG, as the packs store bitmaps), `width` x `height` opaque
// pixels of one colour, under `id`.
std::vector<platform::PackResource> OneColourBitmap(WORD id, int width, int height, COLORREF colour)
{
    // A COLORREF keeps red in its lowest byte, while the PNG is built from values with blue there,
    // so the channels are placed one by one. RGB(255, 0, 0), which is 0x000000FF, becomes
    // 0xFFFF0000.
    const std::uint32_t argb = 0xFF000000u | static_cast<std::uint32_t>(GetRValue(colour)) << 16 |
                               static_cast<std::uint32_t>(GetGValue(colour)) << 8 | GetBValue(colour);
    const std::string png =
        pngtest::RgbaPng(width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), argb));
    // Type 2 is RT_BITMAP, the type under which Windows looks for bitmap resources.
    return {{platform::ResourceKey::Number(2), platform::ResourceKey::Number(id),
             styletest::Bytes(png.begin(), png.end())}};
}

TEST_F(ButtonPixels, ImagesShowInColourAndGreyWhenDisabled)
{
    const RedCommandImage command;
    constexpr WORD kBitmap = 300;
    const CSize bitmapSize(20, 16);
    // Both this pack and the command image stand outside the loop, so each source finds them and
    // must be refused only the numbers one higher.
    const styletest::CurrentModule pack(OneColourBitmap(kBitmap, bitmapSize.cx, bitmapSize.cy, RGB(255, 0, 0)));
    enum class Source { Command, Bitmap, Icon };
    const struct {
        const char* name;
        Source source;
    } sources[] = {{"command", Source::Command}, {"bitmap", Source::Bitmap}, {"icon", Source::Icon}};
    for (const auto& source : sources) {
        SCOPED_TRACE(source.name);
        const HWND dialog = Dialog(WithFocusElsewhere(BS_PUSHBUTTON, 90, 40, L"Image"), {kTested});
        ASSERT_NE(dialog, nullptr);
        CButtonEx& button = Button(kTested);
        // Both refusals come before any image is set, which lets the next check show that a failed
        // call leaves no resource number behind.
        EXPECT_FALSE(button.SetImageFromCommand(RedCommandImage::kCommand + 1)) << "a command without image";
        EXPECT_FALSE(button.LoadImages(kBitmap + 1)) << "a bitmap the pack does not have";
        EXPECT_EQ(button.GetImagesResourceId(), 0u);
        CSize size = bitmapSize;
        // The strips keep a grey copy at half luminance; an icon is greyed as it is drawn.
        BYTE grey = CMFCToolBarImages::GrayOf(RGB(255, 0, 0), 50);
        switch (source.source) {
        case Source::Command:
            // The command's image takes the place of a strip, and with it its number.
            ASSERT_TRUE(button.LoadImages(kBitmap));
            ASSERT_TRUE(button.SetImageFromCommand(RedCommandImage::kCommand));
            size = CMFCToolBar::GetImages()->GetImageSize();
            break;
        case Source::Bitmap:
            ASSERT_TRUE(button.LoadImages(kBitmap));
            break;
        case Source::Icon:
            ASSERT_TRUE(button.SetIcon(SquareIcon(16, 0xFFFF0000u), true));
            size = CSize(16, 16);
            grey = CDrawingManager::Luminance(RGB(255, 0, 0));
            break;
        }
        EXPECT_EQ(button.GetImagesResourceId(), source.source == Source::Bitmap ? kBitmap : 0u);
        const struct {
            bool enabled;
            COLORREF colour;
        } cases[] = {{true, RGB(255, 0, 0)}, {false, RGB(grey, grey, grey)}};
        // The enabled look comes first, on a button that already is enabled; disabling it then has
        // to turn the same image grey without it being set again.
        for (const auto& row : cases) {
            SCOPED_TRACE(row.enabled);
            EnableWindow(button.GetSafeHwnd(), row.enabled ? TRUE : FALSE);
            UpdateWindow(button.GetSafeHwnd());
            const auto shown = Shown(button.GetSafeHwnd());
            const std::string shot =
                std::string("image-") + source.name + (row.enabled ? "-enabled.png" : "-disabled.png");
            mfctest::SaveWhenAsked(*shown, shot.c_str());
            RECT client{};
            GetClientRect(button.GetSafeHwnd(), &client);
            int found = 0;
            int red = 0;
            for (int y = 0; y < client.bottom; ++y)
                for (int x = 0; x < client.right; ++x) {
                    // The colours must match exactly, so an image that was stretched with
                    // smoothing or blended with the button's face would fall short of the count.
                    found += shown->surface.At(x, y) == row.colour ? 1 : 0;
                    red += shown->surface.At(x, y) == RGB(255, 0, 0) ? 1 : 0;
                }
            // The grey may also be a pixel of the disabled caption; red is the image's alone.
            EXPECT_GE(found, size.cx * size.cy) << "the whole image";
            // For the 20 x 16 bitmap, 320 red pixels are expected while enabled, no more and no
            // fewer. Disabled, not one may stay red, so a grey image drawn over only part of the
            // coloured one is caught.
            EXPECT_EQ(red, row.enabled ? size.cx * size.cy : 0);
        }
        DestroyWindow(dialog);
        Pump();
    }
}

}
