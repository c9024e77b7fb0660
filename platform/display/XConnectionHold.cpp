/*
 * Opens an xcb connection with retries, keeps it until destruction and sends small requests over
 * it, waiting for the server's answers. A missing connection or a failed reply turns into false, 0
 * or an empty list. m_connection is set only by the constructor, and each request method tests it
 * for null first. Atoms and the root window are looked up again at each call. Events are read only
 * while the clipboard is handed over, and unrelated ones are dropped there.
 */
#include "platform/display/XConnectionHold.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

namespace platform {
namespace {

using namespace std::chrono_literals;

// xcb hands out replies, errors and events as malloc blocks, so they must go to free, not delete.
struct FreeReply {
    void operator()(void* reply) const noexcept { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

// Reads the first screen from the setup data that xcb already holds, so this needs no round trip
// to the server.
xcb_window_t RootOf(xcb_connection_t* connection)
{
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    return screens.rem > 0 ? screens.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

// The atom of `name`; none when the server does not know it yet, unless `make`.
xcb_atom_t AtomOf(xcb_connection_t* connection, const char* name, bool make = false)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, make ? 0 : 1, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The window a property of type WINDOW names, or none.
xcb_window_t WindowProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    // Offset and length count 32-bit units, so this reads a single window id. A property of
    // another type comes back with its real type and no value, hence the test of both type and
    // length.
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!reply || reply->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(reply.get()) < 4)
        return XCB_WINDOW_NONE;
    xcb_window_t named = XCB_WINDOW_NONE;
    std::memcpy(&named, xcb_get_property_value(reply.get()), sizeof named);
    return named;
}

}

// The pauses run 10, 20, 40, 80, 160 and then 250 ms, each cut to what is left of the patience. At
// least one try is made, even with a patience of zero. The steady clock keeps changes of the
// system time from stretching or cutting the wait.
XConnectionHold::XConnectionHold(std::chrono::milliseconds patience)
{
    const auto start = std::chrono::steady_clock::now();
    auto pause = 10ms;
    for (int attempt = 1;; ++attempt) {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        // A failed connect still returns a connection, in its error state, which is freed like one.
        if (xcb_connection_has_error(connection) == 0) {
            m_connection = connection;
            const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            m_report = attempt == 1 ? "the X server accepted the first connection"
                                    : "the X server accepted connection try " + std::to_string(attempt) + " after "
                                          + std::to_string(waited.count()) + " ms (it was starting over)";
            return;
        }
        xcb_disconnect(connection);
        const auto waited = std::chrono::steady_clock::now() - start;
        if (waited >= patience) {
            m_report = "the X server refused " + std::to_string(attempt) + " connection tries in "
                       + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()) + " ms";
            return;
        }
        // A server that is starting over takes a few milliseconds; one that does not answer is
        // not asked more often than every quarter of a second.
        std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(
            pause, std::chrono::duration_cast<std::chrono::milliseconds>(patience - waited)));
        pause = std::min<std::chrono::milliseconds>(pause * 2, 250ms);
    }
}

XConnectionHold::~XConnectionHold()
{
    if (m_connection != nullptr)
        xcb_disconnect(m_connection);
}

// Follows the property from the root to the window it names, then checks that this window names
// itself. If the server does not know the property's name, no manager can have set it, and the
// answer is false at once.
bool XConnectionHold::HasWindowManager() const
{
    if (m_connection == nullptr)
        return false;
    const xcb_window_t root = RootOf(m_connection);
    const xcb_atom_t check = AtomOf(m_connection, "_NET_SUPPORTING_WM_CHECK");
    if (root == XCB_WINDOW_NONE || check == XCB_ATOM_NONE)
        return false;
    // The manager's own window names itself too; a stale property left by one that ended does not.
    const xcb_window_t named = WindowProperty(m_connection, root, check);
    return named != XCB_WINDOW_NONE && WindowProperty(m_connection, named, check) == named;
}

