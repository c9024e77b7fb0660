// The scale bar of an image view in the real viewer: CT_small's own study opened from the store
// folder, with the viewer's home set before the start to show the bar alone in the left-bottom
// cell of the "Image view" corner texts and to draw the corner texts in yellow, in a font of a
// height the test knows. The bar is read among the corner-text container's drawers through the
// automation channel and found on the screen. Its length and label are worked out here from the file's pixel spacing and the zoom the
// view names for its bitmap, by the bar's rules: whole centimetres measured along the view's
// width from its left edge; 50 mm when there are at least seven such ticks and the fifth
// centimetre lies left of the view's middle, else 10 mm; none for less than a centimetre. Its
// place in its rectangle comes from the font height: in the left column the first tick stands
// m + w + w/2 right of the rectangle's left edge and the base line w/2 + e + 2w above its bottom,
// with m = |h|/8, w = |h|/12 and e = 2w/3, each at least 1.
#include "platform/access/AutomationJson.h"
#include "settings/DynamicTextDefaults.h"
#include "settings/DynamicTextFonts.h"
#include "settings/DynamicTexts.h"
#include "settings/ViewKindNames.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/ViewerEndToEnd.h"
#include "tests/e2e/ViewerSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace e2e_scale_bar {

using qvtest::ScreenRect;
using qvtest::Screenshot;
using qvtest::Session;

// CT_small: 128 x 128 pixels of 0.661468 mm.
constexpr int kColumns = 128;
constexpr int kRows = 128;
constexpr double kColumnSpacing = 0.661468;
// The "Image view" cell the template is written to: the left column, the bottom row.
constexpr int kColumn = 0;
constexpr int kRow = 2;
// The corner texts' colour the home is given: one no grey of the CT image shows, so a pixel of it
// is the bar's. The bar's shadow is black.
constexpr COLORREF kBarColour = RGB(255, 255, 0);
constexpr COLORREF kShadow = RGB(0, 0, 0);
// The height of the corner texts' font the home is given, the viewer's own default. Below 24
// pixels the bar's lines are one pixel wide, as ReadBar reads them.
constexpr LONG kFontHeight = -11;

// Where the bar lies in its rectangle at a font height, in pixels, and the room the base line
// and the ticks' shadow add to the bar's length.
struct BarInset {
    // From the rectangle's left edge to the first tick.
    int left = 0;
    // From the rectangle's bottom up to the base line's row.
    int belowBase = 0;
    // The rectangle's width beyond the bar's length.
    int extra = 0;
};

BarInset InsetOf(LONG fontHeight)
{
    const int height = std::abs(static_cast<int>(fontHeight));
    const int padding = std::max(height / 8, 1);
    const int pen = std::max(height / 12, 1);
    const int shadow = std::max(2 * pen / 3, 1);
    return {padding + pen + pen / 2, pen / 2 + shadow + 2 * pen, 2 * pen + shadow};
}

// Screen pixels per image column of the view's last paint.
std::optional<double> ColumnZoom(Session& session, std::uint64_t view)
{
    const std::optional<Session::Zoom> zoom = session.ViewZoom(view, kColumns, kRows);
    return zoom ? std::optional<double>(zoom->x) : std::nullopt;
}

// The bar the rules give a view of `width` client pixels at `zoom` screen pixels per image column:
// its label and its ticks' x in the view's client pixels, from the left edge; no ticks and an
// empty label when the width shows less than a centimetre or the centimetres lie closer than
// 2 pixels.
struct ExpectedBar {
    std::string text;
    std::vector<int> ticks;
};

ExpectedBar BarOf(int width, double zoom)
{
    const double millimetres = width / zoom * kColumnSpacing;
    const double perCentimetre = width * 10.0 / millimetres;
    const int centimetres = static_cast<int>(std::round(millimetres) / 10);
    ExpectedBar bar;
    if (centimetres < 1 || perCentimetre < 2)
        return bar;
    std::vector<int> all;
    for (int i = 0; i <= centimetres; ++i)
        all.push_back(static_cast<int>(std::lround(i * perCentimetre)));
    const bool fifty = all.size() >= 7 && all[5] < width / 2;
    bar.text = fifty ? "50mm" : "10mm";
    bar.ticks.assign(all.begin(), all.begin() + (fifty ? 6 : 2));
    return bar;
}

// A pixel of one of the bar's lines: the bar's colour with its black shadow one pixel right and
// one down. Of a line several pixels wide only the bottom row and the right column show so.
bool IsShadowedLine(const Screenshot& shot, int x, int y)
{
    if (x < 0 || y < 0 || x + 1 >= shot.width || y + 1 >= shot.height)
        return false;
    return shot.At(x, y) == kBarColour && shot.At(x + 1, y + 1) == kShadow;
}

