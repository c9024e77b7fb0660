// The desktop's clipboard on the on-screen host under Xvfb, after the program's windows are gone:
// other programs (xclip) still paste the program's text, and at the end the desktop's clipboard
// manager is given it. The screen has no clipboard manager of its own: a stand-in of the test's,
// on a connection of its own, keeps the text when asked to and serves it from then on.
#include "platform/display/DisplaySdl.h"
#include "platform/window/ClipboardFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/WindowClassOnce.h"
#include "tests/XvfbSmoke.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include <xcb/xcb.h>

namespace {

using qvtest::WaitUntil;

// The cast gives null when the installed host is of another kind. The tests use the result
// unchecked, so they must run with the SDL host installed.
std::shared_ptr<platform::DisplaySdl> Host()
{
    return std::dynamic_pointer_cast<platform::DisplaySdl>(platform::GetDisplayHost());
}

// What xclip pastes; empty when it got nothing within a few seconds.
std::string Paste()
{
    int status = 0;
    // The timeout turns an owner that never answers into a non-zero status, so a hang also comes
    // back as an empty string.
    const std::string text = qvtest::Run("timeout 5 xclip -o -selection clipboard -t UTF8_STRING", status);
    return status == 0 ? text : std::string();
}

// A shown window that puts `text` on the clipboard and is destroyed again.
void CopyFromAWindowThatCloses(const std::wstring& text)
{
    const HWND window = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvSdlClipboard", DefWindowProcW), L"copy",
                                        WS_POPUP, 20, 20, 80, 60, nullptr, nullptr, nullptr, nullptr);
    // A fatal assertion here returns from this helper alone: the calling test is marked failed but
    // carries on.
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
    ASSERT_TRUE(Host()->Flush());
    ASSERT_TRUE(platform::PutClipboardText(window, text));
    // The copy is flushed while its window still exists, so a later paste shows that the text
    // outlives the window.
    ASSERT_TRUE(Host()->Flush());
    DestroyWindow(window);
}

// The stand-in clipboard manager: owns CLIPBOARD_MANAGER; asked to save the targets, it fetches
// the clipboard's text as UTF8_STRING, takes the clipboard over, answers, and serves the text.
class StandInClipboardManager {
public:
    StandInClipboardManager()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        // Even a failed connect yields a connection object, which the destructor releases. The
        // thread stays unstarted, and Runs() reports that.
        if (xcb_connection_has_error(m_connection) != 0)
            return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        // Never mapped: the window exists to own selections, receive events and hold the fetched
        // text as a property.
        xcb_create_window(m_connection, 0, m_window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        m_manager = Atom("CLIPBOARD_MANAGER");
        m_clipboard = Atom("CLIPBOARD");
        m_save = Atom("SAVE_TARGETS");
        m_targets = Atom("TARGETS");
        m_utf8 = Atom("UTF8_STRING");
        m_copy = Atom("QV_MANAGER_COPY");
        m_stop = Atom("QV_MANAGER_STOP");
        xcb_set_selection_owner(m_connection, m_window, m_manager, XCB_CURRENT_TIME);
        xcb_flush(m_connection);
        // Started last: the window and the atoms are complete by now and never change afterwards,
        // so the thread reads them without a lock.
        m_thread = std::thread([this] { Serve(); });
    }
    // The thread blocks waiting for events, so a message to its own window wakes it. It must be
    // joined before the disconnect, because it uses the connection until it ends.
    ~StandInClipboardManager()
    {
        if (m_thread.joinable()) {
            xcb_client_message_event_t stop{};
            stop.response_type = XCB_CLIENT_MESSAGE;
            stop.format = 32;
            stop.window = m_window;
            stop.type = m_stop;
            // With an empty event mask the server delivers the event to the client that created
            // the window, which is this connection.
            xcb_send_event(m_connection, 0, m_window, 0, reinterpret_cast<const char*>(&stop));
            xcb_flush(m_connection);
            m_thread.join();
        }
        xcb_disconnect(m_connection);
    }
    StandInClipboardManager(const StandInClipboardManager&) = delete;
    StandInClipboardManager& operator=(const StandInClipboardManager&) = delete;