// Works through neighbouring pairs from the bottom: for A, B, C it puts B above A, then C above B,
// so each step builds on the one before. A refused pair makes the result false but does not stop
// the rest. True does not say that a window manager followed a request passed on to it.
bool XConnectionHold::Restack(const std::vector<std::uint32_t>& bottomFirst) const
{
    if (m_connection == nullptr)
        return false;
    const xcb_window_t root = RootOf(m_connection);
    bool done = true;
    for (std::size_t i = 1; i < bottomFirst.size(); ++i) {
        // The values must stand in the order of their mask bits, sibling before stack mode.
        const std::uint32_t values[] = {bottomFirst[i - 1], XCB_STACK_MODE_ABOVE};
        const std::uint16_t mask = XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE;
        const xcb_void_cookie_t cookie = xcb_configure_window_checked(m_connection, bottomFirst[i], mask, values);
        // Waits for the server's verdict on this request; null means that it succeeded.
        const Reply<xcb_generic_error_t> error(xcb_request_check(m_connection, cookie));
        if (!error)
            continue;
        if (error->error_code != XCB_MATCH) {
            done = false;
            continue;
        }
        // Not siblings: a window manager holds them in frames of its own, and is asked instead
        // with the request it would have received.
        xcb_configure_request_event_t request{};
        request.response_type = XCB_CONFIGURE_REQUEST;
        request.parent = root;
        request.window = bottomFirst[i];
        request.sibling = bottomFirst[i - 1];
        request.stack_mode = XCB_STACK_MODE_ABOVE;
        request.value_mask = mask;
        // An X event is 32 bytes on the wire and xcb_send_event reads that many, while the request
        // structure is shorter. The zeroed buffer fills the rest.
        char event[32]{};
        std::memcpy(event, &request, sizeof request);
        xcb_send_event(m_connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY, event);
    }
    // One answer from the server: everything sent before it is done.
    const Reply<xcb_get_input_focus_reply_t> sync(
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    return done && sync != nullptr;
}

// `placement` is written only on success.
bool XConnectionHold::PlacementOf(std::uint32_t window, Placement& placement) const
{
    if (m_connection == nullptr || window == 0)
        return false;
    // Both requests go out before either reply is awaited, which saves a round trip. The geometry
    // gives a position relative to the parent, which may be a manager's frame, so only the size is
    // taken from it. The place comes from translating the window's own corner to the root: a
    // window at (4, 24) inside a borderless frame at (100, 50) is at (104, 74).
    const auto geometryCookie = xcb_get_geometry(m_connection, window);
    const auto screenCookie = xcb_translate_coordinates(m_connection, window, RootOf(m_connection), 0, 0);
    const Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(m_connection, geometryCookie, nullptr));
    const Reply<xcb_translate_coordinates_reply_t> screen(xcb_translate_coordinates_reply(m_connection, screenCookie, nullptr));
    if (!geometry || !screen)
        return false;
    placement = Placement{screen->dst_x, screen->dst_y, geometry->width, geometry->height};
    return true;
}

// 0 also covers a failed request and a server that does not know the selection's name yet.
std::uint32_t XConnectionHold::ClipboardOwner() const
{
    if (m_connection == nullptr)
        return 0;
    const xcb_atom_t clipboard = AtomOf(m_connection, "CLIPBOARD");
    if (clipboard == XCB_ATOM_NONE)
        return 0;
    const Reply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, clipboard), nullptr));
    return reply ? reply->owner : 0;
}