// What the screen shows of the bar inside its rectangle, in screen pixels.
struct BarReading {
    // The bottom row of the base line: the lowest row of the rectangle with a run of shadowed
    // line pixels at least `kShortestBaseLine` long; -1 for none. The view's own rulers, of the
    // same look, and the label's strokes lie above it.
    int baseRow = -1;
    int runStart = 0;
    int runEnd = 0;
    // The right column of each tick rising from the base line, left to right.
    std::vector<int> ticks;
};

// Shorter than any bar of this view, longer than any stroke of the label's small font.
constexpr int kShortestBaseLine = 8;

BarReading ReadBar(const Screenshot& shot, const ScreenRect& bar)
{
    BarReading reading;
    for (int y = bar.Bottom() - 1; y >= bar.top && reading.baseRow < 0; --y) {
        int run = 0;
        int longest = 0;
        for (int x = bar.left; x < bar.Right(); ++x) {
            run = IsShadowedLine(shot, x, y) ? run + 1 : 0;
            if (run > longest && run >= kShortestBaseLine) {
                longest = run;
                reading.baseRow = y;
                reading.runStart = x - run + 1;
                reading.runEnd = x;
            }
        }
    }
    if (reading.baseRow < 0)
        return reading;
    // Two and three pixels above the base line a tick is a column of the colour with its shadow
    // to the right; the pixel just above may still be the base line's, a line several pixels wide.
    for (int x = reading.runStart; x <= reading.runEnd; ++x) {
        if (IsShadowedLine(shot, x, reading.baseRow - 2) && IsShadowedLine(shot, x, reading.baseRow - 3))
            reading.ticks.push_back(x);
    }
    return reading;
}

// Whether the screen shows the expected ticks: as many, each as far from the first as the rules
// place it, within a pixel.
bool ShowsTicks(const BarReading& reading, const ExpectedBar& bar)
{
    if (reading.ticks.size() != bar.ticks.size() || bar.ticks.empty())
        return false;
    for (std::size_t i = 0; i < bar.ticks.size(); ++i) {
        const int shown = reading.ticks[i] - reading.ticks.front();
        const int placed = bar.ticks[i] - bar.ticks.front();
        if (std::abs(shown - placed) > 1)
            return false;
    }
    return true;
}

std::string Columns(const std::vector<int>& xs)
{
    std::string text;
    for (const int x : xs)
        text += " " + std::to_string(x);
    return text;
}

// The bar as the container describes it and the screen shows it at one zoom.
struct SeenBar {
    Json::Value drawer;
    std::optional<double> zoom;
    ExpectedBar expected;
    BarReading reading;
};

// The container lays the bar out at the view's paint, which also names the bitmap's place: the
// bar, the zoom and the screen are read together until they agree, or the patience runs out.
SeenBar ReadShownBar(Session& session, std::uint64_t view, const ScreenRect& at)
{
    SeenBar seen;
    qvtest::WaitUntil([&] {
        seen.drawer = Session::DrawerOfType(session.CornerTextDrawers(view), "MammoRuler");
        seen.zoom = ColumnZoom(session, view);
        if (!seen.zoom)
            return false;
        seen.expected = BarOf(at.width, *seen.zoom);
        const Json::Value& drawer = seen.drawer;
        const ScreenRect rect = Session::RectOfDrawer(drawer["rect"]);
        if (drawer["text"].asString() != seen.expected.text || !rect.HasRoom())
            return false;
        const Screenshot shot = qvtest::TakeScreenshot();
        seen.reading = ReadBar(shot, {at.left + rect.left, at.top + rect.top, rect.width, rect.height});
        return ShowsTicks(seen.reading, seen.expected);
    });
    return seen;
}

