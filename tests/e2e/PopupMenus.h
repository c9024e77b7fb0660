#pragma once
// The popup menus of the viewer's main window as the automation client reads them: the open
// popups with their item bars and places, and the items of a bar by their accessibility.
#include "platform/access/AutomationJson.h"
#include "tests/e2e/ViewerSession.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qvtest {

// The visible popup menus of the main window: their windows, with their item bars.
struct PopupMenu {
    std::uint64_t window = 0;
    std::uint64_t bar = 0;
    ScreenRect rect;
};

inline std::vector<PopupMenu> OpenPopups(Session& session)
{
    // A popup window of the main window holds one item bar, of the popup bars' identifier.
    constexpr int kPopupBarId = 59392;
    std::vector<PopupMenu> popups;
    const Json::Value windows = session.Viewer().Ask("windows");
    for (const Json::Value& window : windows["windows"]) {
        if (!window["visible"].asBool() || window["owner"].asUInt64() == 0)
            continue;
        const std::uint64_t handle = window["hwnd"].asUInt64();
        PopupMenu popup;
        popup.window = handle;
        // Popups come and go while the keys move through the bar: one that went is no popup.
        Json::Value children;
        Json::Value location;
        if (!session.Viewer().TryAsk("children " + std::to_string(handle), children))
            continue;
        for (const Json::Value& child : children["children"]) {
            if (child["id"].asInt64() == kPopupBarId && child["visible"].asBool())
                popup.bar = child["hwnd"].asUInt64();
        }
        if (popup.bar == 0 || !session.Viewer().TryAsk("acc " + std::to_string(handle) + " accLocation", location))
            continue;
        const Json::Value& place = location["location"];
        if (!place.isArray() || place.size() != 4)
            continue;
        popup.rect = {place[0].asInt(), place[1].asInt(), place[2].asInt(), place[3].asInt()};
        popups.push_back(popup);
    }
    return popups;
}

// An item of a popup's bar.
struct MenuItem {
    int child = 0;
    int role = 0;
    std::string name;
    ScreenRect rect;
};

inline std::vector<MenuItem> ItemsOf(Session& session, std::uint64_t bar)
{
    std::vector<MenuItem> items;
    const std::string window = std::to_string(bar);
    const int count = session.Viewer().Ask("acc " + window + " get_accChildCount")["count"].asInt();
    for (int child = 1; child <= count; ++child) {
        const std::string which = " --child " + std::to_string(child);
        // "acc <window> <property> --child <child>"
        const auto about = [&](const char* property) {
            std::string command = "acc " + window;
            command += property;
            command += which;
            return command;
        };
        MenuItem item;
        item.child = child;
        item.role = session.Viewer().Ask(about(" get_accRole"))["variant"]["value"].asInt();
        int status = 0;
        Json::Value reply;
        std::string error;
        if (platform::ParseJsonObject(session.Viewer().Client(about(" get_accName"), status), reply, error))
            item.name = reply["text"].isString() ? reply["text"].asString() : "";
        const Json::Value location = session.Viewer().Ask(about(" accLocation"))["location"];
        if (location.isArray() && location.size() == 4)
            item.rect = {location[0].asInt(), location[1].asInt(), location[2].asInt(), location[3].asInt()};
        items.push_back(item);
    }
    return items;
}

// The text item `child` (1 the first) of a popup's bar shows, as its accessible value; empty when
// the bar went.
inline std::string ItemText(Session& session, std::uint64_t bar, int child)
{
    Json::Value reply;
    if (!session.Viewer().TryAsk("acc " + std::to_string(bar) + " get_accValue --child " + std::to_string(child),
                                 reply))
        return {};
    return reply["text"].isString() ? reply["text"].asString() : std::string();
}

// The accessible state bits of item `child` of a popup's bar; 0 when the bar went.
inline long ItemState(Session& session, std::uint64_t bar, int child)
{
    Json::Value reply;
    if (!session.Viewer().TryAsk("acc " + std::to_string(bar) + " get_accState --child " + std::to_string(child),
                                 reply))
        return 0;
    return reply["variant"]["value"].asInt64();
}

// The bar of the sub-menu that item `child` of a popup's bar has open; 0 while it has none open.
inline std::uint64_t OpenSubMenuBar(Session& session, std::uint64_t bar, int child)
{
    Json::Value reply;
    if (!session.Viewer().TryAsk("acc " + std::to_string(bar) + " get_accChild --child " + std::to_string(child),
                                 reply) ||
        reply["variant"]["vt"].asString() != "DISPATCH")
        return 0;
    return reply["variant"]["hwnd"].asUInt64();
}

}
