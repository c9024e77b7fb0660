// The viewer the tree builds in a user's hands, on an Xvfb screen of 1280 x 1024: started on a
// store folder made at test time with one of its studies opened, then driven with xdotool one
// action after another, as the table below lists them. Every action is read back three ways:
// the screen (pixel probes of a screenshot, the slice read from the blocks the made series
// carries), the automation channel (the view's description names the shown image and where the
// bitmap lies) and the viewer's log. Each row's screenshot stays as a PNG in "e2e-screens"
// beside this program.
#include "platform/access/AutomationJson.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "tests/TestProgramPaths.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/PopupMenus.h"
#include "tests/e2e/ToolbarButtons.h"
#include "tests/e2e/ViewerEndToEnd.h"
#include "tests/e2e/ViewerSession.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qvtest::kPatience;
using qvtest::RealViewer;
using qvtest::SlicePhantom;
using qvtest::StudyStore;
using qvtest::Grey;
using qvtest::ImagePlace;
using qvtest::IsGrey;
using qvtest::SliceOnScreen;
using Clock = std::chrono::steady_clock;
using qvtest::ClickToolbarButton;
using qvtest::ItemsOf;
using qvtest::MenuItem;
using qvtest::OpenPopups;
using qvtest::PopupMenu;
using qvtest::ScreenRect;
using qvtest::Session;

using qvtest::KeepScreenNow;
using qvtest::Row;
using qvtest::RowCheck;
using qvtest::ViewerEndToEnd;

using qvtest::kMenuBarId;
constexpr int kStatusBarId = 59393;
// Accessible roles and states the checks read.
constexpr int kRoleSeparator = 0x15;
constexpr int kStateUnavailable = 0x1;

// The errors among log lines.
std::vector<std::string> Errors(const std::vector<std::string>& lines)
{
    std::vector<std::string> errors;
    for (const std::string& line : lines) {
        if (line.find("ERROR") != std::string::npos || line.find("FATAL") != std::string::npos)
            errors.push_back(line);
    }
    return errors;
}

std::string Join(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}
}

namespace {

using P = SlicePhantom;

// The window a user works with: the screen shows slice `slice` of the made series in the
// selected view, and the view names it.
std::string ExpectSlice(Session& session, int slice, bool inverted = false)
{
    const std::uint64_t view = session.SelectedView();
    if (view == 0)
        return "no selected image view";
    std::string seen;
    return session.ShowsSlice(view, slice, seen, inverted) ? "" : seen;
}

// The pointer over the middle of the selected view, for the wheel and the drags.
POINT ViewCentre(Session& session)
{
    return session.Location(session.SelectedView()).Centre();
}

// Runs an action that should move to `slice` and checks that it did.
RowCheck StepTo(std::function<void(Session&)> action, int slice)
{
    return [action = std::move(action), slice](Session& session) {
        action(session);
        return ExpectSlice(session, slice);
    };
}

// Runs an action that should move the series by `step` slices from where it stands, so that a
// row holds whatever the rows before it did.
RowCheck StepBy(std::function<void(Session&)> action, int step)
{
    return [action = std::move(action), step](Session& session) {
        const int before = session.SliceOfView(session.SelectedView());
        if (before < 0)
            return std::string("the view names no slice of the series before the action");
        action(session);
        return ExpectSlice(session, before + step);
    };
}

// The window the linear window function of width w and centre c gives a value.
double LinearGrey(double value, double centre, double width)
{
    const double y = ((value - (centre - 0.5)) / (width - 1) + 0.5) * 255;
    return std::clamp(y, 0.0, 255.0);
}

// The two grey patches of the shown slice.
std::pair<int, int> PatchGreys(Session& session)
{
    const std::optional<ImagePlace> place = session.PlaceOf(session.SelectedView());
    if (!place)
        return {-1, -1};
    const qvtest::Screenshot shot = qvtest::TakeScreenshot();
    const POINT bright = place->At(P::kBrightPatchLeft + P::kPatchWidth / 2.0, P::kPatchRows / 2.0);
    const POINT dark = place->At(P::kDarkPatchLeft + P::kPatchWidth / 2.0, P::kPatchRows / 2.0);
    return {Grey(shot.At(bright.x, bright.y)), Grey(shot.At(dark.x, dark.y))};
}

// The window (centre, width) that gives the two patches their greys.
std::pair<double, double> WindowOfPatches(int brightGrey, int darkGrey)
{
    // grey = ((x - c + 0.5) / (w - 1) + 0.5) * 255 at both patch values.
    const double a = brightGrey / 255.0 - 0.5;
    const double b = darkGrey / 255.0 - 0.5;
    const double width = (P::kBrightPatchValue - P::kDarkPatchValue) / (a - b) + 1;
    const double centre = P::kBrightPatchValue + 0.5 - a * (width - 1);
    return {centre, width};
}

std::string Differs(const char* what, double seen, double expected, double tolerance)
{
    if (std::abs(seen - expected) <= tolerance)
        return "";
    char text[160];
    std::snprintf(text, sizeof text, "%s is %.2f, not %.2f; ", what, seen, expected);
    return text;
}

// The first start: the first slice fitted in its view, in the file's window.
std::string FirstImageFitted(Session& session)
{
    std::string failure = ExpectSlice(session, 0);
    if (!failure.empty())
        return failure;
    const std::uint64_t view = session.SelectedView();
    const ScreenRect area = session.Location(view);
    const std::optional<ImagePlace> place = session.PlaceOf(view);
    if (!place)
        return "no bitmap place";
    // Fitted: the whole square, as large as the view allows, in its middle.
    const double scale = std::min(area.width, area.height) / static_cast<double>(P::kSize);
    failure += Differs("the horizontal scale", place->scaleX, scale, 0.01);
    failure += Differs("the vertical scale", place->scaleY, scale, 0.01);
    failure += Differs("the left margin", place->left - area.left, (area.width - scale * P::kSize) / 2, 1.0);
    failure += Differs("the top margin", place->top - area.top, (area.height - scale * P::kSize) / 2, 1.0);
    // The file's window through the linear window function, at values of the slice known
    // exactly: the patches, a strip and a block.
    const auto [bright, dark] = PatchGreys(session);
    failure += Differs("the bright patch", bright, P::kBrightPatchGrey, 0);
    failure += Differs("the dark patch", dark, P::kDarkPatchGrey, 0);
    const qvtest::Screenshot shot = qvtest::TakeScreenshot();
    const POINT strip = place->At(P::kStripWidth / 2.0, P::kSize - 8.0);
    const POINT block = place->At(P::kStripWidth / 2.0, P::UnitsRow(0) + P::kUnitsHeight / 2.0);
    failure += Differs("the strip", Grey(shot.At(strip.x, strip.y)), 0, 0);
    failure += Differs("the block", Grey(shot.At(block.x, block.y)), 255, 0);
    if (!IsGrey(shot.At(strip.x, strip.y)) || !IsGrey(shot.At(block.x, block.y)))
        failure += "the image is not grey; ";
    const std::vector<std::string> errors = Errors(session.NewLogLines());
    if (!errors.empty())
        failure += "the log reports: " + Join(errors);
    return failure;
}

// A right drag of (dx, dy) screen pixels from where the drag starts: the press, a move past the
// dead zone of the buttons (two pixels), where the tool takes its anchor, and the drag.
void RightDrag(Session& session, int dx, int dy)
{
    const POINT press = ViewCentre(session);
    const POINT anchor{press.x + 3, press.y};
    qvtest::XDo("mousemove " + qvtest::At(press));
    qvtest::XDo("mousedown 3");
    qvtest::XDo("mousemove " + qvtest::At(anchor));
    for (int step = 1; step <= 4; ++step)
        qvtest::XDo("mousemove " + qvtest::At(POINT{anchor.x + dx * step / 4, anchor.y + dy * step / 4}));
    qvtest::XDo("mouseup 3");
}

// The right drag's window: the width follows the horizontal distance, the centre the vertical
// one, each scaled by the image's value range over the screen's extent when that range is the
// larger. The range is that of the 16-bit stored values (65536) turned into Hounsfield values;
// the files give no pixel intensity sign, so the level follows the pointer down.
std::string RightDragChangesTheWindow(Session& session)
{
    constexpr int kDx = 10;
    constexpr int kDy = 5;
    RightDrag(session, kDx, kDy);
    const double range = 65536;
    const double width = P::kWindowWidth + kDx * std::max(range / 1280, 1.0);
    const double centre = P::kWindowCentre + kDy * std::max(range / 1024, 1.0);
    const int bright = static_cast<int>(std::lround(LinearGrey(P::kBrightPatchValue, centre, width)));
    const int dark = static_cast<int>(std::lround(LinearGrey(P::kDarkPatchValue, centre, width)));
    std::pair<int, int> seen;
    const bool came = qvtest::WaitUntil([&] {
        seen = PatchGreys(session);
        return std::abs(seen.first - bright) <= 1 && std::abs(seen.second - dark) <= 1;
    });
    if (came)
        return "";
    const auto [seenCentre, seenWidth] = WindowOfPatches(seen.first, seen.second);
    char text[200];
    std::snprintf(text, sizeof text, "the patches show %d and %d, not %d and %d: the window %.1f/%.1f, not %.1f/%.1f",
                  seen.first, seen.second, bright, dark, seenCentre, seenWidth, centre, width);
    return text;
}

}

