#pragma once
// The viewer the tree builds as the automation client sees it, for the checks and benchmarks of
// the real program: its main window, the image views in it, what each names as its shown image
// and where its bitmap lies on the screen, and its log; and the settings it starts with.
#include "platform/access/AutomationJson.h"
#include "tests/TestProgramPaths.h"
#include "tests/ViewerSettingsWriter.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qvtest {

// The menu bar's control identifier.
inline constexpr int kMenuBarId = 59398;

struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    POINT Centre() const { return {left + width / 2, top + height / 2}; }
    bool HasRoom() const { return width > 0 && height > 0; }
    bool operator==(const ScreenRect&) const = default;
};

// What the viewer does at its start when no study is named to open: the checks of other things
// keep the main window free of the studies explorer, which a fresh home offers at every start.
enum class StudiesSearchAtStart { Off, AsSettingsSay };

// The running viewer as the automation client sees it.
class Session {
public:
    Session(const StudyStore& store, const std::filesystem::path& home,
            StudiesSearchAtStart searchAtStart = StudiesSearchAtStart::Off)
        : m_store(store), m_viewer(home), m_searchAtStart(searchAtStart)
    {
    }

    RealViewer& Viewer() { return m_viewer; }

    // Runs `write` before the start in a process of its own whose settings store is the one the
    // viewer will read (see WriteViewerSettings). False, with a failure, when the writer did not
    // end well or the home holds no store afterwards.
    bool WriteSettings(const std::function<void()>& write) { return WriteViewerSettings(m_viewer.Home(), write); }

    std::uint64_t Frame() const { return m_frame; }
    // The main window's X window. The display host makes a window's X window again when it
    // takes a shape a plain one cannot, so one that went is looked for again by its title.
    [[nodiscard]] const std::string& XWindow()
    {
        int status = 0;
        Run("xdotool getwindowname " + m_xWindow, status);
        if (status != 0)
            m_xWindow = FindXWindow(30);
        return m_xWindow;
    }

    // Starts the viewer with `arguments` and waits for its main window on the screen and in
    // the program's own list; false, with a failure, when it did not come.
    bool Start(const std::vector<std::string>& arguments)
    {
        if (m_searchAtStart == StudiesSearchAtStart::Off && !WriteStudiesSearchAtStart(m_viewer.Home(), false))
            return false;
        if (!WriteNoDeviceToAsk(m_viewer.Home()))
            return false;
        m_viewer.Start(arguments);
        int status = 0;
        const std::string found = Run(SearchUntilFound(60, "--name '^Quenry Vada'"), status);
        if (status != 0) {
            ADD_FAILURE() << "no main window: " << found << m_viewer.Log();
            return false;
        }
        Json::Value windows;
        std::string title;
        const bool listed = WaitUntil([&] {
            m_frame = 0;
            // The window can show before the automation channel listens: no reply yet is no
            // failure while the wait lasts.
            if (!m_viewer.TryAsk("windows", windows))
                return false;
            for (const Json::Value& window : windows["windows"]) {
                // The studies explorer the viewer may offer at its start is modal: the main
                // window behind it is disabled while it shows.
                const bool enabled =
                    window["enabled"].asBool() || m_searchAtStart == StudiesSearchAtStart::AsSettingsSay;
                if (window["class"].asString() == "QuenryWindowClass" && window["owner"].asUInt64() == 0 &&
                    window["visible"].asBool() && enabled && HasMenuBar(window["hwnd"].asUInt64())) {
                    m_frame = window["hwnd"].asUInt64();
                    title = window["text"].asString();
                }
            }
            return m_frame != 0;
        });
        EXPECT_TRUE(listed) << "the main window in the program's list: " << platform::WriteJson(windows);
        if (!listed)
            return false;
        // The loading window shows a title of the same start while the study loads, and another
        // viewer may run beside this one: the main window's X window is the one of its whole
        // title among this process's windows.
        m_title = title;
        m_xWindow = FindXWindow(30);
        if (m_xWindow.empty()) {
            ADD_FAILURE() << "no X window titled " << title;
            return false;
        }
        GiveKeyboardFocus();
        m_viewer.Command(m_frame, "VIEWS_DRAW_CONTEXT_ENABLE", "{}");
        return true;
    }

