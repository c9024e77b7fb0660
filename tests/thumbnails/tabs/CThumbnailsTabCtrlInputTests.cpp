#include "thumbnails/windows/CThumbnailsTabCtrl.h"

#include "app/automation/CompactJson.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/access/AccessibleFunctions.h"
#include "platform/access/Bstr.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/core/CRect.h"

#include "tests/app/ReceiverMapTable.h"
#include "tests/thumbnails/tabs/TabStripScene.h"

#include <gtest/gtest.h>

#include <json/value.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tabstest {
namespace {

using TabInput = TabStripScene;

TEST_F(TabInput, AClickTellsTheParentBeforeAndAfterAndTheParentMayRefuse)
{
    Tabs().AddGrid(SeriesRecord(Series(1)));
    Tabs().AddGrid(SeriesRecord(Series(2)));
    const POINT first = TabPoint(0);
    const POINT second = TabPoint(1);
    struct Case {
        const char* name;
        POINT point;
        LRESULT changingAnswer;
        std::vector<UINT> codes;
        int selection;
    };
    const std::vector<UINT> both = {TCN_SELCHANGING, TCN_SELCHANGE};
    const Case cases[] = {
        {"the selected tab", first, 0, both, 0},
        {"refused", second, 1, {TCN_SELCHANGING}, 0},
        {"another tab", second, 0, both, 1},
        {"outside every tab", POINT{590, 35}, 0, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        palette.notes.clear();
        palette.changingAnswer = c.changingAnswer;
        Send(WM_LBUTTONDOWN, MK_LBUTTON, Packed(c.point));
        std::vector<UINT> codes;
        for (const RecordingPalette::Note& note : palette.notes) {
            codes.push_back(note.code);
            EXPECT_EQ(note.from, Tabs().GetSafeHwnd());
            EXPECT_EQ(note.id, 110u);
        }
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(Send(TCM_GETCURSEL), c.selection);
    }
}

TEST_F(TabInput, TheStripKeepsTheBlocksTooltipControl)
{
    EXPECT_EQ(reinterpret_cast<HWND>(Send(TCM_GETTOOLTIPS)), tooltip.GetSafeHwnd());
    CToolTipCtrl other;
    ASSERT_TRUE(other.Create(&palette, TTS_ALWAYSTIP));
    EXPECT_EQ(Send(TCM_SETTOOLTIPS, reinterpret_cast<WPARAM>(other.GetSafeHwnd())), 0);
    EXPECT_EQ(reinterpret_cast<HWND>(Send(TCM_GETTOOLTIPS)), tooltip.GetSafeHwnd());
    EXPECT_TRUE(::IsWindow(other.GetSafeHwnd()));
    other.DestroyWindow();

    // Inside the client area the strip takes the hit itself.
    RECT window{};
    Tabs().GetWindowRect(&window);
    const POINT inside{window.left + 3, window.top + 3};
    EXPECT_EQ(Send(WM_NCHITTEST, 0, Packed(inside)), HTCLIENT);
}

// The hovered tab carries one tool; a tool of the control answers with the tab's text.
class TabToolTips : public TabStripScene {
protected:
    // Moves over tab `index` and asks for the text of the tool that was made.
    std::wstring HoverText(int index)
    {
        Send(WM_MOUSEMOVE, 0, Packed(TabPoint(index)));
        NMTTDISPINFOW info{};
        info.hdr.hwndFrom = tooltip.GetSafeHwnd();
        info.hdr.idFrom = static_cast<UINT_PTR>(Tabs().m_toolId);
        info.hdr.code = TTN_GETDISPINFOW;
        info.szText[0] = L'x';
        info.hinst = reinterpret_cast<HINSTANCE>(1);
        EXPECT_EQ(Send(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info)), 0);
        EXPECT_EQ(info.szText[0], L'\0');
        EXPECT_EQ(info.hinst, nullptr);
        return info.lpszText != nullptr ? std::wstring(info.lpszText) : std::wstring(L"<none>");
    }
};

TEST_F(TabToolTips, SeriesTabsShowLabelCountAndDescriptionGroupTabsTheirLongText)
{
    const std::wstring longDescription(300, L'd');
    Tabs().AddGrid(SeriesRecord(Series(1, 2)));
    Tabs().AddGrid(SeriesRecord(Series(2, 1, L"Chest %1 %2 %s")));
    Tabs().AddGrid(SeriesRecord(Series(3, 1, longDescription)));
    Tabs().AddGrid(KeyObjectRecord(20240101));
    Tabs().AddGrid(WaveformsRecord());
    const std::vector<std::wstring> texts = Texts();
    ASSERT_EQ(texts.size(), 5u);
    const int keyObjectTab = texts[0] == L"KOS" ? 0 : 3;
    const int firstSeries = keyObjectTab == 0 ? 1 : 0;

    EXPECT_EQ(HoverText(firstSeries), L"CT 1\n2 images");
    // The description is taken as it stands, inserts and all.
    EXPECT_EQ(HoverText(firstSeries + 1), L"CT 2\n1 images\nDescription: Chest %1 %2 %s");
    const std::wstring cut = HoverText(firstSeries + 2);
    EXPECT_EQ(cut.size(), 255u);
    EXPECT_EQ(cut, (L"CT 3\n1 images\nDescription: " + longDescription).substr(0, 255));
    EXPECT_EQ(HoverText(keyObjectTab), L"Key object selections");
    // A waveforms tab has no series: the control gets no text.
    EXPECT_EQ(HoverText(4), L"<none>");
}

TEST_F(TabToolTips, SignatureTabsShowTheirLongTexts)
{
    const studytest::SeriesPtr series = Series(1);
    for (const std::int32_t subKind : {1, 2, 3})
        Tabs().AddGrid(SeriesRecord(series, subKind));
    const std::wstring expected[] = {L"Objects with a valid signature", L"Objects whose signature check failed",
                                     L"Objects without a signature"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(HoverText(i), expected[i]);
}

TEST_F(TabToolTips, EachHoveredTabGetsAFreshToolAndLeavingRemovesIt)
{
    Tabs().AddGrid(SeriesRecord(Series(1)));
    Tabs().AddGrid(SeriesRecord(Series(2)));
    const int toolsBefore = tooltip.GetToolCount();
    Send(WM_MOUSEMOVE, 0, Packed(TabPoint(0)));
    EXPECT_EQ(Tabs().m_toolId, 2u);
    EXPECT_EQ(Tabs().m_hotTab, 0);
    EXPECT_EQ(tooltip.GetToolCount(), toolsBefore + 1);
    // Moving inside the same tab keeps its tool.
    Send(WM_MOUSEMOVE, 0, Packed(POINT{TabPoint(0).x - 3, TabPoint(0).y}));
    EXPECT_EQ(Tabs().m_toolId, 2u);
    Send(WM_MOUSEMOVE, 0, Packed(TabPoint(1)));
    EXPECT_EQ(Tabs().m_toolId, 3u);
    EXPECT_EQ(Tabs().m_hotTab, 1);
    EXPECT_EQ(tooltip.GetToolCount(), toolsBefore + 1);
    // The control itself asks the strip for the text of the tool it holds.
    std::wstring shown;
    tooltip.GetText(shown, &Tabs(), static_cast<UINT_PTR>(Tabs().m_toolId));
    EXPECT_EQ(shown, L"CT 2\n1 images");

    // A stale identifier gets no text.
    NMTTDISPINFOW info{};
    info.hdr.idFrom = 2;
    info.hdr.code = TTN_GETDISPINFOW;
    Send(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.lpszText, nullptr);

    Send(WM_MOUSEMOVE, 0, Packed(POINT{590, 35}));
    EXPECT_EQ(Tabs().m_toolId, 0u);
    EXPECT_EQ(Tabs().m_hotTab, -1);
    EXPECT_EQ(tooltip.GetToolCount(), toolsBefore);
}

// A new text of the tab under the mouse moves its edge: the tool follows with a fresh identifier.
TEST_F(TabToolTips, ANewTextOfTheHoveredTabGivesItAFreshTool)
{
    Tabs().AddGrid(SeriesRecord(Series(1)));
    Tabs().AddGrid(SeriesRecord(Series(2)));
    const int toolsBefore = tooltip.GetToolCount();
    POINT over = TabPoint(0);
    Send(WM_MOUSEMOVE, 0, Packed(over));
    ::ClientToScreen(Tabs().GetSafeHwnd(), &over);
    ::SetCursorPos(over.x, over.y);
    const std::uint64_t tool = Tabs().m_toolId;
    ASSERT_NE(tool, 0u);
    const RECT before = Tabs().m_rcHotTab;

    ASSERT_TRUE(SetText(0, L"CT 1 with a much longer label"));
    RECT now{};
    ASSERT_TRUE(Tabs().GetTabRect(0, &now));
    ASSERT_NE(CRect(now), CRect(before));
    EXPECT_NE(Tabs().m_toolId, tool);
    EXPECT_EQ(Tabs().m_hotTab, 0);
    EXPECT_EQ(CRect(Tabs().m_rcHotTab), CRect(now));
    EXPECT_EQ(tooltip.GetToolCount(), toolsBefore + 1);
}

std::wstring Description(CThumbnailsTabCtrl& tabs, LONG child, HRESULT& result)
{
    VARIANT which{};
    which.vt = VT_I4;
    which.lVal = child;
    BSTR text = nullptr;
    result = tabs.get_accDescription(which, &text);
    std::wstring answer = text != nullptr ? std::wstring(text) : std::wstring();
    ::SysFreeString(text);
    return answer;
}

TEST_F(TabInput, AccessibleNameAndDescriptionsNameTheStudy)
{
    Tabs().AddGrid(SeriesRecord(Series(1)));
    Tabs().AddGrid(SeriesRecord(Series(2)));
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = 0;
    BSTR name = nullptr;
    ASSERT_EQ(Tabs().get_accName(self, &name), S_OK);
    EXPECT_EQ(std::wstring(name), L"SeriesTabControl");
    ::SysFreeString(name);
    EXPECT_EQ(Tabs().get_accName(self, nullptr), E_INVALIDARG);
    EXPECT_EQ(Tabs().get_accDescription(self, nullptr), E_INVALIDARG);

    HRESULT result = E_FAIL;
    const std::wstring own = Description(Tabs(), 0, result);
    EXPECT_EQ(result, S_OK);
    Json::Value state;
    ASSERT_TRUE(automation::ReadLenientJson(platform::WideToUtf8(own), state)) << platform::WideToUtf8(own);
    ASSERT_TRUE(state.isObject());
    EXPECT_EQ(state.getMemberNames(), std::vector<std::string>{"studyInstanceUID"});
    EXPECT_EQ(state["studyInstanceUID"].asString(), kRoot + "1");
    for (const LONG tab : {1, 2}) {
        SCOPED_TRACE(tab);
        EXPECT_EQ(Description(Tabs(), tab, result), L"null\n");
        EXPECT_EQ(result, S_OK);
    }
    // Past the tabs the window's default answer, which is no JSON of the strip.
    const std::wstring past = Description(Tabs(), 3, result);
    EXPECT_FALSE(result == S_OK && (past == L"null\n" || past == own));
}

// The strip's accessible-child part stands for its window as a whole, and the window's client
// object is the strip itself, which answers with its control name.
TEST_F(TabInput, TheAccessibleChildIsTheWindowWhoseClientIsTheStrip)
{
    CAccessibleChildWnd& child = Tabs();
    VARIANT role{};
    ASSERT_EQ(child.get_accRole(&role), S_OK);
    EXPECT_EQ(role.vt, VT_I4);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_WINDOW);

    platform::ComRef<IAccessible> client;
    ASSERT_EQ(AccessibleObjectFromWindow(Tabs().GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(client.Out())),
              S_OK);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    ASSERT_EQ(client->get_accName(self, &name), S_OK);
    EXPECT_EQ(std::wstring(name), L"SeriesTabControl");
    ::SysFreeString(name);
}

HICON MakeIcon()
{
    const std::uint16_t maskBits[2] = {0, 0xFFFF};
    const HBITMAP mask = ::CreateBitmap(1, 2, 1, 1, maskBits);
    ICONINFO info{TRUE, 0, 0, mask, nullptr};
    const HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(mask);
    return icon;
}

// Registered while its window lives: a look change drops the icons, which are made again from
// the new toolbar images; the window's end removes the hot tab's tool, the tabs and the icons.
TEST_F(TabInput, FollowsTheApplicationLookWhileItsWindowLives)
{
    qvtest::ExpectOwnNotificationCodes("CThumbnailsTabCtrl", Tabs().GetNotificationMap());
    Tabs().m_signOkIcon = MakeIcon();
    ASSERT_NE(Tabs().m_signOkIcon, nullptr);
    NotificationManagerHolder::Get().Send(NotificationCode::ApplicationLookChanged);
    EXPECT_EQ(Tabs().m_signOkIcon, nullptr);

    Tabs().AddGrid(SeriesRecord(Series(1)));
    const int toolsBefore = tooltip.GetToolCount();
    Send(WM_MOUSEMOVE, 0, Packed(TabPoint(0)));
    ASSERT_EQ(tooltip.GetToolCount(), toolsBefore + 1);
    Tabs().m_kosIcon = MakeIcon();
    Tabs().DestroyWindow();
    EXPECT_EQ(tooltip.GetToolCount(), toolsBefore);
    EXPECT_TRUE(Tabs().m_items.empty());
    EXPECT_EQ(Tabs().m_curSel, -1);
    EXPECT_EQ(Tabs().m_kosIcon, nullptr);
    // No longer registered: the icon made now outlives a look change.
    Tabs().m_kosIcon = MakeIcon();
    NotificationManagerHolder::Get().Send(NotificationCode::ApplicationLookChanged);
    EXPECT_NE(Tabs().m_kosIcon, nullptr);
    ::DestroyIcon(Tabs().m_kosIcon);
    Tabs().m_kosIcon = nullptr;
}

// A strip whose window outlives it ends that window first, answering its WM_DESTROY whole.
TEST_F(TabInput, DestructionEndsALiveWindow)
{
    HWND window = nullptr;
    {
        CThumbnailsTabCtrl tabs(block.get());
        ASSERT_TRUE(tabs.Create(WS_CHILD, RECT{0, 0, 100, 30}, &palette, 7));
        window = tabs.GetSafeHwnd();
        // The insertion finds the cursor over the new tab and gives it a tool.
        ::SetCursorPos(10, 10);
        tabs.AddGrid(SeriesRecord(Series(1)));
        ASSERT_NE(tabs.m_toolId, 0u);
    }
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(tooltip.GetToolCount(), 0);
}

}
}
