#pragma once
// The main toolbar of the viewer as the automation client reads it: a button clicked by the
// command its accessible name gives, and the grid button's picker.
#include "tests/XvfbSmoke.h"
#include "tests/e2e/PopupMenus.h"
#include "tests/e2e/ViewerSession.h"

#include <functional>
#include <string>
#include <vector>

namespace qvtest {

// Clicks a button of the main toolbar, found by the command its accessible name gives; false when
// the toolbar holds none.
inline bool ClickToolbarButton(Session& session, const std::string& command)
{
    for (const Json::Value& child : session.Descendants(session.Frame())) {
        if (child["text"].asString() != "Main Toolbar")
            continue;
        const std::string bar = std::to_string(child["hwnd"].asUInt64());
        const int count = session.Viewer().Ask("acc " + bar + " get_accChildCount")["count"].asInt();
        for (int i = 1; i <= count; ++i) {
            int status = 0;
            const std::string name =
                session.Viewer().Client("acc " + bar + " get_accName --child " + std::to_string(i), status);
            if (name.find("\"" + command + "\"") == std::string::npos)
                continue;
            const Json::Value location =
                session.Viewer().Ask("acc " + bar + " accLocation --child " + std::to_string(i))["location"];
            const POINT centre{location[0].asInt() + location[2].asInt() / 2,
                               location[1].asInt() + location[3].asInt() / 2};
            XDo("mousemove " + At(centre));
            XDo("click 1");
            return true;
        }
    }
    return false;
}

// The grid button's picker: the grid of `columns` x `rows` views chosen by pointing at its last
// cell, until the viewer shows that many image views. The picker's cells are 20 pixels square
// below a row that shows the choice. `beforeClick` runs while the pointer rests on the cell.
// Empty on success, else what went wrong.
inline std::string ChooseGrid(Session& session, int columns, int rows, const std::function<void()>& beforeClick = {})
{
    if (!ClickToolbarButton(session, "ID_VIEWS_GRID"))
        return "no grid button on the main toolbar";
    std::vector<PopupMenu> popups;
    if (!WaitUntil([&] { return !(popups = OpenPopups(session)).empty(); }))
        return "no grid picker opened";
    const ScreenRect picker = popups.front().rect;
    const POINT cell{picker.left + 6 + 20 * (columns - 1) + 10, picker.top + 26 + 20 * (rows - 1) + 10};
    // Coming from within the picker, so that it follows the pointer to the cell.
    XDo("mousemove " + At(POINT{cell.x - 8, cell.y - 8}));
    XDo("mousemove " + At(cell));
    if (beforeClick)
        beforeClick();
    XDo("click 1");
    const std::size_t wanted = static_cast<std::size_t>(columns * rows);
    std::vector<std::uint64_t> views;
    if (!WaitUntil([&] { return (views = session.ImageViews()).size() == wanted; }))
        return std::to_string(views.size()) + " image views, not " + std::to_string(wanted);
    return {};
}
}
