#include "InputTestSupport.h"

#include "platform/base/LastError.h"
#include "platform/window/WindowPresenter.h"

#include <algorithm>
#include <atomic>

using inputtest::InputTest;

namespace {

BOOL Collect(HWND window, LPARAM data)
{
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    return TRUE;
}

class Tree : public InputTest {
protected:
    // The given windows as EnumWindows lists them, from the bottom up, as indexes into `windows`.
    static std::vector<int> BottomUp(const std::vector<HWND>& windows)
    {
        std::vector<HWND> all;
        EnumWindows(Collect, reinterpret_cast<LPARAM>(&all));
        std::vector<int> result;
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            const auto found = std::find(windows.begin(), windows.end(), *it);
            if (found != windows.end())
                result.push_back(static_cast<int>(found - windows.begin()));
        }
        return result;
    }
};

}

TEST_F(Tree, TopLevelStackingKeepsTheTopmostBandAndOwnedWindowsAboveTheirOwners)
{
    // 0 and 1 plain, 2 owned by 0, 3 plain; made in that order, so each starts on top.
    std::vector<HWND> w;
    w.push_back(Popup({0, 0, 10, 10}));
    w.push_back(Popup({0, 0, 10, 10}));
    w.push_back(Popup({0, 0, 10, 10}, 0, w[0]));
    w.push_back(Popup({0, 0, 10, 10}));
    constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    const struct {
        int window;
        HWND after;
        std::vector<int> bottomUp;
    } steps[] = {
        {-1, nullptr, {0, 1, 2, 3}},
        {0, HWND_TOP, {1, 3, 0, 2}},          // the owner rises with its owned window above it
        {1, HWND_TOPMOST, {3, 0, 2, 1}},      // into the topmost band
        {3, HWND_TOP, {0, 2, 3, 1}},          // the top of the plain band, below the topmost one
        {2, HWND_BOTTOM, {0, 2, 3, 1}},       // never below its owner
        {1, HWND_NOTOPMOST, {0, 2, 3, 1}},    // out of the band, at the top of the plain ones
        {0, HWND_TOPMOST, {3, 1, 0, 2}},      // an owner takes its owned windows into the band
        {3, HWND_BOTTOM, {3, 1, 0, 2}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const auto& step = steps[i];
        if (step.window >= 0) {
            EXPECT_TRUE(SetWindowPos(w[static_cast<std::size_t>(step.window)], step.after, 0, 0, 0, 0, kKeep));
        }
        EXPECT_EQ(BottomUp(w), step.bottomUp) << "step " << i;
    }
    EXPECT_NE(GetWindowLongPtrW(w[2], GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(GetWindow(w[2], GW_OWNER), w[0]);
    EXPECT_EQ(GetWindow(w[0], GW_HWNDPREV), w[2]);
    EXPECT_EQ(GetWindow(w[2], GW_HWNDNEXT), w[0]);
}

TEST_F(Tree, AWindowMayChangeWhereItGoesAndIsToldWhereItWent)
{
    const HWND window = Popup({100, 100, 300, 300});
    SetAnswer([&](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (hwnd == window && message == WM_WINDOWPOSCHANGING) {
            auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
            position->x = 10;
            position->cx = 500;
            return 0;
        }
        return std::nullopt;
    });
    Forget();
    EXPECT_TRUE(MoveWindow(window, 50, 60, 200, 200, TRUE));
    RECT rect{};
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 60);
    EXPECT_EQ(rect.right, 510);
    EXPECT_EQ(rect.bottom, 260);
    // The new size is measured for its client area before the window hears where it went.
    EXPECT_EQ(MessagesOf(window), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED,
                                                     WM_SIZE, WM_MOVE}));

    // A maximised window replaced by its own rectangle keeps that one.
    SetAnswer([&](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (hwnd == window && message == WM_WINDOWPOSCHANGING && IsZoomed(hwnd)) {
            auto* changing = reinterpret_cast<WINDOWPOS*>(lParam);
            *changing = WINDOWPOS{hwnd, changing->hwndInsertAfter, 1, 2, 30, 40, changing->flags};
            return 0;
        }
        return std::nullopt;
    });
    ShowWindow(window, SW_SHOWMAXIMIZED);
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(rect.bottom, 42);
}