namespace {

void ActivateMainWindow(Session& session);

// Keys typed into the main window, which a click on its status bar has made the active one.
void Keys(Session& session, const std::string& keys)
{
    ActivateMainWindow(session);
    qvtest::XDo("key " + keys);
}

// A command of the main window run through the automation channel, as a menu would send it.
void RunCommand(Session& session, const char* command)
{
    session.Viewer().Command(session.Frame(), "DO_ACTION", std::string("{\"id\":\"") + command + "\",\"post\":false}");
}

// A left drag of (dx, dy) from the view's middle in a few moves.
void LeftDrag(Session& session, int dx, int dy)
{
    const POINT from = ViewCentre(session);
    qvtest::XDo("mousemove " + qvtest::At(from));
    qvtest::XDo("mousedown 1");
    for (int step = 1; step <= 4; ++step)
        qvtest::XDo("mousemove " + qvtest::At(POINT{from.x + dx * step / 4, from.y + dy * step / 4}));
    qvtest::XDo("mouseup 1");
}

// Waits until the view's bitmap lies as `wanted` says; the last place seen.
std::optional<ImagePlace> WaitForPlace(Session& session, const std::function<bool(const ImagePlace&)>& wanted)
{
    std::optional<ImagePlace> place;
    qvtest::WaitUntil([&] {
        place = session.PlaceOf(session.SelectedView());
        return place && wanted(*place);
    });
    return place;
}

std::string PlaceText(const std::optional<ImagePlace>& place)
{
    if (!place)
        return "no bitmap place";
    char text[128];
    std::snprintf(text, sizeof text, "the bitmap at (%.1f, %.1f) at %.3f x %.3f", place->left, place->top,
                  place->scaleX, place->scaleY);
    return text;
}

// The pan tool moves the bitmap with the pointer.
std::string PanToolDrag(Session& session)
{
    RunCommand(session, "ID_PAN_IMG");
    const std::optional<ImagePlace> before = session.PlaceOf(session.SelectedView());
    if (!before)
        return "no bitmap place";
    constexpr int kDx = 40;
    constexpr int kDy = 24;
    LeftDrag(session, kDx, kDy);
    const std::optional<ImagePlace> after = WaitForPlace(session, [&](const ImagePlace& place) {
        return std::abs(place.left - before->left - kDx) <= 1.5 && std::abs(place.top - before->top - kDy) <= 1.5 &&
               place.scaleX == before->scaleX;
    });
    if (after && std::abs(after->left - before->left - kDx) <= 1.5 && std::abs(after->top - before->top - kDy) <= 1.5)
        return "";
    return PlaceText(after) + ", moved from " + PlaceText(before) + " by the pan, not by (40, 24)";
}

// The zoom tool's drag and Ctrl with the wheel change the bitmap's scale.
std::string ZoomToolDrag(Session& session)
{
    RunCommand(session, "ID_A_ZOOM_IMG");
    const std::optional<ImagePlace> before = session.PlaceOf(session.SelectedView());
    if (!before)
        return "no bitmap place";
    LeftDrag(session, 0, -40);
    const std::optional<ImagePlace> after =
        WaitForPlace(session, [&](const ImagePlace& place) { return std::abs(place.scaleX / before->scaleX - 1) > 0.01; });
    if (after && std::abs(after->scaleX / before->scaleX - 1) > 0.01 && after->scaleX == after->scaleY)
        return "";
    return PlaceText(after) + ", not zoomed from " + PlaceText(before);
}

std::string CtrlWheelZoomsIn(Session& session)
{
    const std::optional<ImagePlace> before = WaitForPlace(session, [](const ImagePlace&) { return true; });
    if (!before)
        return "no bitmap place";
    session.Wheel(4, "ctrl");
    const std::optional<ImagePlace> after =
        WaitForPlace(session, [&](const ImagePlace& place) { return place.scaleX > before->scaleX * 1.01; });
    if (after && after->scaleX > before->scaleX * 1.01)
        return "";
    return PlaceText(after) + ", not larger than " + PlaceText(before);
}

// Fitted: the whole square in the middle of the view, as large as it allows.
std::string FittedAgain(Session& session)
{
    const std::uint64_t view = session.SelectedView();
    const ScreenRect area = session.Location(view);
    const double scale = std::min(area.width, area.height) / static_cast<double>(P::kSize);
    const std::optional<ImagePlace> place = WaitForPlace(session, [&](const ImagePlace& at) {
        return std::abs(at.scaleX - scale) < 0.01 && std::abs(at.left - area.left - (area.width - scale * P::kSize) / 2) <= 1 &&
               std::abs(at.top - area.top - (area.height - scale * P::kSize) / 2) <= 1;
    });
    if (place && std::abs(place->scaleX - scale) < 0.01)
        return "";
    return PlaceText(place) + ", not fitted";
}

// A right click opens the view's context menu; its Invert item inverts the image.
std::string ContextMenuInverts(Session& session)
{
    const int slice = session.SliceOfView(session.SelectedView());
    const POINT centre = ViewCentre(session);
    qvtest::XDo("mousemove " + qvtest::At(centre));
    qvtest::XDo("click 3");
    std::vector<PopupMenu> popups;
    if (!qvtest::WaitUntil([&] {
            popups = OpenPopups(session);
            return !popups.empty();
        }))
        return "no context menu opened";
    KeepScreenNow("context-menu");
    for (const MenuItem& item : ItemsOf(session, popups.front().bar)) {
        if (item.name != "ID_INVERT_VIEW")
            continue;
        qvtest::XDo("mousemove " + qvtest::At(item.rect.Centre()));
        qvtest::XDo("click 1");
        return ExpectSlice(session, slice, true);
    }
    qvtest::XDo("key Escape");
    return "the context menu holds no Invert item";
}

}