    // Tells that the constructor got as far as starting the thread; it stays true until the join,
    // even if the loop has ended.
    bool Runs() const { return m_thread.joinable(); }
    bool WasAskedToSave() const { return m_askedToSave; }

private:
    xcb_atom_t Atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return atom;
    }

    // The property tells the requestor the outcome: its name says the data is stored there,
    // XCB_ATOM_NONE is a refusal. Data must therefore be written before this is called.
    void Notify(const xcb_selection_request_event_t& request, xcb_atom_t property)
    {
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = property;
        xcb_send_event(m_connection, 0, request.requestor, 0, reinterpret_cast<const char*>(&notify));
    }

    // A save takes two turns of the loop: the request starts a conversion of the clipboard, and
    // the owner's answer arrives later as a separate event. Until then the requestor's event is
    // kept in `saving`.
    void Serve()
    {
        std::optional<xcb_selection_request_event_t> saving;   // the save request being answered
        while (xcb_generic_event_t* event = xcb_wait_for_event(m_connection)) {
            // The top bit marks events made with SendEvent, as the stop message and a selection
            // owner's answer are: 159 & 0x7F gives 31, XCB_SELECTION_NOTIFY.
            const int type = event->response_type & 0x7F;
            bool stop = false;
            if (type == XCB_CLIENT_MESSAGE) {
                stop = reinterpret_cast<xcb_client_message_event_t*>(event)->type == m_stop;
            } else if (type == XCB_SELECTION_REQUEST) {
                const auto request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
                if (request.selection == m_manager && request.target == m_save) {
                    m_askedToSave = true;
                    saving = request;
                    xcb_convert_selection(m_connection, m_window, m_clipboard, m_utf8, m_copy, XCB_CURRENT_TIME);
                } else if (request.selection == m_clipboard && request.target == m_targets) {
                    const xcb_atom_t offered[] = {m_targets, m_utf8};
                    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                                        XCB_ATOM_ATOM, 32, 2, offered);
                    Notify(request, request.property);
                } else if (request.selection == m_clipboard && request.target == m_utf8) {
                    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, m_utf8,
                                        8, static_cast<std::uint32_t>(m_text.size()), m_text.data());
                    Notify(request, request.property);
                } else {
                    // Anything else is refused outright, so the requestor is not left waiting.
                    Notify(request, XCB_ATOM_NONE);
                }
            } else if (type == XCB_SELECTION_NOTIFY && saving) {
                const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
                bool kept = false;
                // XCB_ATOM_NONE means the conversion failed, for instance because nobody owns the
                // clipboard; the save is then refused too.
                if (notify->property != XCB_ATOM_NONE) {
                    // The length counts 4-byte units, so 1 << 20 reads up to 4 MiB. The property
                    // is deleted once read to its end.
                    xcb_get_property_reply_t* reply = xcb_get_property_reply(
                        m_connection, xcb_get_property(m_connection, 1, m_window, m_copy, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20),
                        nullptr);
                    if (reply != nullptr) {
                        m_text.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                                      static_cast<std::size_t>(xcb_get_property_value_length(reply)));
                        kept = true;
                    }
                    std::free(reply);
                }
                // The clipboard is taken over before the answer goes out. The server handles one
                // connection's requests in order, so a requestor that quits on hearing of success
                // leaves the text with an owner.
                if (kept)
                    xcb_set_selection_owner(m_connection, m_window, m_clipboard, XCB_CURRENT_TIME);
                Notify(*saving, kept ? saving->property : xcb_atom_t{XCB_ATOM_NONE});
                saving.reset();
            }
            std::free(event);
            // Waiting for events does not send buffered requests; without this flush the answers
            // and the conversion could stay unsent while the loop blocks.
            xcb_flush(m_connection);
            if (stop)
                break;
        }
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_window = 0;
    xcb_atom_t m_manager = 0, m_clipboard = 0, m_save = 0, m_targets = 0, m_utf8 = 0, m_copy = 0, m_stop = 0;
    std::string m_text;   // the manager's thread alone
    std::atomic<bool> m_askedToSave{false};
    std::thread m_thread;
};

TEST(SdlClipboard, OtherProgramsPasteTheTextAfterTheLastWindowClosed)
{
    CopyFromAWindowThatCloses(L"copied \u00E4");
    // A batch after the window's end, whose close would have ended the display thread.
    ASSERT_TRUE(Host()->Flush());
    // No window is left, yet the thread must live on to answer pastes.
    EXPECT_TRUE(Host()->IsDisplayThreadRunning());
    // U+00E4 becomes the two bytes C3 A4 in UTF-8, so this checks the conversion as well.
    EXPECT_EQ(Paste(), "copied \xC3\xA4");
}

// Defined last because it shuts down the host that the other test needs running.
TEST(SdlClipboard, AtTheEndTheDesktopsClipboardManagerIsGivenTheText)
{
    StandInClipboardManager manager;
    ASSERT_TRUE(manager.Runs());
    CopyFromAWindowThatCloses(L"kept by the manager");
    Host()->Shutdown();
    // Read without waiting: the request must have reached the manager's thread by the time
    // Shutdown returns.
    EXPECT_TRUE(manager.WasAskedToSave());
    // The host is shut down and `manager` is still alive, so the text has to come from the
    // manager.
    EXPECT_EQ(Paste(), "kept by the manager");
}

}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // An unreachable server is only reported here; the exit code comes from RunTestsOnSdlHost
    // either way.
    if (!qvtest::WaitForXServer())
        std::fprintf(stderr, "the X server of DISPLAY accepts no connection\n");
    return qvtest::RunTestsOnSdlHost();
}
