#include "MenuTestSupport.h"

#include "platform/display/DisplayHost.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/WindowClassOnce.h"

namespace menutest {
namespace {

std::vector<Seen> g_seen;
std::vector<Step> g_steps;
std::size_t g_next = 0;
bool g_usedUp = false;

LRESULT OwnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_NCHITTEST && message != WM_SETCURSOR)
        g_seen.push_back({message, wParam, lParam});
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU) {
        if (g_next < g_steps.size()) {
            g_steps[g_next++](reinterpret_cast<HWND>(lParam));
        } else {
            g_usedUp = true;
            EndMenu();
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

platform::InputRecord Record(platform::InputKind kind, POINT point)
{
    platform::InputRecord record;
    record.kind = kind;
    record.point = point;
    record.time = 100;
    return record;
}

}

void MenuTest::SetUp()
{
    m_host = platform::UseHeadlessDisplay({{{0, 0, 800, 600}, {0, 0, 800, 600}, true}});
    ASSERT_TRUE(m_host);
    platform::ResetInputState();
    platform::SetMenuPainter(std::make_shared<FixedPainter>());
    g_seen.clear();
    g_steps.clear();
    g_next = 0;
    g_usedUp = false;
}

void MenuTest::TearDown()
{
    if (m_owner != nullptr)
        DestroyWindow(m_owner);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    platform::SetMenuPainter(nullptr);
    platform::ResetInputState();
    const auto standard = std::make_shared<platform::DisplayHeadless>();
    platform::InstallDisplayHost(standard);
    standard->ApplyScreenFormat();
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

void MenuTest::Script(std::vector<Step> steps)
{
    g_steps = std::move(steps);
    g_next = 0;
    g_usedUp = false;
}

bool MenuTest::ScriptUsedUp() const
{
    return g_usedUp;
}

void MenuTest::Key(UINT key, const wchar_t* characters)
{
    platform::InputRecord record = Record(platform::InputKind::KeyDown, {});
    record.virtualKey = key;
    record.characters = characters;
    EXPECT_TRUE(platform::DeliverInput(record));
    record.kind = platform::InputKind::KeyUp;
    record.characters.clear();
    platform::DeliverInput(record);
}

void MenuTest::Click(POINT screen, platform::MouseButton button)
{
    platform::InputRecord record = Record(platform::InputKind::ButtonDown, screen);
    record.button = button;
    platform::DeliverInput(record);
    record.kind = platform::InputKind::ButtonUp;
    platform::DeliverInput(record);
}

void MenuTest::Move(POINT screen)
{
    platform::DeliverInput(Record(platform::InputKind::MouseMove, screen));
}

POINT MenuTest::ItemCentre(HWND popup, int index, int separatorsAbove)
{
    RECT rect{};
    GetWindowRect(popup, &rect);
    const int top = FixedPainter::kBorder + (index - separatorsAbove) * FixedPainter::kItemHeight +
                    separatorsAbove * FixedPainter::kSeparatorHeight;
    return POINT{rect.left + FixedPainter::kBorder + FixedPainter::kWidth / 2,
                 rect.top + top + FixedPainter::kItemHeight / 2};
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