namespace {

// The grid button's picker: a 2 x 2 grid chosen by pointing at its second cell of the second
// row. The picker's cells are 20 pixels square below a row that shows the choice.
std::string LayoutTwoByTwo(Session& session)
{
    const int first = session.SliceOfView(session.SelectedView());
    if (std::string error = ChooseGrid(session, 2, 2, [] { KeepScreenNow("layout-picker"); }); !error.empty())
        return error;
    const std::vector<std::uint64_t> views = session.ImageViews();
    // The stack fills the cells row by row from the image the view showed. In cells this small
    // the corner texts cover the blocks at the image's sides: the cells are read with the texts
    // switched off, as the status bar's text switch does, and on again after.
    RunCommand(session, "ID_SHOW_TEXT");
    std::string failure;
    for (std::size_t i = 0; i < views.size(); ++i) {
        std::string seen;
        if (!session.ShowsSlice(views[i], first + static_cast<int>(i), seen))
            failure += "cell " + std::to_string(i) + ": " + seen + "; ";
    }
    RunCommand(session, "ID_SHOW_TEXT");
    return failure;
}

// Back to one cell, through the same picker.
std::string LayoutOneByOne(Session& session)
{
    if (!ClickToolbarButton(session, "ID_VIEWS_GRID"))
        return "no grid button on the main toolbar";
    std::vector<PopupMenu> popups;
    if (!qvtest::WaitUntil([&] {
            popups = OpenPopups(session);
            return !popups.empty();
        }))
        return "no grid picker opened";
    const ScreenRect picker = popups.front().rect;
    const POINT cell{picker.left + 6 + 10, picker.top + 26 + 10};
    qvtest::XDo("mousemove " + qvtest::At(POINT{cell.x + 4, cell.y + 4}));
    qvtest::XDo("mousemove " + qvtest::At(cell));
    qvtest::XDo("click 1");
    std::vector<std::uint64_t> views;
    if (!qvtest::WaitUntil([&] {
            views = session.ImageViews();
            return views.size() == 1;
        }))
        return std::to_string(views.size()) + " image views, not 1";
    return "";
}

// The window made larger by the window manager's move of its edge: the view fits again, and
// the new part of the view shows its background, not what lay there before.
std::string ResizedWindowRefits(Session& session)
{
    qvtest::XDo("windowsize " + session.XWindow() + " 1200 900");
    int status = 0;
    std::string geometry;
    if (!qvtest::WaitUntil([&] {
            geometry = qvtest::Run("xdotool getwindowgeometry " + session.XWindow(), status);
            return geometry.find("Geometry: 1200x900") != std::string::npos;
        }))
        return "the window is not 1200 x 900: " + geometry;
    std::string failure = FittedAgain(session);
    const std::uint64_t view = session.SelectedView();
    const ScreenRect area = session.Location(view);
    const std::optional<ImagePlace> place = session.PlaceOf(view);
    if (!failure.empty() || !place)
        return failure;
    // Beside the bitmap, the view's black background, down to its bottom right corner. The
    // right-hand corner texts (five lines at the top, two at the bottom) and the orientation
    // letter half-way down end at that edge: the probes go between them.
    const qvtest::Screenshot shot = qvtest::TakeScreenshot();
    const int right = area.Right() - 3;
    const int middle = area.top + area.height / 2;
    for (int y = area.top + area.height / 8; y < area.Bottom() - area.height / 8; y += 7) {
        if (std::abs(y - middle) < 12)
            continue;
        if (right > place->left + place->scaleX * P::kSize && Grey(shot.At(right, y)) != 0) {
            failure += "the view's right edge shows " + qvtest::Hex(shot.At(right, y)) + " at y " + std::to_string(y);
            break;
        }
    }
    return failure;
}

// Clicks an item of the main menu bar by its place, counted from the left (0 is File).
void OpenMenu(Session& session, int index)
{
    for (const Json::Value& child : session.Descendants(session.Frame())) {
        if (child["id"].asInt64() != kMenuBarId)
            continue;
        const std::string bar = std::to_string(child["hwnd"].asUInt64());
        const Json::Value location =
            session.Viewer().Ask("acc " + bar + " accLocation --child " + std::to_string(index + 1))["location"];
        const POINT centre{location[0].asInt() + location[2].asInt() / 2, location[1].asInt() + location[3].asInt() / 2};
        qvtest::XDo("mousemove " + qvtest::At(centre));
        qvtest::XDo("click 1");
        return;
    }
}

// The menu bar's items, left to right.
std::vector<ScreenRect> MenuBarItems(Session& session)
{
    std::vector<ScreenRect> items;
    for (const Json::Value& child : session.Descendants(session.Frame())) {
        if (child["id"].asInt64() != kMenuBarId)
            continue;
        const std::string bar = std::to_string(child["hwnd"].asUInt64());
        const int count = session.Viewer().Ask("acc " + bar + " get_accChildCount")["count"].asInt();
        for (int i = 1; i <= count; ++i) {
            const Json::Value location =
                session.Viewer().Ask("acc " + bar + " accLocation --child " + std::to_string(i))["location"];
            items.push_back({location[0].asInt(), location[1].asInt(), location[2].asInt(), location[3].asInt()});
        }
    }
    return items;
}

// What the keys of the menu loop have open: the menu bar item whose popup hangs from its bottom
// left corner (-1 for none), how many popups are open in all (a sub-menu hangs beside its item,
// not under the bar), and where the popup lies that the next key is for: the sub-menu when one
// is open, else the menu. While one menu closes and the next opens both may be listed under the
// bar for a moment: then no popup is the keys' one.
struct OpenMenuState {
    int index = -1;
    int popups = 0;
    std::optional<ScreenRect> keys;
    bool operator==(const OpenMenuState&) const = default;
};

OpenMenuState OpenMenuOf(Session& session, const std::vector<ScreenRect>& items)
{
    const std::vector<PopupMenu> popups = OpenPopups(session);
    OpenMenuState state;
    state.popups = static_cast<int>(popups.size());
    std::vector<ScreenRect> underBar;
    std::vector<ScreenRect> beside;
    // Its border may stand a pixel or two off the item's edges.
    for (const PopupMenu& popup : popups) {
        bool hangs = false;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (std::abs(items[i].left - popup.rect.left) <= 4 && std::abs(items[i].Bottom() - popup.rect.top) <= 4) {
                state.index = static_cast<int>(i);
                hangs = true;
            }
        }
        (hangs ? underBar : beside).push_back(popup.rect);
    }
    if (underBar.size() == 1 && beside.size() <= 1)
        state.keys = beside.empty() ? underBar.front() : beside.front();
    return state;
}

// The X window that has the keyboard focus, and where the X server has it on the screen.
struct FocusedXWindow {
    std::string window;
    ScreenRect place;
};

FocusedXWindow FocusedWindow()
{
    FocusedXWindow focused;
    focused.window = Session::XFocus();
    if (!focused.window.empty())
        focused.place = Session::XPlace(focused.window);
    return focused;
}

// Whether the keyboard focus is where the next key reaches the open menu: on the X window that
// shows the popup the key is for (the one the X server places where the program has that popup,
// give or take its frame of a pixel or two; a sub-menu beside its menu lies a whole popup's
// width away), or on the main window. Each popup the program shows takes the focus as it
// appears; when the window of the popup closing goes first, the program gives the focus back to
// its active window, the main one, and the menu hears the keys typed there all the same. The
// window of a popup that closed, or none, holds no key for the menu.
bool FocusHoldsTheKeys(const OpenMenuState& state, const FocusedXWindow& focused, const std::string& mainWindow)
{
    if (!state.keys || focused.window.empty())
        return false;
    if (focused.window == mainWindow)
        return true;
    const ScreenRect& popup = *state.keys;
    const ScreenRect& place = focused.place;
    const auto near = [](int a, int b) { return std::abs(a - b) <= 4; };
    return near(place.left, popup.left) && near(place.top, popup.top) && near(place.Right(), popup.Right()) &&
           near(place.Bottom(), popup.Bottom());
}

