#include "app/notify/NotificationManagerHolder.h"
#include "tests/HeadlessScreen.h"
#include "tests/views/base/BaseViewStandIn.h"

#include <gtest/gtest.h>

#include <new>

namespace {

// A code of the derived class's own map, which no base map names.
constexpr std::uint32_t kOwnCode = 60;

int g_ownCodeDeliveries = 0;

// A view class with a notification map of its own that leaves its window to the base class's
// destructor, as a class that adds only a few handlers would.
class ViewWithOwnMap : public viewstest::BaseViewStandIn {
public:
    const NotificationMap& GetNotificationMap() const override
    {
        static constexpr NotificationMapEntry entries[] = {
            NotificationEntry<&ViewWithOwnMap::OnOwnCode>(kOwnCode),
            kEndOfNotificationMap,
        };
        static const NotificationMap map{&CBaseView::GetNotificationMap(), entries};
        return map;
    }
    // Touches nothing of the object: a delivery after the view ended is counted, not a crash.
    void OnOwnCode(UINT_PTR, UINT_PTR) { ++g_ownCodeDeliveries; }
};

TEST(BaseViewNotificationEnd, AViewDeletedWithItsWindowLeavesTheManagerWithTheCodesOfEveryClass)
{
    const auto screen = qvtest::UseHeadlessScreen();
    g_ownCodeDeliveries = 0;
    // The view's storage outlives it, so that a code left behind reaches a counter, not freed
    // memory.
    alignas(ViewWithOwnMap) unsigned char storage[sizeof(ViewWithOwnMap)];
    auto* view = new (storage) ViewWithOwnMap();
    ASSERT_TRUE(view->CreateEx(0, nullptr, L"view", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr, nullptr));
    NotificationManagerHolder::Get().Send(kOwnCode);
    ASSERT_EQ(g_ownCodeDeliveries, 1);
    const HWND window = view->m_hWnd;

    view->~ViewWithOwnMap();
    EXPECT_FALSE(::IsWindow(window));
    NotificationManagerHolder::Get().Send(kOwnCode);
    EXPECT_EQ(g_ownCodeDeliveries, 1);
    qvtest::UseStandardHeadlessDisplay();
}

}