    // The shell command of an xdotool search that waits for a window, for at most `seconds`. A
    // window that goes while the search walks the tree fails the search with BadWindow (its own
    // waiting ends then), so a failed search is simply made again.
    static std::string SearchUntilFound(int seconds, const std::string& criteria)
    {
        return "timeout " + std::to_string(seconds) + " sh -c \"until xdotool search --sync " + criteria +
               " 2>/dev/null; do :; done\"";
    }

    // The X window of this process titled as the main window, within `seconds`; empty for none.
    std::string FindXWindow(int seconds) const
    {
        int status = 0;
        const std::string found = Run(SearchUntilFound(seconds, "--all --pid " + std::to_string(m_viewer.Process()) +
                                                                    " --name '^" + m_title + "$'"),
                                      status);
        return status == 0 ? found.substr(0, found.find('\n')) : std::string();
    }

    // Gives the main window the X keyboard focus, as a desktop's window manager does when a
    // window appears or comes back: the screen has no window manager of its own.
    void GiveKeyboardFocus()
    {
        int status = 0;
        const std::string output = Run("timeout 30 xdotool windowfocus --sync " + XWindow(), status);
        EXPECT_EQ(status, 0) << "the keyboard focus to the main window: " << output;
    }

    // The X window that has the keyboard focus; empty for none (or the pointer's window).
    static std::string XFocus()
    {
        int status = 0;
        const std::string output = Run("xdotool getwindowfocus", status);
        return status == 0 ? output.substr(0, output.find('\n')) : std::string();
    }

    // Where an X window lies on the screen, as the server has it.
    static ScreenRect XPlace(const std::string& window)
    {
        int status = 0;
        const std::string geometry = Run("xdotool getwindowgeometry " + window, status);
        ScreenRect place;
        if (const auto at = geometry.find("Position: "); at != std::string::npos)
            std::sscanf(geometry.c_str() + at, "Position: %d,%d", &place.left, &place.top);
        if (const auto at = geometry.find("Geometry: "); at != std::string::npos)
            std::sscanf(geometry.c_str() + at, "Geometry: %dx%d", &place.width, &place.height);
        return place;
    }

    // Whether the window holds a menu bar: the main window does, the loading window does not.
    bool HasMenuBar(std::uint64_t window)
    {
        Json::Value reply;
        if (!m_viewer.TryAsk("children " + std::to_string(window), reply))
            return false;
        for (const Json::Value& child : reply["children"]) {
            if (child["id"].asInt64() == kMenuBarId && child["visible"].asBool())
                return true;
        }
        return false;
    }

    // The visible windows below `window`, depth first.
    std::vector<Json::Value> Descendants(std::uint64_t window)
    {
        std::vector<Json::Value> found;
        std::vector<std::uint64_t> open{window};
        while (!open.empty()) {
            const std::uint64_t next = open.back();
            open.pop_back();
            // A window that went meanwhile (views of a layout being replaced) holds no children.
            Json::Value reply;
            if (!m_viewer.TryAsk("children " + std::to_string(next), reply))
                continue;
            for (const Json::Value& child : reply["children"]) {
                if (!child["visible"].asBool())
                    continue;
                found.push_back(child);
                open.push_back(child["hwnd"].asUInt64());
            }
        }
        return found;
    }