// Clicks an item of the open popup by its command's name.
bool ChooseItem(Session& session, const std::string& command)
{
    const std::vector<PopupMenu> popups = OpenPopups(session);
    for (const PopupMenu& popup : popups) {
        for (const MenuItem& item : ItemsOf(session, popup.bar)) {
            if (item.name != command)
                continue;
            qvtest::XDo("mousemove " + qvtest::At(item.rect.Centre()));
            qvtest::XDo("click 1");
            return true;
        }
    }
    return false;
}

// The names of a popup bar's items: the commands they send.
std::vector<std::string> ItemNamesOf(Session& session, std::uint64_t bar)
{
    std::vector<std::string> names;
    const std::string window = std::to_string(bar);
    const int count = session.Viewer().Ask("acc " + window + " get_accChildCount")["count"].asInt();
    for (int child = 1; child <= count; ++child) {
        int status = 0;
        Json::Value reply;
        std::string error;
        if (platform::ParseJsonObject(
                session.Viewer().Client("acc " + window + " get_accName --child " + std::to_string(child), status),
                reply, error) &&
            reply["text"].isString())
            names.push_back(reply["text"].asString());
    }
    return names;
}

// The index of the menu bar item holding `command` in its popup; -1. The menus do not change
// while the table runs: a command found once is looked for there first.
int MenuHolding(Session& session, const std::string& command, int menus)
{
    static std::map<std::string, int> found;
    const auto holds = [&](int index) {
        OpenMenu(session, index);
        std::vector<PopupMenu> popups;
        qvtest::WaitUntil([&] {
            popups = OpenPopups(session);
            return !popups.empty();
        });
        bool held = false;
        for (const PopupMenu& popup : popups) {
            for (const std::string& name : ItemNamesOf(session, popup.bar))
                held = held || name == command;
        }
        qvtest::XDo("key Escape");
        qvtest::XDo("key Escape");
        qvtest::WaitUntil([&] { return OpenPopups(session).empty(); });
        return held;
    };
    if (const auto known = found.find(command); known != found.end() && holds(known->second))
        return known->second;
    for (int index = 0; index < menus; ++index) {
        if (holds(index))
            return found[command] = index;
    }
    return -1;
}

// Runs a command through its menu item, as a user picks it.
std::string ChooseFromMenu(Session& session, const std::string& command)
{
    const int menus = static_cast<int>(MenuBarItems(session).size());
    const int menu = MenuHolding(session, command, menus);
    if (menu < 0)
        return "no menu holds " + command;
    OpenMenu(session, menu);
    if (!qvtest::WaitUntil([&] { return !OpenPopups(session).empty(); }))
        return "the menu did not open";
    if (!ChooseItem(session, command))
        return command + " is not in its menu";
    return "";
}

// Cine > Play on the stack: the screen shows the slices going by, then Stop keeps one.
std::string CinePlaysAndStops(Session& session)
{
    const std::uint64_t view = session.SelectedView();
    std::string failure = ChooseFromMenu(session, "ID_CINE_START_STOP");
    if (!failure.empty())
        return failure;
    // Slices read from screenshots one after the other: they move on.
    std::vector<int> seen;
    const auto deadline = Clock::now() + kPatience;
    while (Clock::now() < deadline && seen.size() < 4) {
        const std::optional<ImagePlace> place = session.PlaceOf(view);
        const int slice = place ? SliceOnScreen(qvtest::TakeScreenshot(), *place) : -1;
        if (slice >= 0 && (seen.empty() || slice != seen.back()))
            seen.push_back(slice);
    }
    KeepScreenNow("cine-playing");
    failure = ChooseFromMenu(session, "ID_CINE_START_STOP");
    if (!failure.empty())
        return failure;
    std::string shown;
    for (const int slice : seen)
        shown += std::to_string(slice) + " ";
    if (seen.size() < 4)
        return "while playing the screen showed the slices " + shown;
    // Stopped: the slice stays, on the screen and in the view. The Stop reaches the viewer as a
    // click whose command is posted, and the view's answers can come before it runs: until then
    // the view names the slice cine started on. Both are read anew on every look, and the slice
    // counts once two looks in a row find the view naming what the screen shows.
    int stopped = -1;
    int still = -1;
    int agreed = -1;
    const bool steady = qvtest::WaitUntil([&] {
        stopped = session.SliceOfView(view);
        const std::optional<ImagePlace> place = session.PlaceOf(view);
        still = place ? SliceOnScreen(qvtest::TakeScreenshot(), *place) : -1;
        const bool agree = stopped >= 0 && still == stopped;
        const bool twice = agree && stopped == agreed;
        agreed = agree ? stopped : -1;
        return twice;
    });
    if (!steady)
        return "after Stop the screen shows " + std::to_string(still) + ", the view names " + std::to_string(stopped);
    const qvtest::Screenshot later = qvtest::TakeScreenshot();
    const std::optional<ImagePlace> place = session.PlaceOf(view);
    const int after = place ? SliceOnScreen(later, *place) : -1;
    if (after != stopped)
        return "after Stop the screen moved on to " + std::to_string(after) + " from " + std::to_string(stopped);
    return "";
}

}

