#pragma once
// What the checks of measurements drawn in the real viewer look for on the screen and do with the
// pointer: a colour near a point, the screen unchanged near a point between two screenshots, the
// pointer's ways and clicks as a hand gives them, and the main window's command that chooses a
// tool or clears measurements.
#include "platform/access/AutomationJson.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/ViewerSession.h"

#include <optional>
#include <string>
#include <vector>

namespace qvtest {

inline std::string Text(POINT point)
{
    return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
}

// Whether the colour shows within `across` pixels of the point, either way: a slanted line of
// one pixel steps between rows, and a highlighted one is wider.
inline bool ShowsColourNear(const Screenshot& shot, POINT at, COLORREF colour, int across)
{
    for (int dy = -across; dy <= across; ++dy) {
        for (int dx = -across; dx <= across; ++dx) {
            if (shot.At(at.x + dx, at.y + dy) == colour)
                return true;
        }
    }
    return false;
}

inline bool SameNear(const Screenshot& shot, const Screenshot& other, POINT at, int across)
{
    for (int dy = -across; dy <= across; ++dy) {
        for (int dx = -across; dx <= across; ++dx) {
            if (shot.At(at.x + dx, at.y + dy) != other.At(at.x + dx, at.y + dy))
                return false;
        }
    }
    return true;
}

// The probes that do not show the colour near them; empty when all do.
inline std::string ProbesWithoutColour(const Screenshot& shot, const std::vector<POINT>& probes, COLORREF colour,
                                       int across)
{
    std::string missing;
    for (const POINT& probe : probes) {
        if (!ShowsColourNear(shot, probe, colour, across))
            missing += " " + Text(probe);
    }
    return missing;
}

// The probes whose neighbourhood differs between the two screenshots; empty when none does.
inline std::string ProbesChanged(const Screenshot& shot, const Screenshot& other, const std::vector<POINT>& probes,
                                 int across)
{
    std::string changed;
    for (const POINT& probe : probes) {
        if (!SameNear(shot, other, probe, across))
            changed += " " + Text(probe) + " shows " + Hex(shot.At(probe.x, probe.y)) + ", was " +
                       Hex(other.At(probe.x, probe.y));
    }
    return changed;
}

// The screen once the view has done painting: two screenshots in a row that agree near the
// probes; nothing when it kept changing there for the whole patience.
inline std::optional<Screenshot> SettledScreenshot(const std::vector<POINT>& probes, int across)
{
    Screenshot last = TakeScreenshot();
    const bool settled = WaitUntil([&] {
        Screenshot next = TakeScreenshot();
        const bool same = ProbesChanged(next, last, probes, across).empty();
        last = std::move(next);
        return same;
    });
    if (!settled)
        return std::nullopt;
    return last;
}

// The pointer moved from one point to another in `steps` even steps, as a hand moves it; the
// view sees every one.
inline void MoveInSteps(POINT from, POINT to, int steps)
{
    for (int step = 1; step <= steps; ++step)
        XDo("mousemove " + At(POINT{from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps}));
}

// The view's client point on the screen, the client area's place given.
inline POINT Offset(POINT point, const ScreenRect& by)
{
    return {point.x + by.left, point.y + by.top};
}

// The pointer brought onto the point from a little above and left of it: the view sees it come
// in before a press there.
inline void PointerOnto(POINT at)
{
    XDo("mousemove " + At(POINT{at.x - 6, at.y - 6}));
    XDo("mousemove " + At(at));
}

inline void Click()
{
    XDo("mousedown 1");
    XDo("mouseup 1");
}

// A click at the first point and one at the second, the pointer moved between them on the way,
// as a hand places a measurement of two points.
inline void ClickThenClick(POINT first, POINT second)
{
    PointerOnto(first);
    Click();
    MoveInSteps(first, second, 4);
    Click();
}

// The records of the measurements a view's last paint drew of `type`: stored, picked or being edited.
inline std::vector<Json::Value> DrawnMeasurements(const Json::Value& context, const std::string& type)
{
    std::vector<Json::Value> records;
    for (const char* path : {"annotations", "highlightedAnnotation", "editingAnnotation"}) {
        for (const Json::Value& record : context[path]) {
            if (record["type"].asString() == type)
                records.push_back(record);
        }
    }
    return records;
}

// The main window's command, run as its menu runs it; the reply's status ("ok", "disabled", ...).
inline std::string RunCommand(Session& session, const char* id)
{
    const std::string output =
        session.Viewer().Command(session.Frame(), "DO_ACTION", std::string(R"({"id":")") + id + R"(","post":false})");
    Json::Value reply;
    std::string error;
    if (!platform::ParseJsonObject(output, reply, error))
        return "no reply (" + output + ")";
    return reply["status"].asString();
}

}