// Sends one conversion request to the manager, then alternates between `serve` and polling until
// the answer, the deadline or a broken connection. No answer counts as false.
bool XConnectionHold::HandClipboardToManager(const std::function<void()>& serve, std::chrono::milliseconds patience) const
{
    if (m_connection == nullptr)
        return false;
    const xcb_atom_t manager = AtomOf(m_connection, "CLIPBOARD_MANAGER");
    // These two names are made if need be, since the request has to carry them. The manager's name
    // is only looked up: if it is unknown, nobody can own that selection.
    const xcb_atom_t save = AtomOf(m_connection, "SAVE_TARGETS", true);
    const xcb_atom_t answer = AtomOf(m_connection, "QV_CLIPBOARD_SAVED", true);
    if (manager == XCB_ATOM_NONE || save == XCB_ATOM_NONE || answer == XCB_ATOM_NONE)
        return false;
    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, manager), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return false;   // no manager runs
    // The manager answers to a window: one of ours, never shown.
    const xcb_window_t requestor = xcb_generate_id(m_connection);
    // An input-only window must have depth 0 and border width 0, and it still needs a size of at
    // least 1 by 1.
    xcb_create_window(m_connection, 0, requestor, RootOf(m_connection), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_convert_selection(m_connection, requestor, manager, save, answer, XCB_CURRENT_TIME);
    // Polling does not send what xcb has buffered, so without this flush the manager might not be
    // asked before the deadline.
    xcb_flush(m_connection);
    std::optional<bool> kept;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!kept && std::chrono::steady_clock::now() < deadline) {
        // The loop has no wait of its own: a `serve` that returns at once makes it spin, and a
        // slow one can overrun the patience, as the deadline is tested only between rounds.
        serve();
        while (xcb_generic_event_t* raw = xcb_poll_for_event(m_connection)) {
            const Reply<xcb_generic_event_t> event(raw);
            // The top bit marks an event sent by another client, as a selection's answer is, and
            // is masked off before comparing.
            if ((event->response_type & 0x7F) != XCB_SELECTION_NOTIFY)
                continue;
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
            // An answer without a property means that the manager refused.
            if (notify->requestor == requestor && notify->selection == manager)
                kept = notify->property != XCB_ATOM_NONE;
        }
        // A broken connection delivers no more events, so waiting on would only use up the
        // patience.
        if (xcb_connection_has_error(m_connection) != 0)
            break;
    }
    // This also removes the answer property if the manager set one on the window.
    xcb_destroy_window(m_connection, requestor);
    xcb_flush(m_connection);
    return kept.value_or(false);
}

bool XConnectionHold::GiveFocus(std::uint32_t window) const
{
    if (m_connection == nullptr)
        return false;
    const xcb_void_cookie_t cookie =
        xcb_set_input_focus_checked(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_generic_error_t* error = xcb_request_check(m_connection, cookie);
    std::free(error);
    return error == nullptr;
}

std::uint32_t XConnectionHold::FocusWindow() const
{
    if (m_connection == nullptr)
        return 0;
    const Reply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    return reply ? reply->focus : 0;
}

bool XConnectionHold::QueryPointer(Pointer& pointer) const
{
    if (m_connection == nullptr)
        return false;
    const Reply<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, RootOf(m_connection)), nullptr));
    // With the pointer on another screen the coordinates would belong to that screen's root, so
    // `pointer` is left unchanged.
    if (!reply || reply->same_screen == 0)
        return false;
    pointer.x = reply->root_x;
    pointer.y = reply->root_y;
    // The mask holds modifier keys as well as buttons, so each button's bit is tested by itself.
    pointer.left = (reply->mask & XCB_BUTTON_MASK_1) != 0;
    pointer.middle = (reply->mask & XCB_BUTTON_MASK_2) != 0;
    pointer.right = (reply->mask & XCB_BUTTON_MASK_3) != 0;
    return true;
}

// The server lists the root's children bottom first, so walking them in that order gives the
// result without sorting. The order and duplicates of `windows` have no effect. An empty result
// can also mean that the query failed.
std::vector<std::uint32_t> XConnectionHold::StackingOf(const std::vector<std::uint32_t>& windows) const
{
    std::vector<std::uint32_t> order;
    if (m_connection == nullptr)
        return order;
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, RootOf(m_connection)), nullptr));
    if (!tree)
        return order;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    for (int i = 0; i < count; ++i) {
        if (std::find(windows.begin(), windows.end(), children[i]) != windows.end())
            order.push_back(children[i]);
    }
    return order;
}

}