namespace {

// The visible top-level window of the program with this title start; 0 when there is none.
std::uint64_t TopLevelTitled(Session& session, const std::string& title)
{
    const Json::Value windows = session.Viewer().Ask("windows");
    for (const Json::Value& window : windows["windows"]) {
        if (window["visible"].asBool() && window["owner"].asUInt64() == 0 &&
            window["text"].asString().rfind(title, 0) == 0)
            return window["hwnd"].asUInt64();
    }
    return 0;
}

// View > Touch Screen: the touch frame shows the open study's first image; Escape, which the
// touch frame gives no meaning, leaves it open; Alt+F4 closes it and the main window is back.
std::string TouchFrame(Session& session)
{
    std::string failure = ChooseFromMenu(session, "ID_TOUCH_MODE");
    if (!failure.empty())
        return failure;
    std::uint64_t touch = 0;
    if (!qvtest::WaitUntil([&] {
            touch = TopLevelTitled(session, "Quenry Vada - Touch Screen");
            return touch != 0;
        }))
        return "no touch frame";
    std::vector<std::uint64_t> views;
    std::string seen;
    const bool shown = qvtest::WaitUntil([&] {
        views = session.ImageViews(touch);
        return !views.empty() && session.ShowsSlice(views.front(), 0, seen);
    });
    KeepScreenNow("touch-frame");
    if (!shown)
        failure += "the touch frame's view: " + (views.empty() ? std::string("none") : seen) + "; ";
    const POINT inside = session.Location(touch).Centre();
    qvtest::XDo("mousemove " + qvtest::At(inside));
    qvtest::XDo("click 1");
    qvtest::XDo("key Escape");
    if (TopLevelTitled(session, "Quenry Vada - Touch Screen") == 0)
        failure += "Escape closed the touch frame; ";
    qvtest::XDo("key alt+F4");
    if (!qvtest::WaitUntil([&] { return TopLevelTitled(session, "Quenry Vada - Touch Screen") == 0; }))
        failure += "Alt+F4 left the touch frame open; ";
    if (!qvtest::WaitUntil([&] { return TopLevelTitled(session, "Quenry Vada - NOT") != 0; }))
        failure += "the main window did not come back; ";
    session.GiveKeyboardFocus();
    return failure;
}

// A click on the main window's status bar, which makes it the window of the keyboard.
void ActivateMainWindow(Session& session)
{
    for (const Json::Value& child : session.Descendants(session.Frame())) {
        if (child["id"].asInt64() != kStatusBarId)
            continue;
        const ScreenRect bar = session.Location(child["hwnd"].asUInt64());
        qvtest::XDo("mousemove " + qvtest::At(POINT{bar.left + 40, bar.top + bar.height / 2}));
        qvtest::XDo("click 1");
        // The program gives its active window the keyboard focus itself (no window manager
        // here): once the main window has it, the click has been taken and keys reach it.
        qvtest::WaitUntil([&] { return Session::XFocus() == session.XWindow(); });
        return;
    }
}

// With File open, Right opens every menu of the bar in turn, Help among them, and comes back to
// File; Left goes the other way. A menu opened by a key has its first item highlighted: when that
// item holds a sub-menu, Right opens the sub-menu, as the desktop's menus do, and the next Right
// moves on to the next menu of the bar.
std::string MenuBarKeyboardLoop(Session& session)
{
    const std::vector<ScreenRect> items = MenuBarItems(session);
    if (items.size() < 2)
        return "the menu bar has " + std::to_string(items.size()) + " items";
    const auto press = [](const char* key) { qvtest::XDo(std::string("key ") + key); };
    // File opened with a click; the pointer stays on File, where the popups that the keys open
    // appear under it and it does not move.
    OpenMenu(session, 0);
    OpenMenuState state;
    FocusedXWindow focused;
    // Each popup that opens takes the keyboard focus and the window of the popup closing with
    // it gives it up, in the X server's own time: what the keys did counts once the menu they
    // opened is open and the focus is on a window the next key reaches it through, and the next
    // key is typed only then. Both are read anew on every look.
    const auto settled = [&] {
        state = OpenMenuOf(session, items);
        focused = FocusedWindow();
        return FocusHoldsTheKeys(state, focused, session.XWindow());
    };
    // Waits until the keys' effect shows: the menu `index` open, without a sub-menu, and the
    // focus where the next key reaches it.
    const auto waitFor = [&](int index) {
        return qvtest::WaitUntil([&] { return settled() && state.index == index && state.popups == 1; });
    };
    const auto seen = [&] {
        std::string text =
            "menu " + std::to_string(state.index) + " open with " + std::to_string(state.popups) + " popups";
        if (!FocusHoldsTheKeys(state, focused, session.XWindow())) {
            const ScreenRect& at = focused.place;
            text += ", the focus on X window '" + focused.window + "' at " + std::to_string(at.left) + "," +
                    std::to_string(at.top) + " " + std::to_string(at.width) + "x" + std::to_string(at.height);
            if (state.keys) {
                text += ", neither the main window nor the popup at " + std::to_string(state.keys->left) + "," +
                        std::to_string(state.keys->top) + " " + std::to_string(state.keys->width) + "x" +
                        std::to_string(state.keys->height);
            }
        }
        return text;
    };
    if (!waitFor(0))
        return "the click on File: " + seen();
    std::string failure;
    const int count = static_cast<int>(items.size());
    for (int step = 1; step <= count; ++step) {
        const OpenMenuState before = state;
        press("Right");
        // Something changes: the next menu opens, or the highlighted item's sub-menu.
        const bool changed = qvtest::WaitUntil([&] { return settled() && state.index >= 0 && !(state == before); });
        const int wanted = step % count;
        if (changed && state.index == before.index && state.popups > before.popups) {
            press("Right");
            if (!waitFor(wanted))
                failure += "Right " + std::to_string(step) + " again, past the sub-menu: " + seen() + ", not menu " +
                           std::to_string(wanted) + "; ";
        } else if (!changed || state.index != wanted || state.popups != 1) {
            failure += "Right " + std::to_string(step) + ": " + seen() + ", not menu " + std::to_string(wanted) + "; ";
        }
        if (!failure.empty())
            break;
    }
    if (failure.empty()) {
        press("Left");
        if (!waitFor(count - 1))
            failure += "Left: " + seen() + ", not menu " + std::to_string(count - 1) + "; ";
    }
    qvtest::XDo("key Escape");
    qvtest::XDo("key Escape");
    qvtest::WaitUntil([&] { return OpenPopups(session).empty(); });
    return failure;
}

// Keys that a view gives no meaning leave the slice where it was. They are typed once the main
// window, activated by a click, holds the keyboard focus.
std::string KeysBoundToNothing(Session& session)
{
    const int before = session.SliceOfView(session.SelectedView());
    if (before < 0)
        return "the view names no slice of the series before the keys";
    ActivateMainWindow(session);
    if (Session::XFocus() != session.XWindow())
        return "the main window has not the keyboard focus: " + Session::XFocus();
    qvtest::XDo("key Down Down Up End Home");
    return ExpectSlice(session, before);
}

// Every menu of the bar opened in turn: no item without its text.
std::string NoEmptyMenuItem(Session& session)
{
    const std::vector<ScreenRect> items = MenuBarItems(session);
    std::string failure;
    for (int index = 0; index < static_cast<int>(items.size()); ++index) {
        OpenMenu(session, index);
        std::vector<PopupMenu> popups;
        if (!qvtest::WaitUntil([&] {
                popups = OpenPopups(session);
                return !popups.empty();
            })) {
            failure += "menu " + std::to_string(index) + " did not open; ";
            continue;
        }
        KeepScreenNow("menu-" + std::to_string(index));
        const qvtest::Screenshot shot = qvtest::TakeScreenshot();
        for (const MenuItem& item : ItemsOf(session, popups.front().bar)) {
            if (item.role == kRoleSeparator)
                continue;
            // The text lies right of the image column: some of its pixels differ from the
            // item's background at its right end.
            const int y = item.rect.top + item.rect.height / 2;
            const COLORREF background = shot.At(item.rect.Right() - 2, y);
            int ink = 0;
            for (int x = item.rect.left + 28; x < item.rect.left + item.rect.width * 2 / 3; ++x) {
                for (int dy = -4; dy <= 4; ++dy)
                    ink += shot.At(x, y + dy) != background ? 1 : 0;
            }
            if (ink < 6)
                failure += "menu " + std::to_string(index) + " item " + std::to_string(item.child) + " (" + item.name +
                           ") shows no text; ";
        }
        qvtest::XDo("key Escape");
        qvtest::XDo("key Escape");
        qvtest::WaitUntil([&] { return OpenPopups(session).empty(); });
    }
    return failure;
}

std::string WindowGeometry(Session& session)
{
    int status = 0;
    const std::string geometry = qvtest::Run("xdotool getwindowgeometry " + session.XWindow(), status);
    const auto at = geometry.find("Geometry: ");
    return at == std::string::npos ? geometry : geometry.substr(at + 10, geometry.find('\n', at) - at - 10);
}

// The caption's maximise button fills the screen (no taskbar here: the whole screen is the work
// area); the restore button, where the maximise button now is drawn, brings the size back.
std::string MaximiseAndRestore(Session& session)
{
    // The active window's caption, whose buttons' glyphs are dark.
    ActivateMainWindow(session);
    const std::string before = WindowGeometry(session);
    // The caption buttons lie at the caption's right end, right to left: close, maximise (or
    // restore), minimise. The window's new size comes before its caption is painted at that
    // size: the buttons are waited for.
    // The second button's distance from the frame's right end, as the first look found it: the
    // restore button of the maximised window stands where the maximise button stood.
    int fromRight = 0;
    // What the last look saw, for a failure: the frame's place and the glyphs' left ends.
    std::string seen;
    const auto clickSecondButton = [&] {
        std::vector<int> glyphs;
        int y = 0;
        ScreenRect frame;
        int rightGrey = 0;
        int looks = 0;
        const bool found = qvtest::WaitUntil([&] {
            // The buttons' glyphs are dark only on the active window's caption. A window that
            // comes up after the click (a passing progress window) can take the activation: the
            // click is made again now and then while the buttons are not found.
            if (++looks % 20 == 0)
                ActivateMainWindow(session);
            // The window's own rectangle on the screen, caption included.
            frame = Session::XPlace(session.XWindow());
            const qvtest::Screenshot shot = qvtest::TakeScreenshot();
            // The buttons' glyphs are the dark pixels near the right end of the caption's first
            // rows, on the caption's light background.
            y = frame.top + 12;
            glyphs.clear();
            bool inGlyph = false;
            for (int x = frame.Right() - 2; x > frame.Right() - 200 && x > 0 && glyphs.size() < 3; --x) {
                bool dark = false;
                for (int dy = -6; dy <= 6; ++dy)
                    dark = dark || Grey(shot.At(x, std::max(y + dy, 0))) < 80;
                if (dark && !inGlyph)
                    glyphs.push_back(x);
                inGlyph = dark;
            }
            // Three glyphs, each narrower than a button: not a band the paint has not reached.
            rightGrey = Grey(shot.At(frame.Right() - 2, y));
            return glyphs.size() == 3 && glyphs[0] - glyphs[1] > 20 && glyphs[1] - glyphs[2] > 20 && rightGrey >= 80;
        });
        if (!found) {
            seen = " (frame " + std::to_string(frame.left) + "," + std::to_string(frame.top) + " " +
                   std::to_string(frame.width) + "x" + std::to_string(frame.height) + ", grey " +
                   std::to_string(rightGrey) + " at its right end, dark runs starting at";
            for (const int x : glyphs)
                seen += " " + std::to_string(x);
            seen += "; focus " + Session::XFocus() + ", main window " + session.XWindow() + "; shown:";
            for (const Json::Value& window : session.Viewer().Ask("windows")["windows"]) {
                if (window["visible"].asBool())
                    seen += " " + window["class"].asString() + " '" + window["text"].asString() + "'";
            }
            seen += ")";
            return false;
        }
        if (fromRight == 0)
            fromRight = frame.Right() - (glyphs[1] - 4);
        qvtest::XDo("mousemove " + qvtest::At(POINT{frame.Right() - fromRight, y}));
        qvtest::XDo("click 1");
        return true;
    };
    if (!clickSecondButton())
        return "no caption buttons found" + seen;
    std::string geometry;
    if (!qvtest::WaitUntil([&] {
            geometry = WindowGeometry(session);
            return geometry == "1280x1024";
        }))
        return "maximised: " + geometry + ", not 1280x1024";
    KeepScreenNow("maximised");
    if (!clickSecondButton())
        return "no caption buttons found when maximised" + seen;
    if (!qvtest::WaitUntil([&] {
            geometry = WindowGeometry(session);
            return geometry == before;
        }))
        return "restored: " + geometry + ", not " + before;
    // Back where it was, not moved off the screen as a minimised window is.
    if (const ScreenRect place = Session::XPlace(session.XWindow()); place.left < 0 || place.top < 0)
        return "restored off the screen, at " + std::to_string(place.left) + "," + std::to_string(place.top);
    return "";
}

// Help > User Manual: the manual the program looks for is not shipped, and the message names
// the missing file.
std::string UserManualMessage(Session& session)
{
    std::string failure = ChooseFromMenu(session, "ID_HELP_INDEX");
    if (!failure.empty())
        return failure;
    std::string text;
    const bool shown = qvtest::WaitUntil([&] {
        const Json::Value windows = session.Viewer().Ask("windows");
        for (const Json::Value& window : windows["windows"]) {
            if (!window["visible"].asBool())
                continue;
            for (const Json::Value& child : session.Descendants(window["hwnd"].asUInt64())) {
                if (child["text"].asString().find("Quenry_enu.pdf") != std::string::npos)
                    text = child["text"].asString();
            }
        }
        return !text.empty();
    });
    KeepScreenNow("user-manual");
    qvtest::XDo("key Return");
    if (!shown)
        return "no message naming Quenry_enu.pdf";
    const fs::path program = qvtest::BesideThisProgram(QV_VIEWER_PROGRAM).parent_path();
    if (text.find((program / "Quenry_enu.pdf").string()) == std::string::npos)
        return "the message does not name the file beside the program: " + text;
    return "";
}

}

