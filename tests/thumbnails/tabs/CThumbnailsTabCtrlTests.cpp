#include "thumbnails/windows/CThumbnailsTabCtrl.h"

#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "thumbnails/windows/TabStripMetrics.h"

#include "tests/thumbnails/tabs/TabStripScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabstest {
namespace {

using TabItem = CThumbnailsTabCtrl::TabItem;

TEST(TabStripMetrics, LengthsFollowTheTextHeight)
{
    const thumbnails::TabStripMetrics metrics{18};
    EXPECT_EQ(metrics.Thickness(), 23);
    EXPECT_EQ(metrics.Overlap(), 14);
    struct Case {
        int textWidth;
        int iconWidth;
        int expected;
    };
    const Case cases[] = {
        {60, 0, 91},   // text, slant and margin
        {60, 16, 111}, // a signature tab with its 16-pixel image and the gap after it
        {0, 0, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textWidth * 100 + c.iconWidth);
        EXPECT_EQ(metrics.TabLength(c.textWidth, c.iconWidth), c.expected);
    }
}

TEST(TabStripMetrics, StripOverlapsItsTabsAndKeepsRoomForTheWidestBoldGrowth)
{
    const thumbnails::TabStripMetrics metrics{18};
    const std::vector<TabItem> tabs = {{L"a", 91, 95, 1}, {L"b", 91, 95, 2}, {L"c", 100, 104, 3}};
    EXPECT_EQ(metrics.StripLength(tabs), 258);
    EXPECT_EQ(metrics.StripLength({}), 14);
    // A bold text narrower than its regular one adds nothing.
    const std::vector<TabItem> narrower = {{L"a", 91, 80, 1}};
    EXPECT_EQ(metrics.StripLength(narrower), 91);

    // Each tab starts where the one before it ends less the overlap, the selected one at its
    // bold length, all moved back by the scroll offset.
    struct Case {
        int index;
        int selected;
        int scroll;
        bool vertical;
        RECT expected;
    };
    const Case cases[] = {
        {0, -1, 0, false, {0, 0, 91, 23}},   {1, -1, 0, false, {77, 0, 168, 23}}, {2, -1, 0, false, {154, 0, 254, 23}},
        {2, 0, 0, false, {158, 0, 258, 23}}, {1, 1, 0, false, {77, 0, 172, 23}},  {2, -1, 30, false, {124, 0, 224, 23}},
        {2, -1, 0, true, {0, 154, 23, 254}}, {0, 0, 5, true, {0, -5, 23, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.index << " sel " << c.selected << " scroll " << c.scroll);
        const RECT rect = metrics.TabRect(tabs, c.index, c.selected, c.scroll, c.vertical);
        EXPECT_EQ(rect.left, c.expected.left);
        EXPECT_EQ(rect.top, c.expected.top);
        EXPECT_EQ(rect.right, c.expected.right);
        EXPECT_EQ(rect.bottom, c.expected.bottom);
    }
}

using TabStrip = TabStripScene;

TEST_F(TabStrip, IsAHiddenChildOfThePaletteWithItsOwnListOnly)
{
    EXPECT_EQ(::GetParent(Tabs().GetSafeHwnd()), palette.GetSafeHwnd());
    EXPECT_EQ(Tabs().GetDlgCtrlID(), 110);
    // TCS_MULTILINE is not among the styles asked for and stays off.
    EXPECT_EQ(Tabs().GetStyle() & ~WS_VISIBLE, DWORD{0x4601C080});
    EXPECT_FALSE(::IsWindowVisible(Tabs().GetSafeHwnd()));
    EXPECT_EQ(Tabs().GetControlName(), L"SeriesTabControl");

    const RecordPtr series = SeriesRecord(Series(1));
    EXPECT_EQ(Tabs().AddGrid(series), 0);
    EXPECT_EQ(Send(TCM_GETITEMCOUNT), 1);
    // The system control's own list stays empty.
    EXPECT_EQ(Tabs().CTabCtrl::WindowProc(TCM_GETITEMCOUNT, 0, 0), 0);
}

// A strip whose own attach hook is skipped, so that only its WM_CREATE answer acts on the style.
class StripWithoutItsAttachHook final : public CThumbnailsTabCtrl {
public:
    using CThumbnailsTabCtrl::CThumbnailsTabCtrl;

protected:
    void PreSubclassWindow() override { CTabCtrl::PreSubclassWindow(); }
};

// The strip is one row that the block scrolls: TCS_MULTILINE goes when the strip makes its
// window and when it attaches one that exists, and no other style bit goes with it.
TEST_F(TabStrip, DropsTheMultilineStyleWhenMadeOrAttached)
{
    struct Case {
        const char* name;
        bool attach;
        bool withoutAttachHook;
    };
    const Case cases[] = {
        {"made", false, false},
        {"made, only WM_CREATE answering", false, true},
        {"an existing window attached", true, false},
    };
    const DWORD style = WS_CHILD | TCS_MULTILINE | TCS_VERTICAL;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CThumbnailsTabCtrl withHook(nullptr);
        StripWithoutItsAttachHook withoutHook(nullptr);
        CThumbnailsTabCtrl& strip = c.withoutAttachHook ? withoutHook : withHook;
        if (c.attach) {
            const HWND window = ::CreateWindowExW(0, L"SysTabControl32", nullptr, style, 0, 0, 100, 30,
                                                  palette.GetSafeHwnd(), nullptr, nullptr, nullptr);
            ASSERT_NE(window, nullptr);
            ASSERT_NE(static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE)) & TCS_MULTILINE, 0u);
            ASSERT_TRUE(strip.SubclassWindow(window));
        } else {
            ASSERT_TRUE(strip.Create(style, RECT{0, 0, 100, 30}, &palette, 7));
        }
        EXPECT_EQ(strip.GetStyle() & TCS_MULTILINE, 0u);
        EXPECT_EQ(strip.GetStyle() & (WS_CHILD | TCS_VERTICAL), WS_CHILD | TCS_VERTICAL);
    }
}

