/*
 * Records what a parent window hears from its child controls in one shared log, and lets the
 * running test's callbacks watch and answer it. The window procedure and the fixture both reach
 * that log through Parent(). A message is logged first, then shown to the watcher, then answered.
 * The fixture empties the log before it creates the window and again after the base teardown, so
 * records and callbacks don't reach the next test.
 */
#include "ParentWindowLog.h"

#include "platform/controls/ControlClasses.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/TestProgramPaths.h"
#include "tests/WindowClassOnce.h"

#include <string>

namespace controltest {

namespace {

LRESULT LoggingParentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ParentLog& log = Parent();
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
        log.heard.push_back({message, LOWORD(wParam), HIWORD(wParam), 0, lParam});
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // Notification codes can be negative numbers held in a UINT, so NM_CUSTOMDRAW (-12) gives
        // the low word 0xFFF4; the full code is kept beside it.
        log.heard.push_back({message, LOWORD(header->code), 0, header->code, lParam});
        break;
    }
    case WM_CTLCOLORSTATIC:
        // This query leaves the procedure here, so it is neither logged nor passed to the
        // callbacks.
        if (log.staticBrush != nullptr)
            return reinterpret_cast<LRESULT>(log.staticBrush);
        return DefWindowProcW(window, message, wParam, lParam);
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (log.watch)
        log.watch(message, wParam, lParam);
    return log.answer ? log.answer(message, wParam, lParam) : 0;
}

}

ParentLog& Parent()
{
    static ParentLog log;
    return log;
}

void ParentedControlTest::SetUp()
{
    ControlTest::SetUp();
    platform::RegisterControlClasses();
    Parent() = ParentLog{};
    m_parent = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvLoggingParent", LoggingParentProcedure), L"",
                               WS_POPUP | WS_VISIBLE, 20, 20, 400, 300, nullptr, nullptr, nullptr, nullptr);
    // Stops before a null handle can enter m_windows.
    ASSERT_NE(m_parent, nullptr);
    m_windows.push_back(m_parent);
    SetActiveWindow(m_parent);
}

void ParentedControlTest::TearDown()
{
    ControlTest::TearDown();
    Parent() = ParentLog{};
}

HWND ParentedControlTest::Child(LPCWSTR className, DWORD style, int x, int y, int width, int height) const
{
    // For a WS_CHILD window the menu argument carries the child's id.
    const HWND child = CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, x, y, width, height, m_parent,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(50)), nullptr, nullptr);
    EXPECT_NE(child, nullptr);
    return child;
}

std::vector<Heard> ParentedControlTest::HeardOf(UINT message)
{
    std::vector<Heard> found;
    for (const Heard& heard : Parent().heard) {
        if (heard.message == message)
            found.push_back(heard);
    }
    return found;
}

}

void controltest::ParentedControlTest::SaveParent(const char* name) const
{
    UpdateWindow(m_parent);
    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(m_parent, qvtest::BesideThisProgram(name), error)) << error;
}