namespace {

// The sizes and times of the settings files below the viewer's home: what a write changes.
std::string SettingsStamp(const fs::path& home)
{
    std::string stamp;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(home / "config", error)) {
        if (!entry.is_regular_file(error))
            continue;
        stamp += entry.path().string() + ":" + std::to_string(entry.file_size(error)) + ":" +
                 std::to_string(entry.last_write_time(error).time_since_epoch().count()) + ";";
    }
    return stamp;
}

// The crash reports in the viewer's data folder.
std::vector<fs::path> CrashReports(const fs::path& home)
{
    std::vector<fs::path> reports;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(home / "data", error)) {
        if (entry.path().extension() == ".rpt")
            reports.push_back(entry.path());
    }
    return reports;
}

// Ends the viewer with `end`: it ends with status 0 within `within`, has written its settings
// and left no crash report.
std::string EndsCleanly(Session& session, const std::function<void(Session&)>& end, std::chrono::milliseconds within)
{
    const fs::path home = session.Viewer().Home();
    // Settings written during the start are on disk by now.
    const std::string stamp = SettingsStamp(home);
    const auto started = Clock::now();
    end(session);
    const int status = session.Viewer().WaitForEnd(within);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
    std::string failure;
    if (status != 0)
        failure += "the viewer ended with " + std::to_string(status) + " after " + std::to_string(took.count()) +
                   " ms; ";
    if (SettingsStamp(home) == stamp)
        failure += "no settings were written; ";
    for (const fs::path& report : CrashReports(home))
        failure += "crash report " + report.string() + "; ";
    return failure;
}

// A viewer of its own on the store with the study opened, for the rows that end it.
std::string WithOwnViewer(const StudyStore& store, const char* name,
                          const std::function<std::string(Session&)>& run)
{
    Session own(store, qvtest::WorkFolder() / name);
    if (!own.Start({"/localstudies", store.folder.string(), "/openstudy", store.seriesStudyUID}))
        return "the viewer did not start";
    if (std::string seen = ExpectSlice(own, 0); !seen.empty())
        return "before the end: " + seen;
    return run(own);
}

// CT_small's own study: the view's corner-text container is among its accessible children, its
// drawers hold the patient's name and the four edge letters, and every text it lays out in a
// corner cell shows in the text colour (white) on the screen.
std::string CornerTextsOfCtSmall(const StudyStore& store)
{
    Session own(store, qvtest::WorkFolder() / "corner-texts");
    if (!own.Start({"/localstudies", store.folder.string(), "/openstudy", store.ctSmallStudyUID}))
        return "the viewer did not start";
    const std::uint64_t view = own.SelectedView();
    if (view == 0)
        return "no selected image view";
    // The texts are laid out at the view's paint: the image is shown once its bitmap is placed.
    qvtest::WaitUntil([&] { return own.PlaceOf(view).has_value(); });
    const Json::Value drawers = own.CornerTextDrawers(view);
    if (!drawers.isArray())
        return "no accessible child of the view lists corner-text drawers";
    std::map<std::string, std::string> texts;
    std::map<std::pair<int, int>, std::vector<Json::Value>> cells;
    for (const Json::Value& drawer : drawers) {
        texts[drawer["format"].asString()] = drawer["text"].asString();
        if (!drawer["text"].asString().empty())
            cells[{drawer["x"].asInt(), drawer["y"].asInt()}].push_back(drawer["rect"]);
    }
    std::string failure;
    const std::pair<const char*, const char*> expected[] = {
        {"%patient_name", "CompressedSamples^CT1"}, {"%LEFT", "R"}, {"%RIGHT", "L"}, {"%TOP", "A"}, {"%BOTTOM", "P"}};
    for (const auto& [format, text] : expected)
        if (texts[format] != text)
            failure += std::string(format) + " reads \"" + texts[format] + "\", not \"" + text + "\"; ";
    // Every corner holds texts: the image's, the patient's, the geometry and the field of view.
    for (const auto& corner : {std::pair{0, 0}, std::pair{2, 0}, std::pair{0, 2}, std::pair{2, 2}})
        if (cells[corner].empty())
            failure += "no text in corner cell (" + std::to_string(corner.first) + ", " +
                       std::to_string(corner.second) + "); ";
    const ScreenRect at = own.Location(view);
    const qvtest::Screenshot shot = qvtest::TakeScreenshot();
    for (const auto& [cell, rects] : cells) {
        int white = 0;
        for (const Json::Value& rect : rects)
            for (int y = rect["top"].asInt(); y < rect["bottom"].asInt(); ++y)
                for (int x = rect["left"].asInt(); x < rect["right"].asInt(); ++x)
                    if (x >= 0 && y >= 0 && x < at.width && y < at.height &&
                        shot.At(at.left + x, at.top + y) == RGB(255, 255, 255))
                        ++white;
        if (white == 0)
            failure +=
                "no text pixels in cell (" + std::to_string(cell.first) + ", " + std::to_string(cell.second) + "); ";
    }
    KeepScreenNow("corner-texts-ct-small");
    own.Viewer().Signal(SIGTERM);
    if (own.Viewer().WaitForEnd() != 0)
        failure += "the viewer did not end with 0 on SIGTERM; ";
    return failure;
}