// Where two neighbouring tabs overlap, the point belongs to the lower index.
TEST_F(TabStrip, HitTestAnswersTheLowestTabUnderThePoint)
{
    Tabs().AddGrid(SeriesRecord(Series(1)));
    Tabs().AddGrid(SeriesRecord(Series(2)));
    ASSERT_NE(Tabs().GetStyle() & TCS_VERTICAL, 0u);
    RECT first{};
    RECT second{};
    ASSERT_TRUE(Tabs().GetTabRect(0, &first));
    ASSERT_TRUE(Tabs().GetTabRect(1, &second));
    ASSERT_LT(second.top + 2, first.bottom);
    const int across = first.right / 2;
    struct Case {
        const char* name;
        POINT point;
        LRESULT answer;
        UINT flags;
    };
    const Case cases[] = {
        {"tab 0 alone", {across, first.top + 1}, 0, TCHT_ONITEM},
        {"the overlap of tabs 0 and 1", {across, (second.top + first.bottom) / 2}, 0, TCHT_ONITEM},
        {"tab 1 alone", {across, second.bottom - 2}, 1, TCHT_ONITEM},
        {"past the last tab", {across, second.bottom + 5}, -1, TCHT_NOWHERE},
        {"beside the strip", {first.right + 3, first.top + 1}, -1, TCHT_NOWHERE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCHITTESTINFO info{};
        info.pt = c.point;
        info.flags = 0xFF;
        EXPECT_EQ(Send(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), c.answer);
        EXPECT_EQ(info.flags, c.flags);
    }
}

// Insertion selects the first tab and keeps the selected tab selected; deletion moves the
// selection with the tabs, to the tab before a deleted selected one and to none for the first.
TEST_F(TabStrip, SelectionFollowsInsertionsAndDeletions)
{
    struct Step {
        enum { Insert, Delete, Select } action;
        int index;
        LRESULT answer;
        int selection;
        std::vector<std::wstring> texts;
    };
    const Step steps[] = {
        {Step::Insert, 0, 0, 0, {L"a"}},
        {Step::Insert, 5, 1, 0, {L"a", L"b"}}, // clamped to the end
        {Step::Insert, -3, 0, 1, {L"c", L"a", L"b"}},
        {Step::Select, 2, 1, 2, {L"c", L"a", L"b"}},
        {Step::Insert, 1, 1, 3, {L"c", L"d", L"a", L"b"}},
        {Step::Delete, 3, TRUE, 2, {L"c", L"d", L"a"}}, // the selected tab: the one before it
        {Step::Delete, 5, FALSE, 2, {L"c", L"d", L"a"}},
        {Step::Delete, 0, TRUE, 1, {L"d", L"a"}},
        {Step::Select, 0, 1, 0, {L"d", L"a"}},
        {Step::Delete, 0, TRUE, -1, {L"a"}}, // the selected first tab: none
        {Step::Select, -1, -1, -1, {L"a"}},
        {Step::Select, 1, -1, -1, {L"a"}},
        {Step::Insert, 1, 1, 0, {L"a", L"e"}}, // no selection: the first tab again
    };
    int number = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(number++);
        LRESULT answer = 0;
        if (step.action == Step::Insert) {
            std::wstring text = step.texts[static_cast<std::size_t>(step.answer)];
            TCITEMW item{};
            item.mask = TCIF_TEXT | TCIF_PARAM;
            item.pszText = text.data();
            item.lParam = 40 + number;
            answer = Send(TCM_INSERTITEMW, static_cast<WPARAM>(step.index), reinterpret_cast<LPARAM>(&item));
        } else if (step.action == Step::Delete) {
            answer = Send(TCM_DELETEITEM, static_cast<WPARAM>(step.index));
        } else {
            // The previous selection, or -1 outside the tabs.
            answer = Send(TCM_SETCURSEL, static_cast<WPARAM>(step.index));
        }
        EXPECT_EQ(answer, step.answer);
        EXPECT_EQ(Send(TCM_GETCURSEL), step.selection);
        EXPECT_EQ(Texts(), step.texts);
    }
}