TEST_F(Tree, DeferredPositioningAppliesAllOrNone)
{
    std::vector<HWND> windows;
    for (int i = 0; i < 4; ++i)
        windows.push_back(Popup({0, 0, 10, 10}));
    HDWP positions = BeginDeferWindowPos(4);
    for (int i = 0; i < 4; ++i) {
        positions = DeferWindowPos(positions, windows[static_cast<std::size_t>(i)], nullptr, 100 * i, 50, 20, 30,
                                   SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_NE(positions, nullptr);
    }
    EXPECT_TRUE(EndDeferWindowPos(positions));
    for (int i = 0; i < 4; ++i) {
        RECT rect{};
        GetWindowRect(windows[static_cast<std::size_t>(i)], &rect);
        EXPECT_EQ(rect.left, 100 * i);
        EXPECT_EQ(rect.right - rect.left, 20);
    }

    positions = BeginDeferWindowPos(4);
    positions = DeferWindowPos(positions, windows[0], nullptr, 500, 500, 20, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    SetLastError(0);
    EXPECT_EQ(DeferWindowPos(positions, reinterpret_cast<HWND>(0x7770), nullptr, 0, 0, 1, 1, SWP_NOZORDER), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(EndDeferWindowPos(positions));   // the collection went with the bad handle
    RECT rect{};
    GetWindowRect(windows[0], &rect);
    EXPECT_EQ(rect.left, 0);

    // A window that goes between collecting and applying stops the whole set.
    const HWND doomed = CreateWindowExW(0, L"QvInputPlain", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                        nullptr);
    positions = BeginDeferWindowPos(2);
    positions = DeferWindowPos(positions, windows[1], nullptr, 700, 700, 20, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    positions = DeferWindowPos(positions, doomed, nullptr, 0, 0, 20, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    DestroyWindow(doomed);
    EXPECT_FALSE(EndDeferWindowPos(positions));
    GetWindowRect(windows[1], &rect);
    EXPECT_EQ(rect.left, 100);
}

TEST_F(Tree, MinimisingAnOwnerClosesItsOwnedPopupsAndRestoringOpensThem)
{
    const HWND owner = Popup({0, 0, 100, 100});
    const HWND owned = Popup({10, 10, 50, 50}, 0, owner);
    const HWND hiddenOwned = CreateWindowExW(0, L"QvInputPlain", L"", WS_POPUP, 0, 0, 10, 10, owner, nullptr,
                                             nullptr, nullptr);
    const auto showMessages = [](std::vector<inputtest::Seen> seen) {
        std::erase_if(seen, [](const inputtest::Seen& one) { return one.message != WM_SHOWWINDOW; });
        return seen;
    };
    Forget();
    ShowWindow(owner, SW_MINIMIZE);
    auto shown = showMessages(Of(owned));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, static_cast<UINT>(WM_SHOWWINDOW));
    EXPECT_EQ(shown[0].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(shown[0].lParam, SW_PARENTCLOSING);
    EXPECT_FALSE(IsWindowVisible(owned));
    EXPECT_TRUE(showMessages(Of(hiddenOwned)).empty());
    Forget();
    ShowWindow(owner, SW_RESTORE);
    shown = showMessages(Of(owned));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ(shown[0].lParam, SW_PARENTOPENING);
    EXPECT_TRUE(IsWindowVisible(owned));
    EXPECT_FALSE(IsWindowVisible(hiddenOwned));
    DestroyWindow(hiddenOwned);
}

TEST_F(Tree, ShowOwnedPopupsHidesAndShowsAgainOnlyTheOwnedPopupsItHid)
{
    const HWND owner = Popup({0, 0, 100, 100});
    const HWND owned = Popup({10, 10, 50, 50}, 0, owner);
    const HWND hiddenOwned =
        CreateWindowExW(0, L"QvInputPlain", L"", WS_POPUP, 0, 0, 10, 10, owner, nullptr, nullptr, nullptr);
    const auto showMessages = [](std::vector<inputtest::Seen> seen) {
        std::erase_if(seen, [](const inputtest::Seen& one) { return one.message != WM_SHOWWINDOW; });
        return seen;
    };
    Forget();
    EXPECT_TRUE(ShowOwnedPopups(owner, FALSE));
    auto shown = showMessages(Of(owned));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(shown[0].lParam, SW_PARENTCLOSING);
    EXPECT_FALSE(IsWindowVisible(owned));
    // The owner itself keeps its state.
    EXPECT_TRUE(IsWindowVisible(owner));
    Forget();
    EXPECT_TRUE(ShowOwnedPopups(owner, TRUE));
    shown = showMessages(Of(owned));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].lParam, SW_PARENTOPENING);
    EXPECT_TRUE(IsWindowVisible(owned));
    EXPECT_FALSE(IsWindowVisible(hiddenOwned));
    EXPECT_TRUE(showMessages(Of(hiddenOwned)).empty());
    EXPECT_FALSE(ShowOwnedPopups(reinterpret_cast<HWND>(0x7771), FALSE));
    DestroyWindow(hiddenOwned);
}

TEST_F(Tree, ReparentingMovesAWindowBetweenParentsButNeverUnderItself)
{
    const HWND first = Popup({0, 0, 100, 100});
    const HWND second = Popup({200, 0, 300, 100});
    const HWND child = Child(first, {10, 10, 20, 20});
    const HWND grandchild = Child(child, {1, 1, 5, 5});
    EXPECT_EQ(SetParent(child, second), first);
    EXPECT_EQ(GetParent(child), second);
    EXPECT_EQ(GetWindow(second, GW_CHILD), child);
    EXPECT_EQ(GetWindow(first, GW_CHILD), nullptr);
    RECT rect{};
    GetWindowRect(child, &rect);
    EXPECT_EQ(rect.left, 210);
    SetLastError(0);
    EXPECT_EQ(SetParent(child, grandchild), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(SetParent(child, child), nullptr);
    EXPECT_EQ(GetParent(child), second);
}

TEST_F(Tree, OwnersChangeThroughTheParentSlotButNeverInACircle)
{
    const HWND a = Popup({0, 0, 10, 10});
    const HWND b = Popup({0, 0, 10, 10});
    EXPECT_EQ(SetWindowLongPtrW(b, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(a)), 0);
    EXPECT_EQ(GetWindow(b, GW_OWNER), a);
    SetLastError(0);
    EXPECT_EQ(SetWindowLongPtrW(a, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(b)), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GetWindow(a, GW_OWNER), nullptr);
}

TEST_F(Tree, ChildLookupsSkipWhatTheFlagsSay)
{
    const HWND parent = Popup({100, 100, 300, 300});
    const HWND hidden = CreateWindowExW(0, L"QvInputPlain", L"", WS_CHILD, 0, 0, 50, 50, parent, nullptr, nullptr,
                                        nullptr);
    const HWND disabled = Child(parent, {0, 0, 50, 50}, WS_DISABLED);
    const HWND plain = Child(parent, {0, 0, 100, 100});
    SetWindowPos(hidden, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(plain, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const struct {
        POINT point;
        UINT flags;
        HWND expected;
    } cases[] = {
        {{10, 10}, CWP_ALL, hidden},
        {{10, 10}, CWP_SKIPINVISIBLE, disabled},
        {{10, 10}, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED, plain},
        {{150, 150}, CWP_ALL, parent},
        {{250, 10}, CWP_ALL, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChildWindowFromPointEx(parent, c.point, c.flags), c.expected) << c.point.x << " " << c.flags;
}

TEST_F(Tree, AnOwnerRaisedAloneLeavesItsOwnedWindowsWhereTheyAreAndStaysBelowThem)
{
    const HWND owner = Popup({0, 0, 10, 10});
    const HWND owned = Popup({0, 0, 10, 10}, 0, owner);
    const HWND other = Popup({0, 0, 10, 10});
    const HWND top = Popup({0, 0, 10, 10});
    // From the top: top, other, owned, owner.
    SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    EXPECT_EQ(GetWindow(top, GW_HWNDNEXT), other);
    EXPECT_EQ(GetWindow(other, GW_HWNDNEXT), owned);
    EXPECT_EQ(GetWindow(owned, GW_HWNDNEXT), owner);
    SetWindowPos(owned, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    EXPECT_EQ(GetWindow(owned, GW_HWNDNEXT), owner);
    EXPECT_EQ(GetWindow(owner, GW_HWNDNEXT), top);
}

namespace {

// A host that counts how often it is told that the top-level windows were restacked.
class RestackCounter final : public platform::WindowPresenter {
public:
    bool WorkArea(const RECT&, RECT&, RECT&) override { return false; }
    void WindowsRestacked() override { ++restacked; }
    std::atomic<int> restacked{0};
};

}

TEST_F(Tree, BringingATopLevelWindowToTheTopTellsTheHostAndAChildDoesNot)
{
    const HWND lower = Popup({0, 0, 10, 10});
    const HWND upper = Popup({0, 0, 10, 10});
    const HWND child = Child(upper, {0, 0, 5, 5});
    const auto host = std::make_shared<RestackCounter>();
    platform::SetWindowPresenter(host);
    EXPECT_TRUE(BringWindowToTop(lower));
    EXPECT_EQ(GetWindow(lower, GW_HWNDNEXT), upper);
    EXPECT_EQ(host->restacked, 1);
    EXPECT_TRUE(BringWindowToTop(child));
    EXPECT_EQ(host->restacked, 1);
    platform::SetWindowPresenter(nullptr);
}

TEST_F(Tree, TheLastActivePopupIsTheOwnedWindowActiveMostRecently)
{
    const HWND owner = Popup({0, 0, 200, 200});
    const HWND dialog = Popup({10, 10, 50, 50}, 0, owner);
    const HWND nested = Popup({20, 20, 30, 30}, 0, dialog);
    const HWND stranger = Popup({300, 0, 350, 50});

    SetActiveWindow(owner);
    ASSERT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetLastActivePopup(owner), owner) << "the owner itself was active last";
    SetActiveWindow(dialog);
    EXPECT_EQ(GetLastActivePopup(owner), dialog);
    SetActiveWindow(nested);
    EXPECT_EQ(GetLastActivePopup(owner), nested) << "a window owned further down counts as well";
    EXPECT_EQ(GetLastActivePopup(dialog), nested);
    // Another program's window in between changes nothing; the owner itself does.
    SetActiveWindow(stranger);
    EXPECT_EQ(GetLastActivePopup(owner), nested);
    SetActiveWindow(owner);
    EXPECT_EQ(GetLastActivePopup(owner), owner);

    // Hidden or destroyed while another program's window is active: not offered.
    SetActiveWindow(nested);
    SetActiveWindow(stranger);
    ShowWindow(nested, SW_HIDE);
    EXPECT_EQ(GetLastActivePopup(owner), owner);
    ShowWindow(nested, SW_SHOWNA);
    EXPECT_EQ(GetLastActivePopup(owner), nested);
    DestroyWindow(nested);
    EXPECT_EQ(GetLastActivePopup(owner), owner);
    EXPECT_EQ(GetLastActivePopup(nullptr), nullptr);
}
