#pragma once
// The tools panel's Thumbnails page of the viewer's main window, where a fresh home's first start
// puts the thumbnails palette (its tab shown, the Tools page still selected), brought to the front
// as the user brings it: with a click on its tab in the panel's strip.
#include "tests/XvfbSmoke.h"
#include "tests/e2e/MeasurementOnScreen.h"
#include "tests/e2e/ViewerSession.h"
#include "tests/thumbnails/viewer/PaletteWindows.h"

#include <json/value.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace thumbnailsviewer {

// The accessible names of the tools panel and its tab strip, and the window text of the page.
inline constexpr const char* kToolsPanelName = "ToolsTabs";
inline constexpr const char* kTabStripName = "ToolsTabControl";
inline constexpr const char* kThumbnailsPageText = "Thumbnails";

// The panel's Thumbnails page and tab strip, shown or not; zeros when the main window has no
// tools panel yet.
struct ThumbnailsPageWindows {
    std::uint64_t page = 0;
    std::uint64_t strip = 0;
    bool pageShown = false;
};

inline std::string WithoutLineEnd(const std::string& text)
{
    return text.substr(0, text.find_first_of("\r\n"));
}

inline ThumbnailsPageWindows FindThumbnailsPage(qvtest::Session& session)
{
    ThumbnailsPageWindows found;
    for (const Json::Value& window : session.Descendants(session.Frame())) {
        const std::uint64_t panel = window["hwnd"].asUInt64();
        if (WithoutLineEnd(NameOf(session, panel)) != kToolsPanelName)
            continue;
        Json::Value children;
        if (!session.Viewer().TryAsk("children " + std::to_string(panel), children))
            continue;
        for (const Json::Value& child : children["children"]) {
            const std::uint64_t hwnd = child["hwnd"].asUInt64();
            if (child["text"].asString() == kThumbnailsPageText) {
                found.page = hwnd;
                found.pageShown = child["visible"].asBool();
            } else if (child["visible"].asBool() && WithoutLineEnd(NameOf(session, hwnd)) == kTabStripName) {
                found.strip = hwnd;
            }
        }
    }
    return found;
}

// The stretches of the strip, from the top down, that show more than its face: its tabs' pictures
// and the selected tab's frame. The strip's bottom row, below every tab, shows the face.
inline std::vector<std::pair<int, int>> TabStretches(const qvtest::Screenshot& shot, const qvtest::ScreenRect& strip)
{
    std::vector<std::pair<int, int>> stretches;
    if (!strip.HasRoom())
        return stretches;
    const COLORREF face = shot.At(strip.left + strip.width / 2, strip.Bottom() - 1);
    int from = -1;
    for (int y = strip.top; y < strip.Bottom(); ++y) {
        bool drawn = false;
        for (int x = strip.left; x < strip.Right() && !drawn; ++x)
            drawn = shot.At(x, y) != face;
        if (drawn && from < 0)
            from = y;
        if (!drawn && from >= 0) {
            stretches.emplace_back(from, y);
            from = -1;
        }
    }
    if (from >= 0)
        stretches.emplace_back(from, strip.Bottom());
    return stretches;
}

// Waits for the panel's Thumbnails tab and clicks the strip's tabs from the top down until the
// Thumbnails page shows; the page, or 0 with what was seen in `seen`.
inline std::uint64_t ShowThumbnailsPage(qvtest::Session& session, std::string& seen)
{
    ThumbnailsPageWindows windows;
    qvtest::ScreenRect strip;
    std::vector<std::pair<int, int>> tabs;
    const bool tabbed = qvtest::WaitUntil([&] {
        windows = FindThumbnailsPage(session);
        if (windows.page == 0 || windows.strip == 0)
            return false;
        strip = session.Location(windows.strip);
        tabs = TabStretches(qvtest::TakeScreenshot(), strip);
        return !tabs.empty();
    });
    if (!tabbed) {
        seen = "the tools panel shows no Thumbnails page with a tab strip: page " + std::to_string(windows.page) +
               ", strip " + std::to_string(windows.strip) + " at " + Describe(strip);
        return 0;
    }
    seen = "the strip at " + Describe(strip) + " shows tabs at";
    for (const auto& [top, bottom] : tabs) {
        seen += " " + std::to_string(top) + "-" + std::to_string(bottom);
        if (windows.pageShown)
            break;
        // A tab the click selects is filled in the window colour inside its frame, where an
        // unselected one shows the strip's face: the wait ends there for a tab of another page.
        const POINT middle{strip.left + strip.width / 2, (top + bottom) / 2};
        const COLORREF face = qvtest::TakeScreenshot().At(strip.left + 1, middle.y);
        qvtest::PointerOnto(middle);
        qvtest::Click();
        qvtest::WaitUntil([&] {
            windows = FindThumbnailsPage(session);
            return windows.pageShown || qvtest::TakeScreenshot().At(strip.left + 1, middle.y) != face;
        });
        windows = FindThumbnailsPage(session);
    }
    if (!windows.pageShown) {
        seen += ", and no click on them showed the Thumbnails page";
        return 0;
    }
    return windows.page;
}

}