TEST_F(TabStrip, MeasuresWithTheRegularAndTheBoldInterfaceFont)
{
    const int h = GetGlobalData().GetTextHeight(TRUE);
    const thumbnails::TabStripMetrics metrics{h};
    EXPECT_EQ(CThumbnailsTabCtrl::TabThickness(), h + 5);
    EXPECT_EQ(CThumbnailsTabCtrl::TabOverlap(), (5 * (h + 5)) / 8);

    const auto extent = [&](CFont& font, const std::wstring& text) {
        CClientDC dc(&Tabs());
        const HGDIOBJ previous = dc.SelectObject(font.GetSafeHandle());
        SIZE size{};
        ::GetTextExtentPoint32W(dc.GetSafeHdc(), text.c_str(), static_cast<int>(text.size()), &size);
        dc.SelectObject(previous);
        return static_cast<int>(size.cx);
    };
    const std::wstring texts[] = {L"CT 1", L"Waveforms wide", L"Valid"};
    // Only fonts that measure apart show which one each width came from.
    ASSERT_NE(extent(GetGlobalData().fontRegular, texts[1]), extent(GetGlobalData().fontBold, texts[1]));
    const int params[] = {1, 2, CThumbnailsTabCtrl::TabParamSignatureValid};
    for (int i = 0; i < 3; ++i) {
        std::wstring text = texts[i];
        TCITEMW item{};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = text.data();
        item.lParam = params[i];
        ASSERT_EQ(Send(TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)), i);
    }
    const int icon = CMFCToolBar::GetImages()->GetImageSize().cx;
    std::vector<TabItem> expected;
    for (int i = 0; i < 3; ++i) {
        const int iconWidth = i == 2 ? icon : 0;
        expected.push_back({texts[i], metrics.TabLength(extent(GetGlobalData().fontRegular, texts[i]), iconWidth),
                            metrics.TabLength(extent(GetGlobalData().fontBold, texts[i]), iconWidth), params[i]});
    }
    const int length = Tabs().GetTotalLength();
    EXPECT_EQ(length, metrics.StripLength(expected));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Tabs().m_items[static_cast<std::size_t>(i)].width, expected[static_cast<std::size_t>(i)].width);
        EXPECT_EQ(Tabs().m_items[static_cast<std::size_t>(i)].selectedWidth,
                  expected[static_cast<std::size_t>(i)].selectedWidth);
        RECT rect{};
        ASSERT_TRUE(Send(TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rect)));
        const RECT wanted = metrics.TabRect(expected, i, 0, 0, true);
        EXPECT_EQ(rect.top, wanted.top);
        EXPECT_EQ(rect.bottom, wanted.bottom);
        EXPECT_EQ(rect.right, h + 5);
    }
    EXPECT_GT(Tabs().m_items[0].selectedWidth, 0);

    // A changed text is measured again before the next rectangle is given.
    const std::wstring longer = L"CT 1 with a much longer label";
    ASSERT_TRUE(SetText(0, longer));
    RECT rect{};
    ASSERT_TRUE(Tabs().GetTabRect(0, &rect));
    EXPECT_EQ(rect.bottom - rect.top, metrics.TabLength(extent(GetGlobalData().fontBold, longer), 0));
    EXPECT_GT(Tabs().GetTotalLength(), length);

    // Level strips run along x.
    Tabs().ModifyStyle(TCS_VERTICAL, 0);
    ASSERT_TRUE(Tabs().GetTabRect(1, &rect));
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.bottom, h + 5);
    EXPECT_EQ(rect.left, Tabs().m_items[0].selectedWidth - metrics.Overlap());

    // Scrolling moves every tab back along the strip.
    Tabs().SetScrollOffset(25);
    RECT scrolled{};
    ASSERT_TRUE(Tabs().GetTabRect(1, &scrolled));
    EXPECT_EQ(scrolled.left, rect.left - 25);
}

