#pragma once
// The viewer's thumbnails palette and its shown grids, found through the automation channel and
// placed on the screen.
#include "tests/e2e/ViewerSession.h"
#include "tests/thumbnails/viewer/PaletteOnScreen.h"

#include <json/value.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace thumbnailsviewer {

// The window text of the palette and the name a grid window gives itself, which the automation
// channel reads as the window's control name.
inline constexpr const char* kPaletteText = "ThumbnailPaletteWnd";
inline constexpr const char* kGridName = "ThumbnailsGrid";

// The palette and its shown grids as the automation channel places them on the screen; the
// grids from the top down, and where what the palette shows of its content ends on the right:
// at its scroll bar, or where its holder clips it.
struct PalettePlaces {
    std::uint64_t palette = 0;
    qvtest::ScreenRect place;
    std::vector<qvtest::ScreenRect> grids;
    int contentRight = 0;
};

inline std::string NameOf(qvtest::Session& session, std::uint64_t window)
{
    Json::Value reply;
    if (!session.Viewer().TryAsk("acc " + std::to_string(window) + " get_accName", reply))
        return {};
    return reply["text"].asString();
}

inline std::string ControlNameOf(qvtest::Session& session, std::uint64_t window)
{
    Json::Value reply;
    if (!session.Viewer().TryAsk("controlname " + std::to_string(window) + " 256", reply))
        return {};
    return reply["text"].asString();
}

// The window whose accessible object is child `child` of the window's object; 0 when the child
// is no object of a window.
inline std::uint64_t AccessibleChildWindow(qvtest::Session& session, std::uint64_t window, int child)
{
    Json::Value reply;
    if (!session.Viewer().TryAsk("acc " + std::to_string(window) + " get_accChild --child " + std::to_string(child),
                                 reply) ||
        reply["variant"]["vt"].asString() != "DISPATCH")
        return 0;
    return reply["variant"]["hwnd"].asUInt64();
}

// Where the palette and its grids are now in `holder`, the thumbnails bar or the tools panel's
// Thumbnails page; what was found instead in `seen`.
inline std::optional<PalettePlaces> FindPalette(qvtest::Session& session, std::uint64_t holder, std::string& seen)
{
    using qvtest::ScreenRect;
    using qvtest::Session;
    Json::Value children;
    if (!session.Viewer().TryAsk("children " + std::to_string(holder), children)) {
        seen = "the palette's holder lists no children";
        return std::nullopt;
    }
    PalettePlaces places;
    seen = "the holder's visible children:";
    for (const Json::Value& child : children["children"]) {
        if (!child["visible"].asBool())
            continue;
        seen += " " + child["class"].asString() + " \"" + child["text"].asString() + "\"";
        if (child["text"].asString() == kPaletteText)
            places.palette = child["hwnd"].asUInt64();
    }
    if (places.palette == 0)
        return std::nullopt;
    Json::Value reply;
    if (!session.Viewer().TryAsk("acc " + std::to_string(places.palette) + " accLocation", reply))
        return std::nullopt;
    places.place = Session::RectOf(reply);
    if (!session.Viewer().TryAsk("acc " + std::to_string(holder) + " accLocation", reply))
        return std::nullopt;
    places.contentRight = std::min(places.place.Right(), Session::RectOf(reply).Right());
    if (!session.Viewer().TryAsk("children " + std::to_string(places.palette), children))
        return std::nullopt;
    seen = "the palette at " + Describe(places.place) + " shows:";
    for (const Json::Value& child : children["children"]) {
        if (!child["visible"].asBool())
            continue;
        const std::uint64_t hwnd = child["hwnd"].asUInt64();
        if (!session.Viewer().TryAsk("acc " + std::to_string(hwnd) + " accLocation", reply))
            return std::nullopt;
        const ScreenRect place = Session::RectOf(reply);
        const std::string name = ControlNameOf(session, hwnd);
        seen += " " + (name.empty() ? child["class"].asString() : name) + " " + Describe(place);
        if (name == kGridName)
            places.grids.push_back(place);
        else if (place.left > places.place.left + kCellSide)
            places.contentRight = std::min(places.contentRight, place.left);
    }
    std::sort(places.grids.begin(), places.grids.end(),
              [](const ScreenRect& a, const ScreenRect& b) { return a.top < b.top; });
    return places;
}

// Waits until the palette in `holder` shows `count` grids, each with room for a cell; the last
// places found, or nothing with what was seen in `seen`.
inline std::optional<PalettePlaces> WaitForGrids(qvtest::Session& session, std::uint64_t holder, std::size_t count,
                                                 std::string& seen)
{
    std::optional<PalettePlaces> places;
    const bool shown = qvtest::WaitUntil([&] {
        places = FindPalette(session, holder, seen);
        return places && places->grids.size() == count &&
               std::all_of(places->grids.begin(), places->grids.end(), [](const qvtest::ScreenRect& grid) {
                   return grid.width >= kCellSide && grid.height >= kCellSide;
               });
    });
    return shown ? places : std::nullopt;
}

}