// The opaque pixels of the pack's icon as DrawIconEx paints it at 32 x 32: those that come out
// the same over black and over white, each with its colour; empty when the pack has no such
// icon.
std::map<std::pair<int, int>, COLORREF> OpaqueIconPixels(int id)
{
    const auto icon =
        static_cast<HICON>(LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_ICON, 32, 32, 0));
    if (icon == nullptr)
        return {};
    const auto paint = [icon](COLORREF background) {
        const HDC dc = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 32;
        info.bmiHeader.biHeight = -32;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        const HGDIOBJ previous = SelectObject(dc, bitmap);
        const HBRUSH brush = CreateSolidBrush(background);
        const RECT all{0, 0, 32, 32};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
        GdiFlush();
        std::vector<std::uint32_t> pixels(static_cast<const std::uint32_t*>(bits),
                                          static_cast<const std::uint32_t*>(bits) + 32 * 32);
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return pixels;
    };
    const std::vector<std::uint32_t> overBlack = paint(RGB(0, 0, 0));
    const std::vector<std::uint32_t> overWhite = paint(RGB(255, 255, 255));
    DestroyIcon(icon);
    std::map<std::pair<int, int>, COLORREF> opaque;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const std::uint32_t pixel = overBlack[static_cast<std::size_t>(y * 32 + x)] & 0xFFFFFF;
            if (pixel == (overWhite[static_cast<std::size_t>(y * 32 + x)] & 0xFFFFFF))
                opaque[{x, y}] = RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
        }
    return opaque;
}

// The rectangle of the view status drawer of the corner texts' bottom-right cell, in the view's
// client pixels; none when the container lists no such drawer.
std::optional<RECT> StatusDrawerRect(Session& session, std::uint64_t view)
{
    for (const Json::Value& drawer : session.CornerTextDrawers(view)) {
        if (drawer["type"].asString() != "ViewStatus" || drawer["x"].asInt() != 2 || drawer["y"].asInt() != 2)
            continue;
        const Json::Value& rect = drawer["rect"];
        return RECT{rect["left"].asInt(), rect["top"].asInt(), rect["right"].asInt(), rect["bottom"].asInt()};
    }
    return std::nullopt;
}

// How many of the icon's opaque pixels the screen shows at `origin` of the view (within a
// little of each channel), of how many lie inside the view.
std::pair<int, int> IconPixelsOnScreen(const std::map<std::pair<int, int>, COLORREF>& icon, const ScreenRect& at,
                                       POINT origin)
{
    const qvtest::Screenshot shot = qvtest::TakeScreenshot();
    int shown = 0;
    int inside = 0;
    for (const auto& [place, colour] : icon) {
        const int x = origin.x + place.first;
        const int y = origin.y + place.second;
        if (x < 0 || y < 0 || x >= at.width || y >= at.height)
            continue;
        ++inside;
        const COLORREF seen = shot.At(at.left + x, at.top + y);
        const auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
        if (near(GetRValue(seen), GetRValue(colour)) && near(GetGValue(seen), GetGValue(colour)) &&
            near(GetBValue(seen), GetBValue(colour)))
            ++shown;
    }
    return {shown, inside};
}

// Pinning the selected view through its command shows the pinned icon in the bottom-right
// corner-text cell, with room of 20 x 21 for it; the command again takes both away.
std::string PinShowsTheStatusIcon(const StudyStore& store)
{
    const std::map<std::pair<int, int>, COLORREF> icon = OpaqueIconPixels(826);
    if (icon.size() < 40)
        return "the pack holds no pinned-view icon with ink";
    Session own(store, qvtest::WorkFolder() / "pin-view");
    if (!own.Start({"/localstudies", store.folder.string(), "/openstudy", store.ctSmallStudyUID}))
        return "the viewer did not start";
    const std::uint64_t view = own.SelectedView();
    if (view == 0)
        return "no selected image view";
    qvtest::WaitUntil([&] { return own.PlaceOf(view).has_value(); });
    std::string failure;
    const auto sized = [&](int width, int height) {
        const std::optional<RECT> rect = StatusDrawerRect(own, view);
        return rect && rect->right - rect->left == width && rect->bottom - rect->top == height;
    };
    if (!sized(0, 0))
        failure += "the unpinned view's status drawer is not listed with no room; ";

    RunCommand(own, "ID_PIN_VIEW");
    if (!qvtest::WaitUntil([&] { return sized(20, 21); }))
        failure += "after pinning, no status drawer of 20 x 21 in the bottom-right cell; ";
    const std::optional<RECT> pinned = StatusDrawerRect(own, view);
    const ScreenRect at = own.Location(view);
    std::pair<int, int> seen{0, 0};
    if (pinned) {
        const POINT origin{pinned->left, pinned->top};
        qvtest::WaitUntil([&] {
            seen = IconPixelsOnScreen(icon, at, origin);
            return seen.second > 0 && seen.first == seen.second;
        });
        if (seen.second == 0 || seen.first != seen.second)
            failure += "the screen shows " + std::to_string(seen.first) + " of the pinned icon's " +
                       std::to_string(seen.second) + " opaque pixels; ";
    }
    KeepScreenNow("pin-view-pinned");

    RunCommand(own, "ID_PIN_VIEW");
    if (!qvtest::WaitUntil([&] { return sized(0, 0); }))
        failure += "after unpinning, the status drawer still takes room; ";
    if (pinned) {
        const POINT origin{pinned->left, pinned->top};
        qvtest::WaitUntil([&] {
            seen = IconPixelsOnScreen(icon, at, origin);
            return seen.first * 2 < seen.second;
        });
        if (seen.first * 2 >= seen.second)
            failure += "after unpinning, the screen still shows " + std::to_string(seen.first) + " of the icon's " +
                       std::to_string(seen.second) + " opaque pixels; ";
    }
    KeepScreenNow("pin-view-unpinned");
    own.Viewer().Signal(SIGTERM);
    if (own.Viewer().WaitForEnd() != 0)
        failure += "the viewer did not end with 0 on SIGTERM; ";
    return failure;
}