TEST_F(TabStrip, SeriesTabsFollowTheGridOrderWithTheSeriesLabels)
{
    const RecordPtr second = SeriesRecord(Series(2));
    const RecordPtr first = SeriesRecord(Series(1));
    const RecordPtr third = SeriesRecord(Series(3));
    EXPECT_EQ(Tabs().AddGrid(second), 0);
    EXPECT_EQ(Tabs().AddGrid(first), 0);
    EXPECT_EQ(Tabs().AddGrid(third), 2);
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"CT 1", L"CT 2", L"CT 3"}));
    // Keys are handed out from 1 in the order the records came.
    EXPECT_EQ(Params(), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(Tabs().m_seriesGrids.size(), 3u);
    // Inserting the first series before the selected one kept that one selected.
    EXPECT_EQ(Tabs().GetCurrentGrid(), second);
    EXPECT_EQ(Tabs().GetCurrentKind(), std::make_pair(3, -1));
}

TEST_F(TabStrip, WaveformsGetATabAndOtherRecordsWithoutASeriesNone)
{
    const RecordPtr series = SeriesRecord(Series(1));
    EXPECT_EQ(Tabs().AddGrid(series), 0);
    EXPECT_EQ(Tabs().AddGrid(WaveformsRecord()), 1);
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"CT 1", L"Waveforms"}));
    const RecordPtr orphans[] = {
        RecordPtr(new CThumbGridInfo(study, CThumbGridInfo::kSeriesGrid, -1)),
        RecordPtr(new CThumbGridInfo(study, CThumbGridInfo::kReportsGrid, -1)),
        RecordPtr(new CThumbGridInfo(study, CThumbGridInfo::kOtherObjectsGrid, -1)),
        RecordPtr(new CThumbGridInfo(nullptr, CThumbGridInfo::kAllImagesGrid, -1)),
        nullptr,
    };
    for (const RecordPtr& orphan : orphans)
        EXPECT_EQ(Tabs().AddGrid(orphan), -1);
    EXPECT_EQ(Send(TCM_GETITEMCOUNT), 2);
    EXPECT_EQ(Tabs().m_seriesGrids.size(), 2u);
}

