// The centimetre scales of an image view in the real viewer: CT_small's own study opened from the
// store folder, the rulers switched on through the main window's command when the fresh profile
// has them off, the scales found on the screen, and gone after the same command. The built-in
// "Image view" templates ask for the view ruler in the bottom and right edge cells only, so the
// bottom and right edges carry a scale and the top and left none. Where each tick lies is worked
// out here from the file's pixel spacing and the zoom the view names for its bitmap, by the
// ruler's rules: the scale runs from 0.2 to 0.8 of the edge at 0.05 of the view from it, with a
// tick at every whole centimetre from its start, long ones at every fifth.
#include "platform/access/AutomationJson.h"
#include "platform/base/Utf8.h"
#include "settings/ViewKindNames.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/ViewerEndToEnd.h"
#include "tests/e2e/ViewerSession.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace e2e_rulers {

using qvtest::ScreenRect;
using qvtest::Screenshot;
using qvtest::Session;

// The ruler takes the corner texts' colour, which the fresh home leaves at its default; its
// shadow is black.
constexpr COLORREF kTextColour = RGB(255, 255, 255);
constexpr COLORREF kShadow = RGB(0, 0, 0);

// What the file says of its pixels, as the view measures them.
struct PixelGrid {
    int columns = 0;
    int rows = 0;
    // Millimetres between the centres of adjacent columns and of adjacent rows.
    double columnSpacing = 0;
    double rowSpacing = 0;
};

PixelGrid ReadGrid(const std::string& file)
{
    DcmFileFormat dicom;
    PixelGrid grid;
    if (dicom.loadFile(file.c_str()).bad())
        return grid;
    DcmDataset& data = *dicom.getDataset();
    Uint16 columns = 0;
    Uint16 rows = 0;
    data.findAndGetUint16(DCM_Columns, columns);
    data.findAndGetUint16(DCM_Rows, rows);
    grid.columns = columns;
    grid.rows = rows;
    // Pixel Spacing is the row spacing first, then the column spacing.
    data.findAndGetFloat64(DCM_PixelSpacing, grid.rowSpacing, 0);
    data.findAndGetFloat64(DCM_PixelSpacing, grid.columnSpacing, 1);
    return grid;
}

// A scale as the ruler lays it out along one edge of a view of W x H client pixels.
struct EdgeScale {
    const char* edge;
    // The scale's start and end as fractions of W and H.
    double startX, startY, endX, endY;
    // The unit step along the baseline and the direction the ticks point, into the image.
    POINT along;
    POINT inward;
    // Whether the built-in "Image view" templates ask for a scale there.
    bool shown;
};

constexpr EdgeScale kEdges[] = {
    {"left", 0.05, 0.2, 0.05, 0.8, {0, 1}, {1, 0}, false},
    {"right", 0.95, 0.2, 0.95, 0.8, {0, 1}, {-1, 0}, true},
    {"top", 0.2, 0.05, 0.8, 0.05, {1, 0}, {0, 1}, false},
    {"bottom", 0.2, 0.95, 0.8, 0.95, {1, 0}, {0, -1}, true},
};

struct Tick {
    POINT at;
    int length;
};

// The ticks of the edge's scale, in client pixels of the view; `zoom` is screen pixels per image
// pixel along the edge and `spacing` the millimetres of an image pixel along it. Empty when the
// scale would be shorter than a centimetre or its ticks closer than 2 pixels.
std::vector<Tick> ExpectedTicks(const EdgeScale& edge, int width, int height, double zoom, double spacing)
{
    const POINT start{static_cast<int>(edge.startX * width), static_cast<int>(edge.startY * height)};
    const POINT end{static_cast<int>(edge.endX * width), static_cast<int>(edge.endY * height)};
    const bool horizontal = edge.along.x != 0;
    const int extent = std::abs(horizontal ? end.x - start.x : end.y - start.y);
    const double millimetres = extent / zoom * spacing;
    const double perCentimetre = extent * 10.0 / millimetres;
    const int centimetres = static_cast<int>(std::round(millimetres) / 10);
    const int longTick = static_cast<int>(std::min(width, height) * 0.04);
    std::vector<Tick> ticks;
    if (centimetres < 1 || perCentimetre < 2)
        return ticks;
    for (int i = 0; i <= centimetres; ++i) {
        const int step = static_cast<int>(std::round((horizontal ? start.x : start.y) + i * perCentimetre));
        const POINT at = horizontal ? POINT{step, start.y} : POINT{start.x, step};
        ticks.push_back({at, i % 5 == 0 ? longTick : longTick / 2});
    }
    return ticks;
}

// A pixel of the ruler's colour line: the text colour with its black shadow one pixel right and
// one down.
bool IsShadowedLine(const Screenshot& shot, POINT at)
{
    if (at.x < 0 || at.y < 0 || at.x + 1 >= shot.width || at.y + 1 >= shot.height)
        return false;
    return shot.At(at.x, at.y) == kTextColour && shot.At(at.x + 1, at.y + 1) == kShadow;
}

POINT Plus(POINT a, POINT b, int times = 1)
{
    return {a.x + b.x * times, a.y + b.y * times};
}