// A start on bad input: the main window comes, empty, and the log says why in one line.
std::string StartsEmptyWithLines(const StudyStore& store, const char* name, const std::vector<std::string>& arguments,
                                 const std::string& named, std::size_t namingLines = 1)
{
    Session own(store, qvtest::WorkFolder() / name);
    if (!own.Start(arguments))
        return "the viewer did not start";
    std::string failure;
    // The load of what there is has had its chance: the main window's view stays empty.
    const std::uint64_t view = own.SelectedView();
    if (view == 0)
        return "no image view";
    const Json::Value description = own.Description(view);
    if (description["viewState"].isMember("viewContext"))
        failure += "the view shows " + platform::WriteJson(description["viewState"]["viewContext"]) + "; ";
    // The empty view says so on the screen: its "No image" text.
    if (!description["drawContext"].isMember("noImageText"))
        failure += "the view does not show its \"No image\" text; ";
    std::vector<std::string> lines;
    for (const std::string& line : own.NewLogLines()) {
        if (line.find(named) != std::string::npos)
            lines.push_back(line);
    }
    if (lines.size() != namingLines)
        failure += std::to_string(lines.size()) + " log lines name " + named + ", not " + std::to_string(namingLines) +
                   ": " + own.Viewer().Log();
    KeepScreenNow(std::string("bad-input-") + name);
    own.Viewer().Signal(SIGTERM);
    if (own.Viewer().WaitForEnd() != 0)
        failure += "the viewer did not end with 0 on SIGTERM; ";
    return failure;
}

}

TEST_F(ViewerEndToEnd, TheTableOfUserActions)
{
    const StudyStore& store = *s_store;
    // The bad inputs: a folder that is not there, a file where the folder should be, a damaged
    // DICOMDIR beside the files it names, and a study identifier that names no study.
    const fs::path missing = qvtest::WorkFolder() / "no-such-store";
    const fs::path notFolder = qvtest::WorkFolder() / "store-file";
    std::ofstream(notFolder) << "not a folder";
    const fs::path damaged = qvtest::WorkFolder() / "damaged-store";
    fs::remove_all(damaged);
    fs::copy(store.folder, damaged, fs::copy_options::recursive);
    {
        std::fstream dicomDir(damaged / "DICOMDIR", std::ios::in | std::ios::out | std::ios::binary);
        dicomDir.seekp(200);
        const std::string noise(4096, '\x5a');
        dicomDir.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }
    const std::string unknownStudy = "1.2.826.0.1.3680043.10.1172.99";

    Session session(store, qvtest::WorkFolder() / "home");
    ASSERT_TRUE(session.Start({"/localstudies", store.folder.string(), "/openstudy", store.seriesStudyUID}));
    const std::vector<Row> rows = {
        {"start-fitted", &FirstImageFitted},
        {"wheel-down", StepBy([](Session& s) { s.Wheel(5); }, 1)},
        {"wheel-down-again", StepBy([](Session& s) { s.Wheel(5); }, 1)},
        {"wheel-up", StepBy([](Session& s) { s.Wheel(4); }, -1)},
        // Shift steps by the pane's second step setting, one image in a pane of one cell.
        {"shift-wheel-down", StepBy([](Session& s) { s.Wheel(5, "shift"); }, 1)},
        // Alt steps the frames of a multi-frame image, else the series: the study has one.
        {"alt-wheel-down-one-series", StepBy([](Session& s) { s.Wheel(5, "alt"); }, 0)},
        // In a view the arrows, Home and End are bound to nothing.
        {"down-up-home-end", &KeysBoundToNothing},
        {"right-drag-window-level", &RightDragChangesTheWindow},
        {"context-menu-invert", &ContextMenuInverts},
        {"invert-back", StepTo([](Session& s) { RunCommand(s, "ID_INVERT_VIEW"); }, 2)},
        {"layout-2x2", &LayoutTwoByTwo},
        {"layout-1x1", &LayoutOneByOne},
        {"window-resized", &ResizedWindowRefits},
        {"cine-play-stop", &CinePlaysAndStops},
        // The tools that change the bitmap's place and size last: the rows above read it fitted.
        {"pan-tool-drag", &PanToolDrag},
        {"zoom-tool-drag", &ZoomToolDrag},
        {"ctrl-wheel-zoom", &CtrlWheelZoomsIn},
        {"menu-bar-right-arrow", &MenuBarKeyboardLoop},
        {"touch-frame", &TouchFrame},
        {"every-menu", &NoEmptyMenuItem},
        {"user-manual", &UserManualMessage},
        {"corner-texts", [&store](Session&) { return CornerTextsOfCtSmall(store); }},
        {"pin-view-status-icon", [&store](Session&) { return PinShowsTheStatusIcon(store); }},
        {"alt-f4",
         [&store](Session&) {
             return WithOwnViewer(store, "alt-f4", [](Session& own) {
                 return EndsCleanly(
                     own,
                     [](Session& s) {
                         ActivateMainWindow(s);
                         qvtest::XDo("key alt+F4");
                     },
                     kPatience);
             });
         }},
        {"file-exit",
         [&store](Session&) {
             return WithOwnViewer(store, "exit", [](Session& own) {
                 return EndsCleanly(
                     own, [](Session& s) { EXPECT_EQ(ChooseFromMenu(s, "ID_APP_EXIT"), ""); }, kPatience);
             });
         }},
        {"sigterm",
         [&store](Session&) {
             return WithOwnViewer(store, "sigterm", [](Session& own) {
                 return EndsCleanly(own, [](Session& s) { s.Viewer().Signal(SIGTERM); }, std::chrono::seconds(5));
             });
         }},
        {"sigint",
         [&store](Session&) {
             return WithOwnViewer(store, "sigint", [](Session& own) {
                 return EndsCleanly(own, [](Session& s) { s.Viewer().Signal(SIGINT); }, std::chrono::seconds(5));
             });
         }},
        {"missing-store",
         [&](Session&) {
             return StartsEmptyWithLines(store, "missing",
                                         {"/localstudies", missing.string(), "/openstudy", store.seriesStudyUID},
                                         missing.string());
         }},
        {"store-not-a-folder",
         [&](Session&) {
             return StartsEmptyWithLines(store, "not-folder",
                                         {"/localstudies", notFolder.string(), "/openstudy", store.seriesStudyUID},
                                         notFolder.string());
         }},
        {"damaged-dicomdir",
         [&](Session&) {
             return StartsEmptyWithLines(
                 store, "damaged", {"/localstudies", damaged.string(), "/openstudy", store.seriesStudyUID}, "DICOMDIR");
         }},
        {"unknown-study",
         [&](Session&) {
             // Two lines: the store lacks it, so the devices are asked; none holds it.
             return StartsEmptyWithLines(store, "unknown",
                                         {"/localstudies", store.folder.string(), "/openstudy", unknownStudy},
                                         unknownStudy, 2);
         }},
    };
    int number = 0;
    RunRows(session, rows, number);
}

// Page Down and Page Up step the series through the default keyboard shortcuts, which come with
// the program's keyboard-shortcut bindings; until the program has them, nothing in the main
// window gives those keys a meaning, and these rows wait, disabled.
TEST_F(ViewerEndToEnd, DISABLED_ThePageKeysStepTheSeries)
{
    const StudyStore& store = *s_store;
    Session session(store, qvtest::WorkFolder() / "home-page-keys");
    ASSERT_TRUE(session.Start({"/localstudies", store.folder.string(), "/openstudy", store.seriesStudyUID}));
    const std::vector<Row> rows = {
        {"page-down", StepBy([](Session& s) { Keys(s, "Next"); }, 1)},
        {"page-up", StepBy([](Session& s) { Keys(s, "Prior"); }, -1)},
    };
    int number = 50;
    RunRows(session, rows, number);
}

// The caption's maximise and restore buttons, on a viewer of their own: the rows of the table
// read the window at the size it starts with.
TEST_F(ViewerEndToEnd, TheCaptionButtonsMaximiseAndRestore)
{
    const StudyStore& store = *s_store;
    Session session(store, qvtest::WorkFolder() / "home-caption");
    ASSERT_TRUE(session.Start({"/localstudies", store.folder.string(), "/openstudy", store.seriesStudyUID}));
    const std::vector<Row> rows = {{"maximise-restore", &MaximiseAndRestore}};
    int number = 60;
    RunRows(session, rows, number);
}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}
