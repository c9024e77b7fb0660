/*
 * Gives the menu tests a real owner window and a record of what it is sent. The window procedure
 * appends messages to one list that all tests share, and the queries hand out copies of it. The
 * list is emptied in set-up and again once the owner has focus, so a test sees only what its own
 * menus cause.
 */
#include "MenuTestSupport.h"

#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/HeadlessScreen.h"
#include "tests/WindowClassOnce.h"

namespace menutest {
namespace {

std::vector<Seen> g_seen;

LRESULT OwnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Hit-test and cursor queries stay out of the record but still get their default answer.
    if (message != WM_NCHITTEST && message != WM_SETCURSOR)
        g_seen.push_back({message, wParam, lParam});
    return DefWindowProcW(window, message, wParam, lParam);
}

}

void MenuTest::SetUp()
{
    m_host = qvtest::UseHeadlessScreen();
    ASSERT_TRUE(m_host);
    platform::SetMenuPainter(std::make_shared<FixedPainter>());
    g_seen.clear();
}

void MenuTest::TearDown()
{
    m_script.reset();
    if (m_owner != nullptr)
        DestroyWindow(m_owner);
    MSG message;
    // Drains what the test left queued, or the next test's loop would read it.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    platform::SetMenuPainter(nullptr);
    platform::ResetInputState();
    qvtest::UseStandardHeadlessDisplay();
}

HWND MenuTest::Owner(DWORD style)
{
    const LPCWSTR name = qvtest::WindowClassOnce(L"QvMenuOwner", OwnerProcedure);
    m_owner = CreateWindowExW(0, name, L"Owner", style | WS_VISIBLE, 10, 10, 200, 150, nullptr, nullptr, nullptr,
                              nullptr);
    EXPECT_NE(m_owner, nullptr);
    SetActiveWindow(m_owner);
    SetFocus(m_owner);
    g_seen.clear();
    return m_owner;
}

std::vector<Seen> MenuTest::Received(UINT message)
{
    std::vector<Seen> found;
    for (const Seen& seen : g_seen) {
        if (seen.message == message)
            found.push_back(seen);
    }
    return found;
}

std::vector<Seen> MenuTest::All()
{
    return g_seen;
}

}
