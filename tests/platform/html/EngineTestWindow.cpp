/*
 * Runs engine windows for the tests and reads back what they draw. A PageScript travels through
 * CreateWindowExW's last argument to the window procedure, which registers its address with the
 * load callback and the event handler, so one object is both the source of the answers and the log
 * of what happened. The load and the wait for the document take place during creation, so the
 * script must be filled beforehand. The pixel helpers read from the current display, which must be
 * the headless one.
 */
#include "tests/platform/html/EngineTestWindow.h"

#include "platform/base/Utf8.h"
#include "platform/display/DisplayHost.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/html/SciterFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/Messages.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

// The size is declared separately because sizeof cannot be applied to an array of unknown bound.
extern const unsigned char kTestPages[];
extern const std::size_t kTestPagesSize;

namespace htmltest {

namespace {

using platform::html::SciterFunctions;

const SciterFunctions& Engine()
{
    return *platform::html::SciterAPI();
}

platform::html::PageArchiveHandle TestArchive()
{
    // Opened at the first request and then shared by all windows of the process; nothing here
    // closes it.
    static const platform::html::PageArchiveHandle archive =
        Engine().SciterOpenArchive(kTestPages, static_cast<UINT>(kTestPagesSize));
    return archive;
}

// Notifications other than load requests get 0. A load request is logged, then checked against the
// dropped set, the answer table and the archive, in that order, so a URL both dropped and answered
// is dropped.
UINT Callback(platform::html::SciterNotification* notification, LPVOID parameter)
{
    auto& script = *static_cast<PageScript*>(parameter);
    if (notification->code != platform::html::kNotifyLoadData)
        return 0;
    const auto* load = reinterpret_cast<platform::html::SciterLoadDataNotification*>(notification);
    const std::string uri = platform::WideToUtf8(load->uri);
    // Logged before anything is decided, so dropped and unanswered URLs appear in the list too.
    script.requests.push_back(uri);
    if (script.dropped.contains(uri))
        return platform::html::kLoadDiscard;
    if (const auto found = script.answers.find(uri); found != script.answers.end()) {
        // The data is handed over while the engine is still inside its request, which is why no
        // test has to wait for an answer.
        EXPECT_TRUE(Engine().SciterDataReady(notification->window, load->uri,
                                             reinterpret_cast<const BYTE*>(found->second.data()),
                                             static_cast<UINT>(found->second.size())));
        return platform::html::kLoadOk;
    }
    constexpr std::string_view kApp = "this://app/";
    if (uri.starts_with(kApp)) {
        const BYTE* bytes = nullptr;
        UINT length = 0;
        if (Engine().SciterGetArchiveItem(TestArchive(), platform::Utf8ToWide(uri.substr(kApp.size())).c_str(), &bytes,
                                          &length)) {
            EXPECT_TRUE(Engine().SciterDataReady(notification->window, load->uri, bytes, length));
        }
    }
    return platform::html::kLoadOk;
}

BOOL EventProc(LPVOID tag, platform::html::ElementHandle element, UINT group, LPVOID parameters)
{
    auto& script = *static_cast<PageScript*>(tag);
    if (group == platform::html::kHandleBehaviorEvent) {
        const auto* event = static_cast<platform::html::BehaviorEventParameters*>(parameters);
        // The event arrives once sinking and once bubbling; counting only the sinking one makes
        // the counter go up by one for each document.
        if (event->cmd == (platform::html::kDocumentReady | platform::html::kSinking))
            ++script.readyEvents;
    }
    // An empty std::function would throw when called, hence the test before the call.
    return script.onEvent && script.onEvent(element, group, parameters) ? TRUE : FALSE;
}

LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    BOOL handled = FALSE;
    // The engine gets WM_CREATE as well, before the calls below use the window.
    const LRESULT result = Engine().SciterProcND(window, message, wParam, lParam, &handled);
    if (message != WM_CREATE)
        return handled ? result : DefWindowProcW(window, message, wParam, lParam);
    auto& script = *static_cast<PageScript*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    // Both must be in place before the page is loaded: the load's requests go to the callback, and
    // the ready event ends the wait below.
    Engine().SciterSetCallback(window, &Callback, &script);
    Engine().SciterWindowAttachEventHandler(window, &EventProc, &script, 0xFFFF);
    if (!script.page.empty()) {
        script.loaded = Engine().SciterLoadFile(window, platform::Utf8ToWide(script.page).c_str()) != FALSE;
        // The wait of the program's windows, bounded here: the test's answers all come at once,
        // so the document is ready at the first idle message.
        if (script.loaded) {
            // At most 50 idle messages, so a document that never gets ready leaves readyEvents at
            // 0 instead of hanging the test.
            for (int i = 0; i < 50 && script.readyEvents == 0; ++i) {
                PassIdle(window);
                ++script.idlesWaited;
            }
            // One idle message more after the document is ready; it is not part of idlesWaited.
            PassIdle(window);
        }
        Engine().SciterUpdateWindow(window);
    }
    // Any result but -1 lets the creation go on, so a page that failed to load still gives a
    // window and shows only in script.loaded.
    return 0;
}

HWND MakeEngineWindow(PageScript& script, DWORD style, int width, int height)
{
    const LPCWSTR windowClass = qvtest::WindowClassOnce(L"HtmlTestWindow", &Procedure);
    // By the time this call returns, WM_CREATE has been handled and the script holds the results
    // of the load.
    const HWND window =
        CreateWindowExW(0, windowClass, L"", style, 0, 0, width, height, nullptr, nullptr, nullptr, &script);
    EXPECT_NE(window, nullptr);
    return window;
}

platform::DisplayHeadless& Screen()
{
    // Ends the process when the current display is not headless, as there is no object to return a
    // reference to.
    auto* host = dynamic_cast<platform::DisplayHeadless*>(platform::GetDisplayHost().get());
    if (host == nullptr)
        std::abort();
    return *host;
}

}

