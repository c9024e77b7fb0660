// The colour a parent chooses for its control: only a solid brush's colour counts, an unreadable
// brush is white, any other answer gives the caller's fallback; the question carries the control
// and the DC it paints.
#include "ui/controls/ParentControlColor.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/StockObjects.h"
#include "platform/window/ControlMessages.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "ui/controls/CSubclassWnd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace parentcolourtest {
namespace {

constexpr COLORREF kFallback = RGB(1, 2, 3);
constexpr COLORREF kChosen = RGB(12, 34, 56);

// A parent that answers one control-colour message with a brush of the test's (null included)
// and notes what the question carried.
class OneAnswer : public CSubclassWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != answered)
            return CSubclassWnd::WindowProc(message, wParam, lParam);
        askedDc = reinterpret_cast<HDC>(wParam);
        askedFor = reinterpret_cast<HWND>(lParam);
        return reinterpret_cast<LRESULT>(brush);
    }
    UINT answered = WM_CTLCOLOREDIT;
    HBRUSH brush = nullptr;
    HDC askedDc = nullptr;
    HWND askedFor = nullptr;
};

class ParentColour : public skintest::SkinnedControlTest {
protected:
    void SetUp() override
    {
        SkinnedControlTest::SetUp();
        ASSERT_TRUE(m_answer.Attach(m_parent->GetSafeHwnd()));
        m_control = Child(L"Edit", WS_VISIBLE, RECT{10, 10, 110, 34});
    }
    void TearDown() override
    {
        m_answer.Attach(nullptr);
        SkinnedControlTest::TearDown();
    }

    OneAnswer m_answer;
    HWND m_control = nullptr;
};

TEST_F(ParentColour, OnlyASolidBrushGivesItsColour)
{
    const std::uint32_t pattern[2] = {0x00FF0000, 0x0000FF00};
    const platform::GdiHandle<HBITMAP> bitmap(CreateBitmap(2, 1, 1, 32, pattern));
    const struct {
        const char* name;
        std::function<HBRUSH()> make;
        COLORREF expected;
    } cases[] = {
        {"solid", [] { return CreateSolidBrush(kChosen); }, kChosen},
        {"hatched in the chosen colour", [] { return CreateHatchBrush(HS_VERTICAL, kChosen); }, kFallback},
        {"pattern", [&] { return CreatePatternBrush(bitmap.Get()); }, kFallback},
        {"none", [] { return HBRUSH{}; }, kFallback},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::GdiHandle<HBRUSH> brush(c.make());
        m_answer.brush = brush.Get();
        EXPECT_EQ(ParentControlColor(m_control, nullptr, WM_CTLCOLOREDIT, kFallback), c.expected);
    }
    // A handle that no longer names a brush reads as the plain white brush.
    HBRUSH gone = CreateSolidBrush(kChosen);
    DeleteObject(gone);
    m_answer.brush = gone;
    EXPECT_EQ(ParentControlColor(m_control, nullptr, WM_CTLCOLOREDIT, kFallback), RGB(255, 255, 255)) << "unreadable";
    // A stock brush is not the caller's to delete.
    m_answer.brush = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    EXPECT_EQ(ParentControlColor(m_control, nullptr, WM_CTLCOLOREDIT, kFallback), kFallback) << "hollow";
}

TEST_F(ParentColour, TheParentIsAskedTheGivenMessageForTheControlAndItsDc)
{
    const platform::GdiHandle<HBRUSH> brush(CreateSolidBrush(kChosen));
    m_answer.answered = WM_CTLCOLORSTATIC;
    m_answer.brush = brush.Get();
    const HDC dc = GetDC(m_control);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(ParentControlColor(m_control, dc, WM_CTLCOLORSTATIC, kFallback), kChosen);
    EXPECT_EQ(m_answer.askedDc, dc);
    EXPECT_EQ(m_answer.askedFor, m_control);
    // The other message goes to the parent's default answer, not to this brush.
    EXPECT_NE(ParentControlColor(m_control, dc, WM_CTLCOLOREDIT, kFallback), kChosen);
    ReleaseDC(m_control, dc);
}

TEST_F(ParentColour, AWindowWithoutParentGetsTheFallback)
{
    const HWND alone = CreateWindowExW(0, L"Edit", L"", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(ParentControlColor(alone, nullptr, WM_CTLCOLOREDIT, kFallback), kFallback);
    DestroyWindow(alone);
}

}
}