// The bar's label is the one the zoom gives, and the screen shows its base line near the bottom of
// its rectangle from the first tick to the last, with the ticks where the rules place them: the
// first one inset from the rectangle's left edge, the base line raised from its bottom, by as much
// as the font height gives.
void ExpectBarShown(const SeenBar& seen, const ScreenRect& at)
{
    // Looked at through a const reference, which adds no null members to what a failure prints.
    const Json::Value& bar = seen.drawer;
    const BarReading& reading = seen.reading;
    const ExpectedBar& expected = seen.expected;
    ASSERT_TRUE(bar.isObject()) << "the container lists no scale bar";
    ASSERT_TRUE(seen.zoom.has_value()) << "the view names no bitmap place";
    const double zoom = *seen.zoom;
    // The image shows several centimetres across the view: the bar has a label.
    ASSERT_FALSE(expected.text.empty()) << "zoom " << zoom << ", view " << at.width;
    EXPECT_EQ(bar["text"].asString(), expected.text) << "zoom " << zoom << ", view " << at.width;
    EXPECT_EQ(bar["x"].asInt(), kColumn);
    EXPECT_EQ(bar["y"].asInt(), kRow);

    const ScreenRect rect = Session::RectOfDrawer(bar["rect"]);
    const int span = expected.ticks.back() - expected.ticks.front();
    ASSERT_TRUE(rect.HasRoom()) << platform::WriteJson(bar);
    EXPECT_GE(rect.width, span) << "the bar is longer than its rectangle";
    // The bar is wider than its label, which is then not centred over it: the rectangle is the
    // bar's length and the room of its lines and shadow.
    const BarInset inset = InsetOf(kFontHeight);
    EXPECT_EQ(rect.width, span + inset.extra) << "a label wider than the bar in " << platform::WriteJson(bar);
    ASSERT_GE(reading.baseRow, 0) << "no line of the bar's colour over its shadow in " << platform::WriteJson(bar);
    const int baseRow = at.top + rect.Bottom() - inset.belowBase;
    EXPECT_LE(std::abs(reading.baseRow - baseRow), 1)
        << "the base line in row " << reading.baseRow << ", not in " << baseRow << " of " << platform::WriteJson(bar);
    EXPECT_TRUE(ShowsTicks(reading, expected))
        << "ticks at" << Columns(reading.ticks) << " (screen) where the rules place them at" << Columns(expected.ticks)
        << " (view pixels from its left edge, zoom " << zoom << ")";
    if (reading.ticks.empty())
        return;
    EXPECT_LE(std::abs(reading.runStart - reading.ticks.front()), 2)
        << "the base line starts at " << reading.runStart << ", the first tick at " << reading.ticks.front();
    EXPECT_LE(std::abs(reading.runEnd - reading.ticks.back()), 2)
        << "the base line ends at " << reading.runEnd << ", the last tick at " << reading.ticks.back();
    // In the left column the bar starts a little right of its rectangle's left edge.
    const int firstTick = at.left + rect.left + inset.left + expected.ticks.front();
    EXPECT_LE(std::abs(reading.ticks.front() - firstTick), 1)
        << "the first tick at " << reading.ticks.front() << ", not at " << firstTick << " (view " << at.left
        << ", rectangle " << rect.left << ", inset " << inset.left << ")";
    EXPECT_LT(reading.ticks.back(), at.left + rect.Right());
}
}

using qvtest::ViewerEndToEnd;

// CT_small fitted into the view, the bar alone in the left-bottom cell: its label is the one the
// zoom and the spacing give, and the screen shows its base line near the bottom of its rectangle
// with a tick at every centimetre of it, in the corner texts' colour over a black shadow. Zoomed
// in with Ctrl and the wheel until the rules give the other label, the bar follows.
TEST_F(ViewerEndToEnd, TheScaleBarOfACtImage)
{
    using namespace e2e_scale_bar;
    const qvtest::StudyStore& store = *s_store;
    Session session(store, qvtest::WorkFolder() / "scale-bar-ct");
    ASSERT_TRUE(session.WriteSettings([] {
        Settings::SetDynamicTextLine(Settings::kImageViewKind, kColumn, kRow, L"7");
        Settings::SetDynamicTextFontColor(kBarColour);
        Settings::SetDynamicTextFont(Settings::MakeArialFont(kFontHeight));
    }));
    ASSERT_TRUE(session.Start({"/localstudies", store.folder.string(), "/openstudy", store.ctSmallStudyUID}));
    const std::uint64_t view = session.SelectedView();
    ASSERT_NE(view, 0u) << "no selected image view";
    const ScreenRect at = session.Location(view);

    const SeenBar fitted = ReadShownBar(session, view, at);
    qvtest::KeepScreenNow("scale-bar-ct-small-fitted");
    {
        SCOPED_TRACE("fitted");
        ExpectBarShown(fitted, at);
    }
    ASSERT_TRUE(fitted.zoom.has_value());

    // The bar of 50 mm gives way to one of 10 mm as the view zooms in, and the reverse as it zooms
    // out: the notches go on, each a step of the view's own, until the rules give the other label
    // at the zoom the view names.
    constexpr int kNotches = 8;
    const bool zoomIn = fitted.expected.text == "50mm";
    std::optional<double> zoom = fitted.zoom;
    for (int notch = 0; notch < kNotches && BarOf(at.width, *zoom).text == fitted.expected.text; ++notch) {
        const double before = *zoom;
        session.Wheel(zoomIn ? 4 : 5, "ctrl");
        const auto zoomed = [&] { return zoom && std::abs(*zoom / before - 1) > 0.001; };
        qvtest::WaitUntil([&] {
            zoom = ColumnZoom(session, view);
            return zoomed();
        });
        ASSERT_TRUE(zoomed()) << "Ctrl and the wheel did not change the zoom " << before;
    }
    ASSERT_NE(BarOf(at.width, *zoom).text, fitted.expected.text)
        << kNotches << " notches from zoom " << *fitted.zoom << " to " << *zoom << " keep the label";
    const SeenBar zoomed = ReadShownBar(session, view, at);
    qvtest::KeepScreenNow("scale-bar-ct-small-zoomed");
    {
        SCOPED_TRACE("zoomed");
        ExpectBarShown(zoomed, at);
    }

    session.Viewer().Signal(SIGTERM);
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << "the viewer did not end with 0 on SIGTERM";
}