    // The description of a window: the JSON document a view answers, or null.
    Json::Value Description(std::uint64_t window)
    {
        int status = 0;
        const std::string output = m_viewer.Client("acc " + std::to_string(window) + " get_accDescription", status);
        Json::Value reply;
        std::string error;
        if (status != 0 || !platform::ParseJsonObject(output, reply, error) || !reply["text"].isString())
            return {};
        std::string text = reply["text"].asString();
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0)
            text.pop_back();
        Json::Value document;
        if (!platform::ParseJsonObject(text, document, error))
            return {};
        return document;
    }

    // The description of accessible child `child` (1 the first) of a window: the JSON document
    // it answers, or null.
    Json::Value ChildDescription(std::uint64_t window, int child)
    {
        int status = 0;
        const std::string output = m_viewer.Client(
            "acc " + std::to_string(window) + " get_accDescription --child " + std::to_string(child), status);
        Json::Value reply;
        Json::Value document;
        std::string error;
        if (status != 0 || !platform::ParseJsonObject(output, reply, error) || !reply["text"].isString() ||
            !platform::ParseJsonObject(reply["text"].asString(), document, error))
            return {};
        return document;
    }

    // The drawers of the view's corner texts, as the container among its accessible children
    // lists them (each with its "type", its cell "x" and "y", its "rect" in the view's client
    // pixels, and a text's "format" and "text"); null when no child lists them.
    Json::Value CornerTextDrawers(std::uint64_t view)
    {
        Json::Value reply;
        if (!m_viewer.TryAsk("acc " + std::to_string(view) + " get_accChildCount", reply))
            return {};
        const int count = reply["count"].asInt();
        for (int child = 1; child <= count; ++child) {
            const Json::Value description = ChildDescription(view, child);
            if (description.isMember("drawers"))
                return description["drawers"];
        }
        return {};
    }

    // The first of the container's drawers whose "type" is `type`; null when it lists none.
    static Json::Value DrawerOfType(const Json::Value& drawers, const std::string& type)
    {
        for (const Json::Value& drawer : drawers) {
            if (drawer["type"].asString() == type)
                return drawer;
        }
        return {};
    }

    // The image views below `top` (the main window when 0), in the order of their places on the
    // screen, rows first.
    std::vector<std::uint64_t> ImageViews(std::uint64_t top = 0)
    {
        std::vector<std::pair<ScreenRect, std::uint64_t>> views;
        for (const Json::Value& child : Descendants(top != 0 ? top : m_frame)) {
            const std::uint64_t window = child["hwnd"].asUInt64();
            const Json::Value description = Description(window);
            if (!description.isMember("viewState"))
                continue;
            // A view the layout replaced since the windows were listed is no view of it.
            Json::Value reply;
            if (!m_viewer.TryAsk("acc " + std::to_string(window) + " accLocation", reply))
                continue;
            views.emplace_back(RectOf(reply), window);
        }
        std::sort(views.begin(), views.end(), [](const auto& a, const auto& b) {
            return a.first.top != b.first.top ? a.first.top < b.first.top : a.first.left < b.first.left;
        });
        std::vector<std::uint64_t> windows;
        windows.reserve(views.size());
        for (const auto& [rect, window] : views)
            windows.push_back(window);
        return windows;
    }

    // The selected image view of the main window, waited for within the patience; 0 when
    // none came.
    std::uint64_t SelectedView()
    {
        std::uint64_t selected = 0;
        WaitUntil([&] {
            for (const std::uint64_t view : ImageViews()) {
                if (Description(view)["viewState"]["viewSelected"].asBool())
                    selected = view;
            }
            return selected != 0;
        });
        return selected;
    }

    ScreenRect Location(std::uint64_t window)
    {
        return RectOf(m_viewer.Ask("acc " + std::to_string(window) + " accLocation"));
    }

    // The rectangle of an accLocation reply; empty for a reply without one.
    static ScreenRect RectOf(const Json::Value& reply)
    {
        const Json::Value& location = reply["location"];
        if (!location.isArray() || location.size() != 4)
            return {};
        return {location[0].asInt(), location[1].asInt(), location[2].asInt(), location[3].asInt()};
    }

    // The rectangle a drawer's description gives ("left", "top", "right" and "bottom"), in the
    // pixels it names them in.
    static ScreenRect RectOfDrawer(const Json::Value& rect)
    {
        return {rect["left"].asInt(), rect["top"].asInt(), rect["right"].asInt() - rect["left"].asInt(),
                rect["bottom"].asInt() - rect["top"].asInt()};
    }

    // Turns the mouse wheel (xdotool's button 4 up, 5 down) over the middle of the selected
    // view, with a modifier key held when one is named.
    void Wheel(int button, const char* modifier = nullptr)
    {
        qvtest::XDo("mousemove " + qvtest::At(Location(SelectedView()).Centre()));
        if (modifier != nullptr)
            qvtest::XDo(std::string("keydown ") + modifier);
        qvtest::XDo("click " + std::to_string(button));
        if (modifier != nullptr)
            qvtest::XDo(std::string("keyup ") + modifier);
    }

    // The slice the view names as its shown image; -1 for another image or none.
    int SliceOfView(std::uint64_t view)
    {
        return m_store.SliceOf(Description(view)["viewState"]["viewContext"]["SOPInstanceUID"].asString());
    }

    // Screen pixels per image column and per image row of the view's bitmap of `columns` x `rows`
    // pixels, from where its last paint put the bitmap's corners; nothing before a paint.
    struct Zoom {
        double x = 0;
        double y = 0;
    };
    static std::optional<Zoom> ViewZoom(const Json::Value& description, int columns, int rows)
    {
        const Json::Value& position = description["drawContext"]["bitmapPosition"];
        if (!position.isObject() || columns <= 0 || rows <= 0)
            return std::nullopt;
        Zoom zoom;
        zoom.x = (position["TopRight"]["x"].asDouble() - position["TopLeft"]["x"].asDouble()) / columns;
        zoom.y = (position["BottomRight"]["y"].asDouble() - position["TopRight"]["y"].asDouble()) / rows;
        if (!(zoom.x > 0) || !(zoom.y > 0))
            return std::nullopt;
        return zoom;
    }
    std::optional<Zoom> ViewZoom(std::uint64_t view, int columns, int rows)
    {
        return ViewZoom(Description(view), columns, rows);
    }

    // Where the view's bitmap of the slice phantom lies on the screen, from its last paint;
    // nothing before one.
    std::optional<ImagePlace> PlaceOf(std::uint64_t view)
    {
        return PlaceOf(view, SlicePhantom::kSize, SlicePhantom::kSize);
    }
    // The same for a bitmap of `columns` x `rows` pixels.
    std::optional<ImagePlace> PlaceOf(std::uint64_t view, int columns, int rows)
    {
        const Json::Value description = Description(view);
        const std::optional<Zoom> zoom = ViewZoom(description, columns, rows);
        if (!zoom)
            return std::nullopt;
        const Json::Value& position = description["drawContext"]["bitmapPosition"];
        const ScreenRect at = Location(view);
        ImagePlace place;
        place.left = at.left + position["TopLeft"]["x"].asDouble();
        place.top = at.top + position["TopLeft"]["y"].asDouble();
        place.scaleX = zoom->x;
        place.scaleY = zoom->y;
        return place;
    }

    // Waits until the view names slice `slice` and the screen shows it; the last reading of
    // each, for a failure's message.
    bool ShowsSlice(std::uint64_t view, int slice, std::string& seen, bool inverted = false)
    {
        int named = -1;
        int shown = -1;
        const bool came = WaitUntil([&] {
            named = SliceOfView(view);
            const std::optional<ImagePlace> place = PlaceOf(view);
            shown = place ? SliceOnScreen(TakeScreenshot(), *place, inverted) : -1;
            return named == slice && shown == slice;
        });
        seen = "the view names slice " + std::to_string(named) + ", the screen shows " + std::to_string(shown) +
               ", not " + std::to_string(slice);
        return came;
    }

    // The log lines written since the last call.
    std::vector<std::string> NewLogLines()
    {
        const std::string log = m_viewer.Log();
        std::vector<std::string> lines;
        std::size_t at = std::min(m_logRead, log.size());
        while (at < log.size()) {
            const std::size_t end = log.find('\n', at);
            if (end == std::string::npos)
                break;
            lines.push_back(log.substr(at, end - at));
            at = end + 1;
        }
        m_logRead = at;
        return lines;
    }

private:
    const StudyStore& m_store;
    RealViewer m_viewer;
    StudiesSearchAtStart m_searchAtStart;
    std::uint64_t m_frame = 0;
    std::string m_xWindow;
    // The main window's whole title, by which its X window is found.
    std::string m_title;
    std::size_t m_logRead = 0;
};

}