TEST_F(TabStrip, KeyObjectRecordsShareOneTab)
{
    const RecordPtr first = KeyObjectRecord(20240101);
    const RecordPtr second = KeyObjectRecord(20240202);
    ASSERT_GE(Tabs().AddGrid(first), 0);
    EXPECT_EQ(Tabs().AddGrid(second), -1);
    // Stored again even when an equal record is there; still one tab.
    EXPECT_EQ(Tabs().AddGrid(first), -1);
    EXPECT_EQ(Tabs().m_keyObjectGrids.size(), 3u);
    EXPECT_EQ(Texts(), std::vector<std::wstring>{L"KOS"});
    EXPECT_EQ(Params(), std::vector<int>{CThumbnailsTabCtrl::TabParamKeyObjects});
    EXPECT_EQ(Tabs().GetCurrentKind(), std::make_pair(6, -1));
    EXPECT_EQ(Tabs().GetCurrentGrid(), nullptr);
}

// Null pointers and impossible lengths are refused or ignored and nothing is written.
TEST_F(TabStrip, TabMessagesRefuseNullRecordsAndWriteNothingForThem)
{
    ASSERT_EQ(Tabs().AddGrid(SeriesRecord(Series(1))), 0);
    EXPECT_EQ(Send(TCM_INSERTITEMW, 0, 0), -1);
    EXPECT_EQ(Send(TCM_GETITEMW, 0, 0), FALSE);
    EXPECT_EQ(Send(TCM_SETITEMW, 0, 0), FALSE);
    EXPECT_EQ(Send(TCM_GETITEMRECT, 0, 0), FALSE);
    EXPECT_EQ(Send(TCM_HITTEST, 0, 0), -1);
    EXPECT_FALSE(Tabs().GetTabRect(0, nullptr));
    EXPECT_EQ(Send(TCM_GETITEMCOUNT), 1);

    for (const int length : {0, -5}) {
        SCOPED_TRACE(length);
        wchar_t text[4] = {L'x', L'y', L'z', L'\0'};
        TCITEMW item{};
        item.mask = TCIF_TEXT | TCIF_PARAM | TCIF_IMAGE;
        item.pszText = text;
        item.cchTextMax = length;
        EXPECT_TRUE(Send(TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        EXPECT_EQ(std::wstring(text), L"xyz");
        EXPECT_EQ(item.lParam, 1);
        EXPECT_EQ(item.iImage, -1);
    }
    // A short buffer takes what fits and its terminator.
    wchar_t text[3] = {L'x', L'y', L'z'};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 3;
    EXPECT_TRUE(Send(TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(std::wstring(text), L"CT");
    // Outside the tabs nothing is read or written.
    for (const WPARAM index : {WPARAM{1}, static_cast<WPARAM>(-1)}) {
        RECT rect{7, 7, 7, 7};
        EXPECT_EQ(Send(TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect)), FALSE);
        EXPECT_EQ(rect.left, 7);
        EXPECT_EQ(Send(TCM_GETITEMW, index, reinterpret_cast<LPARAM>(&item)), FALSE);
        EXPECT_EQ(Send(TCM_SETITEMW, index, reinterpret_cast<LPARAM>(&item)), FALSE);
    }
    EXPECT_EQ(Texts(), std::vector<std::wstring>{L"CT 1"});

    // The text-callback marker is no text the strip could read: it is taken as an empty one.
    struct Marker {
        UINT message;
        WPARAM index;
        std::vector<std::wstring> texts;
    };
    const Marker markers[] = {
        {TCM_INSERTITEMW, 1, {L"CT 1", L""}},
        {TCM_SETITEMW, 0, {L"", L""}},
    };
    for (const Marker& marker : markers) {
        SCOPED_TRACE(marker.message);
        TCITEMW callback{};
        callback.mask = TCIF_TEXT;
        callback.pszText = LPSTR_TEXTCALLBACKW;
        EXPECT_NE(Send(marker.message, marker.index, reinterpret_cast<LPARAM>(&callback)), 0);
        EXPECT_EQ(Texts(), marker.texts);
    }
}

}
}