// Whether the screen shows a tick from `base` (screen pixels) running `from` to `to` pixels
// inward. The first pixel off the baseline has the baseline's colour over its shadow and is not
// looked at.
bool ShowsTickSpan(const Screenshot& shot, POINT base, POINT inward, int from, int to)
{
    for (int k = from; k <= to; ++k) {
        if (!IsShadowedLine(shot, Plus(base, inward, k)))
            return false;
    }
    return true;
}

// Where the screen shows the tick, within one pixel of its place in either direction: the
// baseline's point it starts from, or nothing.
std::optional<POINT> FindTick(const Screenshot& shot, POINT base, POINT along, POINT inward, int length)
{
    for (int a = -1; a <= 1; ++a) {
        for (int b = -1; b <= 1; ++b) {
            const POINT at = Plus(Plus(base, along, a), inward, b);
            if (ShowsTickSpan(shot, at, inward, 2, length - 2))
                return at;
        }
    }
    return std::nullopt;
}

// The longest run of shadowed line pixels along the baseline's row or column, within one pixel of
// it, between the scale's two end points and one centimetre past either.
int LongestBaselineRun(const Screenshot& shot, POINT first, POINT last, POINT along, POINT inward, int margin)
{
    const int count = std::abs((last.x - first.x) * along.x + (last.y - first.y) * along.y);
    int longest = 0;
    for (int b = -1; b <= 1; ++b) {
        int run = 0;
        for (int i = -margin; i <= count + margin; ++i) {
            run = IsShadowedLine(shot, Plus(Plus(first, along, i), inward, b)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// What the screen shows of one edge's scale.
struct EdgeReading {
    // The ticks found where the rules place them, with the right length.
    int ticksFound = 0;
    // The ticks shown where the rules place a short one but as long as a long one.
    int shortTicksTooLong = 0;
    int baselineRun = 0;
    // Whether the baseline goes on past the last whole centimetre.
    bool runsPastLastTick = false;
    std::string missing;
};

EdgeReading ReadEdge(const Screenshot& shot, const ScreenRect& view, const EdgeScale& edge,
                     const std::vector<Tick>& ticks, int longTick)
{
    EdgeReading reading;
    if (ticks.empty())
        return reading;
    const POINT origin{view.left, view.top};
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const POINT base = Plus(origin, ticks[i].at);
        const std::optional<POINT> found = FindTick(shot, base, edge.along, edge.inward, ticks[i].length);
        if (!found) {
            reading.missing += " " + std::to_string(i) + " cm at (" + std::to_string(ticks[i].at.x) + ", " +
                               std::to_string(ticks[i].at.y) + ")";
            continue;
        }
        ++reading.ticksFound;
        // A short tick ends at half the long length: two pixels past that it shows no more.
        if (ticks[i].length < longTick &&
            ShowsTickSpan(shot, *found, edge.inward, ticks[i].length + 2, ticks[i].length + 2))
            ++reading.shortTicksTooLong;
    }
    const POINT first = Plus(origin, ticks.front().at);
    const POINT last = Plus(origin, ticks.back().at);
    reading.baselineRun = LongestBaselineRun(shot, first, last, edge.along, edge.inward, 0);
    // Past the last tick by more than the tolerance, the baseline ends.
    reading.runsPastLastTick =
        IsShadowedLine(shot, Plus(last, edge.along, 3)) && IsShadowedLine(shot, Plus(last, edge.along, 4));
    return reading;
}

// The visible flag of the view's ruler drawer, as its accessible child tells it; nothing when the
// view lists no ruler.
std::optional<bool> RulerVisible(Session& session, std::uint64_t view)
{
    Json::Value reply;
    if (!session.Viewer().TryAsk("acc " + std::to_string(view) + " get_accChildCount", reply))
        return std::nullopt;
    const int count = reply["count"].asInt();
    for (int child = 1; child <= count; ++child) {
        Json::Value name;
        if (!session.Viewer().TryAsk("acc " + std::to_string(view) + " get_accName --child " + std::to_string(child),
                                     name) ||
            name["text"].asString() != "RulerDrawer")
            continue;
        const Json::Value description = session.ChildDescription(view, child);
        if (!description.isMember("visible"))
            return std::nullopt;
        return description["visible"].asBool();
    }
    return std::nullopt;
}

// Switches the rulers with the main window's command, as its menu does, and waits until the view's
// ruler drawer has taken the state.
void SwitchRulers(Session& session, std::uint64_t view, bool on)
{
    session.Viewer().Command(session.Frame(), "DO_ACTION", R"({"id":"ID_SHOW_RULER","post":false})");
    qvtest::WaitUntil([&] { return RulerVisible(session, view) == on; });
}
}

using qvtest::ViewerEndToEnd;

// CT_small (128 x 128 pixels of 0.661468 mm) fitted into the view: scales at the bottom and right
// with every whole centimetre where the spacing and the zoom put it, none at the top or left; the
// rulers' command then takes them all away.
TEST_F(ViewerEndToEnd, TheRulersOfACtImage)
{
    using namespace e2e_rulers;
    const qvtest::StudyStore& store = *s_store;
    const PixelGrid grid = ReadGrid(qvtest::kPydicomFiles + "CT_small.dcm");
    ASSERT_GT(grid.columns, 0);
    ASSERT_GT(grid.rows, 0);
    ASSERT_NEAR(grid.columnSpacing, 0.661468, 1e-6);
    ASSERT_NEAR(grid.rowSpacing, 0.661468, 1e-6);

    Session session(store, qvtest::WorkFolder() / "rulers-ct");
    ASSERT_TRUE(session.Start({"/localstudies", store.folder.string(), "/openstudy", store.ctSmallStudyUID}));
    const std::uint64_t view = session.SelectedView();
    ASSERT_NE(view, 0u) << "no selected image view";
    EXPECT_EQ(session.Description(view)["viewState"]["viewType"].asString(),
              platform::WideToUtf8(Settings::kImageViewKind));

    std::optional<bool> visible;
    qvtest::WaitUntil([&] { return (visible = RulerVisible(session, view)).has_value(); });
    ASSERT_TRUE(visible.has_value()) << "the view lists no ruler drawer";
    if (!*visible)
        SwitchRulers(session, view, true);
    ASSERT_EQ(RulerVisible(session, view), true) << "the rulers did not come on";

    // The scales are read from one screenshot, taken once the view has painted its bitmap and the
    // bottom scale shows; the place and zoom are the ones that paint named.
    const ScreenRect at = session.Location(view);
    const int longTick = static_cast<int>(std::min(at.width, at.height) * 0.04);
    std::optional<Session::Zoom> zoom;
    Screenshot shot;
    std::vector<std::vector<Tick>> expected(std::size(kEdges));
    std::vector<EdgeReading> readings(std::size(kEdges));
    // Reads every edge from a new screenshot; true when the edges the templates name show all
    // their ticks (`shown`) or none of them (not `shown`).
    const auto readEdges = [&](bool shown) {
        zoom = session.ViewZoom(view, grid.columns, grid.rows);
        if (!zoom)
            return false;
        shot = qvtest::TakeScreenshot();
        bool all = true;
        for (std::size_t e = 0; e < std::size(kEdges); ++e) {
            const EdgeScale& edge = kEdges[e];
            const bool horizontal = edge.along.x != 0;
            expected[e] = ExpectedTicks(edge, at.width, at.height, horizontal ? zoom->x : zoom->y,
                                        horizontal ? grid.columnSpacing : grid.rowSpacing);
            readings[e] = ReadEdge(shot, at, edge, expected[e], longTick);
            if (edge.shown)
                all = all && readings[e].ticksFound == (shown ? static_cast<int>(expected[e].size()) : 0);
        }
        return all;
    };
    qvtest::WaitUntil([&] { return readEdges(true); });
    qvtest::KeepScreenNow("rulers-ct-small");
    ASSERT_TRUE(zoom.has_value()) << "the view names no bitmap place";
    EXPECT_NEAR(zoom->x, zoom->y, 1e-6) << "square pixels shown at two zooms";

    for (std::size_t e = 0; e < std::size(kEdges); ++e) {
        const EdgeScale& edge = kEdges[e];
        const std::vector<Tick>& ticks = expected[e];
        const EdgeReading& reading = readings[e];
        SCOPED_TRACE(edge.edge);
        // At the fitted zoom the scale spans several centimetres: the layout leaves it room.
        ASSERT_GE(ticks.size(), 6u) << "zoom " << zoom->x;
        const double perCentimetre =
            10.0 * (edge.along.x != 0 ? zoom->x / grid.columnSpacing : zoom->y / grid.rowSpacing);
        if (edge.shown) {
            EXPECT_EQ(reading.ticksFound, static_cast<int>(ticks.size())) << "missing:" << reading.missing;
            EXPECT_EQ(reading.shortTicksTooLong, 0);
            const int spanned =
                std::abs((ticks.back().at.x - ticks.front().at.x) + (ticks.back().at.y - ticks.front().at.y));
            EXPECT_GE(reading.baselineRun, spanned - 1) << "the baseline between the first and the last tick";
            EXPECT_FALSE(reading.runsPastLastTick) << "the baseline goes on past the last whole centimetre";
        } else {
            EXPECT_EQ(reading.ticksFound, 0) << "ticks where the template asks for no scale";
            EXPECT_LT(reading.baselineRun, perCentimetre) << "a line of the ruler's look where no scale belongs";
        }
    }

    // The same command hides them again: no edge keeps a tick.
    SwitchRulers(session, view, false);
    EXPECT_EQ(RulerVisible(session, view), false) << "the rulers did not go off";
    qvtest::WaitUntil([&] { return readEdges(false); });
    qvtest::KeepScreenNow("rulers-ct-small-off");
    for (std::size_t e = 0; e < std::size(kEdges); ++e)
        EXPECT_EQ(readings[e].ticksFound, 0) << kEdges[e].edge << " with the rulers off";

    session.Viewer().Signal(SIGTERM);
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << "the viewer did not end with 0 on SIGTERM";
}