PageScript TestPageScript()
{
    PageScript script;
    script.page = "this://app/test.html";
    script.answers = {
        {"str:IDS_INCLUDED", "<span class=\"answer\">MMMM</span>"},
        {"extra:mixin.css", "@const FONT-SIZE: 20px;"},
        {"dicom:picture", MakeBmp(4, 4, 24, RGB(200, 0, 200))},
    };
    script.dropped = {"str:IDS_DROPPED"};
    return script;
}

HWND CreateEngineWindow(PageScript& script, int width, int height)
{
    return MakeEngineWindow(script, WS_POPUP | WS_VISIBLE, width, height);
}

HWND CreateHiddenEngineWindow(PageScript& script, int width, int height)
{
    return MakeEngineWindow(script, WS_POPUP, width, height);
}

// Calls the engine directly, past the message queue and the window procedure, so it also works
// while WM_CREATE is still being handled.
void PassIdle(HWND window)
{
    static const UINT idle = RegisterWindowMessageW(L"HSmileIdle");
    BOOL handled = FALSE;
    Engine().SciterProcND(window, idle, 0, 0, &handled);
}

void Repaint(HWND window)
{
    // UpdateWindow paints only if something is invalid, and then sends WM_PAINT before it returns;
    // without this line it could do nothing.
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
}

COLORREF PixelAt(HWND window, int x, int y)
{
    // Stays CLR_INVALID if the read fails, which differs from white, so InkedRows would count such
    // a pixel as ink.
    COLORREF colour = CLR_INVALID;
    EXPECT_TRUE(Screen().ReadWindowPixel(window, POINT{x, y}, colour));
    return colour;
}

int InkedRows(HWND window, const RECT& area)
{
    int rows = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        bool ink = false;
        // Stops at the first pixel that is not white; the right and bottom edges of the area are
        // left out.
        for (int x = area.left; x < area.right && !ink; ++x)
            ink = PixelAt(window, x, y) != RGB(255, 255, 255);
        rows += ink ? 1 : 0;
    }
    return rows;
}

bool HasColour(HWND window, const RECT& area, COLORREF colour)
{
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF seen = PixelAt(window, x, y);
            // For RGB(0xC0, 0, 0) red may be 152 to 232 and green and blue up to 40, so white does
            // not match.
            if (std::abs(GetRValue(seen) - GetRValue(colour)) <= 40 &&
                std::abs(GetGValue(seen) - GetGValue(colour)) <= 40 &&
                std::abs(GetBValue(seen) - GetBValue(colour)) <= 40)
                return true;
        }
    return false;
}

void SaveScreenshot(HWND window, const char* name)
{
    std::string error;
    EXPECT_TRUE(Screen().SaveWindowScreenshot(window, std::string(name) + ".png", error)) << error;
}

std::string MakeBmp(int width, int height, int bits, COLORREF colour, int claimedHeight)
{
    const int rows = std::abs(height);
    // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits take 9 bytes and are stored
    // in 12.
    const int stride = (width * bits / 8 + 3) & ~3;
    const int palette = bits == 8 ? 256 * 4 : 0;
    // The pixels follow the 14-byte file header, the 40-byte info header and the palette: at 54
    // for 24 bits, at 1078 for 8.
    const std::uint32_t pixelsAt = 14 + 40 + static_cast<std::uint32_t>(palette);
    std::string out;
    // Writes the lowest byte first, as the format requires.
    auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>(value >> (8 * i)));
    };
    out += "BM";
    // Sizes follow the rows really written, even when claimedHeight puts another height in the
    // header. A 4 x 4 picture of 24 bits gives 54 + 48 = 102.
    put(pixelsAt + static_cast<std::uint32_t>(stride * rows), 4);
    put(0, 4);
    put(pixelsAt, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(width), 4);
    put(static_cast<std::uint32_t>(claimedHeight != 0 ? claimedHeight : height), 4);
    put(1, 2);
    put(static_cast<std::uint32_t>(bits), 2);
    put(0, 4);
    put(static_cast<std::uint32_t>(stride * rows), 4);
    put(2835, 4);
    put(2835, 4);
    put(bits == 8 ? 256 : 0, 4);
    put(0, 4);
    // Entry i has i in blue, green and red and 0 in the fourth byte, so a palette index is also
    // its grey level.
    for (int i = 0; i < palette / 4; ++i)
        put(static_cast<std::uint32_t>(i * 0x010101), 4);
    for (int y = 0; y < rows; ++y) {
        std::string row(static_cast<std::size_t>(stride), '\0');
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(x * bits / 8);
            if (bits == 8) {
                row[at] = static_cast<char>(GetRValue(colour));
            } else {
                // Pixels are stored blue first. At 32 bits the fourth byte stays 0.
                row[at] = static_cast<char>(GetBValue(colour));
                row[at + 1] = static_cast<char>(GetGValue(colour));
                row[at + 2] = static_cast<char>(GetRValue(colour));
            }
        }
        out += row;
    }
    return out;
}

}
