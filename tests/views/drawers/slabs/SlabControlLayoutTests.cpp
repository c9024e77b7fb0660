// Where the slab control puts its buttons and texts in each column and row of the corner texts,
// what its cached bitmap is keyed by, how it paints the hot button, and what it tells in JSON.
#include "tests/views/drawers/slabs/SlabControlScene.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "views/drawers/DrawerMetrics.h"
#include "views/image/CImageView.h"
#include "views/neighbours/Measurements.h"

#include <optional>
#include <string>

namespace slabcontroltest {
namespace {

using SlabsDrawer = SlabControlScene;

// Button rectangles come relative to the control, so they are shifted by the control's own left
// and top to get view client coordinates. A relative {5, 3, 15, 13} in a control at left 100, top
// 200 becomes {105, 203, 115, 213}. The width and height stay as they were.
RECT Moved(const RECT& relative, const RECT& origin)
{
    CRect moved(relative);
    moved.OffsetRect(origin.left, origin.top);
    return moved;
}

TEST_F(SlabsDrawer, TheButtonSizeFollowsTheMeasureOfWM)
{
    struct Case {
        const char* name;
        int width;
        int height;
        int size;
        int stroke;
    };
    // The sizes follow from three quarters of the larger of the height and half the width, with a
    // stroke of S / 18 + 1. For 60 x 10 that is 30 * 3 / 4 = 22 and 22 / 18 + 1 = 2; S and the
    // stroke must differ in parity, so 22 grows to 23. For 4 x 4 the result of 3 is raised to the
    // minimum of 10.
    const Case cases[] = {
        {"14 high, 26 wide: S stays even for an odd stroke", 26, 14, 10, 1},
        {"40 high: S 30 with a stroke of 2 becomes odd", 40, 40, 31, 2},
        {"the width counts by half: 22 with a stroke of 2 becomes 23", 60, 10, 23, 2},
        {"a tiny font gives the smallest button", 4, 4, 10, 1},
        {"a stroke of 3 makes S even", 20, 48, 36, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int size = 0;
        int stroke = 0;
        views::CSlabsDrawer::ButtonMetricsFor(c.width, c.height, size, stroke);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(stroke, c.stroke);
    }
}

TEST_F(SlabsDrawer, TheButtonsAreMeasuredInTheDrawersFontAndAgainAfterItChanges)
{
    // The host's text font measures "WM" 71 x 46 at a height of -40: S = 46 * 3 / 4 = 34, T =
    // 34 / 18 + 1 = 2, and the even stroke makes S odd, 35. At -12 it measures 21 x 14: S =
    // 14 * 3 / 4 = 10 and T = 1, which needs no change.
    struct Case {
        int height;
        SIZE wm;
        int size;
        int stroke;
    };
    const Case cases[] = {{-40, {71, 46}, 35, 2}, {-12, {21, 14}, 10, 1}};
    CClientDC dc(a.view);
    LOGFONTW font = views::GetTextFontForView(a.view);
    // Both heights go through the same control, so the second pass fails if the sizes measured for
    // the first font are kept after SetFont.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        font.lfHeight = c.height;
        control->SetFont(font);
        RECT wm{0, 0, 0, 0};
        const HGDIOBJ previous = dc.SelectObject(control->GetFont(0));
        dc.DrawText(L"WM", &wm, DT_CALCRECT | DT_NOPREFIX);
        // The old font goes back before the control gets this context, so GetButtonMetrics cannot
        // succeed just because the test left the right font selected.
        dc.SelectObject(previous);
        // The expected sizes hold for exactly this text extent. With another extent the test stops
        // here, rather than blaming the button arithmetic.
        ASSERT_EQ(wm.right - wm.left, c.wm.cx) << "the host's text font measures otherwise";
        ASSERT_EQ(wm.bottom - wm.top, c.wm.cy) << "the host's text font measures otherwise";
        int size = 0;
        int stroke = 0;
        control->GetButtonMetrics(&dc, size, stroke);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(stroke, c.stroke);
    }
}

TEST_F(SlabsDrawer, TheLeftColumnEndsWithTheButtonsAndTheRightOneStartsWithThem)
{
    // A slab that is on is needed for the second line and its drop-down; with the slab off the
    // drop-down assertions below would fail.
    a.segment->SetSlab(1, 2.0, false);
    for (const int column : {0, 2}) {
        SCOPED_TRACE(column);
        control->SetCell(column, 0);
        Paint(*a.view);
        const CRect drawer(control->GetDrawerRect());
        const CRect minus(control->GetMinusRect());
        const CRect plus(control->GetPlusRect());
        const CRect dropDown(control->GetDropDownRect());
        ASSERT_FALSE(minus.IsRectEmpty());
        ASSERT_FALSE(plus.IsRectEmpty());
        ASSERT_FALSE(dropDown.IsRectEmpty());
        // Minus before plus on both sides, on the upper line; the drop-down on the lower one.
        EXPECT_LT(minus.right, plus.left);
        EXPECT_EQ(minus.top, plus.top);
        // The upper line gets the odd pixel: a height of 41 gives 41 - 41 / 2 = 21 as the limit
        // for the buttons' bottom. The drop-down may start one pixel above that, at 20.
        EXPECT_LE(plus.bottom, drawer.Height() - drawer.Height() / 2);
        EXPECT_GE(dropDown.top, drawer.Height() - drawer.Height() / 2 - 1);
        int size = 0;
        int stroke = 0;
        control->GetButtonMetrics(nullptr, size, stroke);
        // An eighth of the font height, which is negative for a character height, hence the abs. A
        // height of -40 gives 5; one of -6 gives 0, which is raised to 1.
        const int margin = std::max(1, std::abs(control->GetTextFontHeight()) / 8);
        if (column == 0) {
            EXPECT_LE(plus.right, drawer.Width() - 2 * stroke + 1);
            EXPECT_GT(plus.left, drawer.Width() / 2);
        } else {
            EXPECT_LT(plus.right, drawer.Width() / 2);
            EXPECT_GE(minus.left, stroke);
            // The drop-down closes the mode line at its right end.
            EXPECT_EQ(dropDown.right, drawer.Width() - margin);
        }
        // The thickness text lies on the far side of the buttons: white text pixels only there.
        int leftOfButtons = 0;
        int rightOfButtons = 0;
        // The scan runs along the middle of the buttons, in view coordinates because PixelAt
        // expects them; the button rectangles therefore get the drawer's left and top added.
        const int middle = drawer.top + (minus.top + minus.bottom) / 2;
        for (int x = drawer.left; x < drawer.right; ++x) {
            if (PixelAt(POINT{x, middle}) != 0xFFFFFF)
                continue;
            // White pixels from the left edge of minus up to the right edge of plus count for
            // neither side, so the button signs cannot pass for text.
            if (x < drawer.left + minus.left)
                ++leftOfButtons;
            else if (x >= drawer.left + plus.right)
                ++rightOfButtons;
        }
        EXPECT_GT(column == 0 ? leftOfButtons : rightOfButtons, 0);
        EXPECT_EQ(column == 0 ? rightOfButtons : leftOfButtons, 0);
        SaveWhenAsked(column == 0 ? "slab-control-left.png" : "slab-control-right.png");
    }
}

TEST_F(SlabsDrawer, TheCentreColumnShowsTheTextsWithoutButtonsPaintAfterPaint)
{
    a.segment->SetSlab(1, 2.0, false);
    control->SetCell(1, 0);
    Paint(*a.view);
    // The first paint's rectangle is the reference for the ten that follow, so a control that
    // grows, shrinks or wanders from paint to paint is noticed.
    const RECT first = control->GetDrawerRect();
    for (int paint = 0; paint < 10; ++paint) {
        SCOPED_TRACE(paint);
        Paint(*a.view);
        // IsRectNull asks for four zeros, which is stricter than IsRectEmpty: an empty rectangle
        // that kept an old position would fail.
        EXPECT_TRUE(CRect(control->GetMinusRect()).IsRectNull());
        EXPECT_TRUE(CRect(control->GetPlusRect()).IsRectNull());
        EXPECT_TRUE(CRect(control->GetDropDownRect()).IsRectNull());
        EXPECT_FALSE(control->IsMinusEnabled());
        EXPECT_FALSE(control->IsPlusEnabled());
        EXPECT_FALSE(control->IsDropDownShown());
        EXPECT_TRUE(CRect(control->GetDrawerRect()).EqualRect(first));
    }
    // The texts as the left column shows them without buttons.
    EXPECT_EQ(control->GetCacheKey(), L"0 Slab: 2.0 mm\nMIP");
    // A click there is no click of the control's.
    const POINT inside{(first.left + first.right) / 2, (first.top + first.bottom) / 2};
    EXPECT_EQ(control->OnLButtonDown(MK_LBUTTON, inside), 0u);
    EXPECT_DOUBLE_EQ(Thickness(), 2.0);
}

TEST_F(SlabsDrawer, TheKeyNamesTheButtonsShownAndTheOrderOfTheLines)
{
    struct Case {
        const char* name;
        int column;
        int row;
        bool slab;
        std::wstring key;
    };
    // In the key "-+" stands after the thickness in the left column and before it in the right
    // one, and "v" marks the drop-down. Row 2 puts the mode line first; rows 0 and 1 put it last.
    const Case cases[] = {
        {"left, off", 0, 0, false, L"Slab: off -+"},
        {"right, off", 2, 0, false, L"-+ Slab: off"},
        {"top left with a mode", 0, 0, true, L"Slab: 2.0 mm -+\nMIP v"},
        {"bottom right with a mode", 2, 2, true, L"MIP v\n-+ Slab: 2.0 mm"},
        {"the middle row stacks as the top one", 0, 1, true, L"Slab: 2.0 mm -+\nMIP v"},
        {"the middle row of the right column", 2, 1, true, L"-+ Slab: 2.0 mm\nMIP v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Mode 0 with a thickness of -1.0 is how the segment says that its slab is off.
        a.segment->SetSlab(c.slab ? 1 : 0, c.slab ? 2.0 : -1.0, false);
        control->SetCell(c.column, c.row);
        // The key is compared before the paint, so it has to follow the segment and the cell at
        // once and not the last picture drawn.
        EXPECT_EQ(control->GetCacheKey(), c.key);
        Paint(*a.view);
        EXPECT_EQ(control->IsDropDownShown(), c.slab);
    }
}

TEST_F(SlabsDrawer, DuringCineOnlyTheTextsShow)
{
    // The optional lets the test stop the cine midway with reset(), while a failed assertion
    // before that still stops it through the destructor.
    std::optional<CinePlaying> cine(std::in_place, *a.view);
    ASSERT_TRUE(a.view->IsCinePlaying());
    a.segment->SetSlab(1, 2.0, false);
    struct Case {
        int column;
        int row;
        std::wstring key;
    };
    const Case cases[] = {
        {0, 0, L"0 Slab: 2.0 mm\nMIP"},
        {2, 0, L"Slab: 2.0 mm 2\nMIP"},
        {2, 2, L"MIP\nSlab: 2.0 mm 2"},
    };
    for (const Case& c : cases) {
        // Column and row are packed into one number for the trace: column 2, row 0 reads 20.
        SCOPED_TRACE(c.column * 10 + c.row);
        control->SetCell(c.column, c.row);
        EXPECT_EQ(control->GetCacheKey(), c.key);
        // The corner texts as the cine's frames show them.
        CClientDC dc(a.view);
        drawertest::ContainerOf(*a.view)->Draw(&dc);
        EXPECT_TRUE(CRect(control->GetMinusRect()).IsRectEmpty());
        EXPECT_TRUE(CRect(control->GetPlusRect()).IsRectEmpty());
        EXPECT_FALSE(control->IsDropDownShown());
        EXPECT_FALSE(control->IsPlusEnabled());
        EXPECT_FALSE(control->IsHot());
    }
    // Destroying the scope object stops the cine. The slab is not set again, so the buttons that
    // return to the key below come from the end of the cine alone.
    cine.reset();
    ASSERT_FALSE(a.view->IsCinePlaying());
    control->SetCell(0, 0);
    EXPECT_EQ(control->GetCacheKey(), L"Slab: 2.0 mm -+\nMIP v");
}

TEST_F(SlabsDrawer, TheHotButtonKeepsTheTextColourWhileTheOthersAreTinted)
{
    a.segment->SetSlab(1, 3.0, false);
    // The first paint lays out the buttons, so that there is a rectangle to aim the cursor at; the
    // paint after PutCursor shows the result.
    Paint(*a.view);
    PutCursor(CentreOf(control->GetPlusRect()));
    Paint(*a.view);
    ASSERT_EQ(control->GetHotElement(), '+');
    const RECT& origin = control->GetDrawerRect();
    const RECT plus = Moved(control->GetPlusRect(), origin);
    const RECT minus = Moved(control->GetMinusRect(), origin);
    // White text over a black shadow: a quarter of the way to black is 0xC0 in each channel.
    EXPECT_EQ(PixelAt(POINT{plus.left, plus.top}), 0xFFFFFFu);
    // The three channels are equal, so the blue-green-red order of a COLORREF does not matter
    // here: 255 less a quarter (63) is 192, or 0xC0.
    EXPECT_EQ(PixelAt(POINT{minus.left, minus.top}), 0xC0C0C0u);
    SaveWhenAsked("slab-control-plus-hot.png");

    // Outside the view no button lights up.
    PutCursor(POINT{-5, -5});
    Paint(*a.view);
    EXPECT_EQ(control->GetHotElement(), 0);
    EXPECT_EQ(PixelAt(POINT{plus.left, plus.top}), 0xC0C0C0u);
}

// A measurement that may be edited in the view.
class EditedMeasurement final : public views::MeasurementStandIn {
public:
    // The answer ignores which view asks; the test switches it through the field.
    bool IsEditingMeasurementIn(CBaseView&) override { return editing; }
    bool editing = false;
};

TEST_F(SlabsDrawer, AViewThatKeepsThePointForItselfLightsNoButtonUnderTheCursor)
{
    EditedMeasurement measurement;
    // The returned object is held until the test ends. Declared after the measurement, it is
    // destroyed before it, so keep this order.
    const auto kept = views::OverrideMeasurementServices(measurement);
    CGenericFrameWnd* frame = a.view->GetFrame();
    ASSERT_NE(frame, nullptr);
    const int mode = frame->GetViewMode();
    // This mode serves as the one with no operation under way: the second case runs in it, and
    // every pass returns to it and expects a hot button.
    ASSERT_EQ(mode % 2, 0);
    struct Case {
        const char* name;
        int viewMode;
        bool editing;
    };
    // The cases change one condition each, the frame's mode or the editing flag, so neither can
    // hide behind the other.
    const Case cases[] = {
        {"a tool's operation under way", frames::VM_ACTIVE_MOVE, false},
        {"a measurement edited in the view", mode, true},
    };
    a.segment->SetSlab(1, 3.0, false);
    Paint(*a.view);
    // The cursor is placed once and then left alone; what lights or dims the button from here on
    // is the state of the view.
    PutCursor(CentreOf(control->GetPlusRect()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame->SetFrameViewMode(c.viewMode);
        measurement.editing = c.editing;
        Paint(*a.view);
        EXPECT_EQ(control->GetHotElement(), 0);
        const RECT plus = Moved(control->GetPlusRect(), control->GetDrawerRect());
        EXPECT_EQ(PixelAt(POINT{plus.left, plus.top}), 0xC0C0C0u);
        // Once the view lets the point go the button under the cursor is hot.
        frame->SetFrameViewMode(mode);
        measurement.editing = false;
        Paint(*a.view);
        EXPECT_EQ(control->GetHotElement(), '+');
        EXPECT_EQ(PixelAt(POINT{plus.left, plus.top}), 0xFFFFFFu);
    }
}

TEST_F(SlabsDrawer, TheJsonGivesTheButtonsInViewCoordinates)
{
    a.segment->SetSlab(1, 2.0, false);
    // The bottom right cell moves the control away from the view's corner.
    control->SetCell(2, 2);
    Paint(*a.view);
    Json::Value json;
    ASSERT_TRUE(control->WriteJson(json));
    EXPECT_EQ(json["type"].asString(), "SlabsDrawer");
    EXPECT_EQ(json["thickness"].asString(), "Slab: 2.0 mm");
    EXPECT_EQ(json["mode"].asString(), "MIP");
    const RECT& origin = control->GetDrawerRect();
    // With an origin of 0, relative and view coordinates would be equal, and JSON that forgot the
    // shift would still pass.
    ASSERT_GT(origin.left, 0);
    ASSERT_GT(origin.top, 0);
    const struct {
        const char* name;
        RECT relative;
        bool enabled;
    } buttons[] = {
        {"minusButton", control->GetMinusRect(), true},
        {"plusButton", control->GetPlusRect(), true},
        {"dropDownButton", control->GetDropDownRect(), true},
    };
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.name);
        const Json::Value& shown = json[button.name];
        const RECT expected = Moved(button.relative, origin);
        EXPECT_EQ(shown["rect"]["left"].asInt(), expected.left);
        EXPECT_EQ(shown["rect"]["top"].asInt(), expected.top);
        EXPECT_EQ(shown["rect"]["right"].asInt(), expected.right);
        EXPECT_EQ(shown["rect"]["bottom"].asInt(), expected.bottom);
        EXPECT_EQ(shown["enabled"].asBool(), button.enabled);
    }
}

TEST_F(SlabsDrawer, AfterAStepWidensTheTextTheCursorStaysOnThePlusButton)
{
    // The slab is still off here, and the step replaces "off" with the longer "2.0 mm", which
    // shifts the buttons.
    const RECT plusBefore = Moved(control->GetPlusRect(), control->GetDrawerRect());
    Click(CentreOf(control->GetPlusRect()));
    ASSERT_DOUBLE_EQ(Thickness(), 2.0);
    const RECT plusAfter = Moved(control->GetPlusRect(), control->GetDrawerRect());
    // If the button had not moved, a cursor left where it was would pass the check below and prove
    // nothing.
    ASSERT_FALSE(CRect(plusAfter).EqualRect(plusBefore)) << "the step moved the button";
    // The position is asked from the system and not taken from the click, because the control may
    // have moved the cursor along with its button.
    const POINT cursor = CursorInView();
    EXPECT_TRUE(CRect(plusAfter).PtInRect(cursor)) << cursor.x << ", " << cursor.y;
    EXPECT_EQ(control->GetHotElement(), '+');
    // The next click there steps again.
    Click(cursor);
    // One more slice, 1 mm, on top of 2.0, reached without aiming at the button anew.
    EXPECT_DOUBLE_EQ(Thickness(), 3.0);
}

}
}
