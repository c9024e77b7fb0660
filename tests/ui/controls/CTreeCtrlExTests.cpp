// The skinned tree painting its own items: the expand glyph chosen by the indent the display scale
// gives, glyph and item-background states following the pointer, the text-colour map over the
// owner's custom-draw colour, dotted connecting lines, and the erase that fills what no row covers.
// Probes are taken against test styles whose states are solid known colours, and against colours
// the test gives the tree.
#include "ui/controls/CTreeCtrlEx.h"

#include "platform/controls/DialogFunctions.h"
#include "platform/controls/ImageListFunctions.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowTree.h"
#include "tests/MessageQueue.h"
#include "tests/ui/controls/ControlPixels.h"
#include "tests/ui/controls/FrameColours.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "tests/ui/controls/SolidStateStyle.h"
#include "ui/controls/CListCtrlWrapper.h"
#include "ui/controls/CSubclassTreeCtrl.h"
#include "ui/controls/CTreeCtrlWrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace treetest {
namespace {

using skintest::ColourParent;

constexpr UINT kTreeId = 60;
constexpr RECT kTreePlace{10, 10, 210, 190};
// Even, so that each row starts on an even pixel and the dots of neighbouring rows meet.
constexpr SHORT kRowHeight = 24;
constexpr COLORREF kTreeBackground = RGB(250, 240, 230);
constexpr COLORREF kLineColour = RGB(10, 120, 30);

const wchar_t* const kItemBackground = L"TREE_ITEM_BACKGROUND_METRO";
const wchar_t* const kGlyph15 = L"TREE_GLYPH_METRO_15X15";
const wchar_t* const kGlyph19 = L"TREE_GLYPH_METRO_19X19";
const wchar_t* const kGlyph23 = L"TREE_GLYPH_METRO_23X23";

// The same set in every test of this suite, so that the thread's renderer cache holds these.
std::vector<styletest::SolidStyle> TreeStyles()
{
    return {{kItemBackground, 5, 4, 4}, {kGlyph15, 4, 15, 15}, {kGlyph19, 4, 19, 19}, {kGlyph23, 4, 23, 23}};
}

// The tree's owner: answers the tree's custom-draw stages where an owner's handlers hear them,
// in its command routing.
class OwnerWindow : public ColourParent {
public:
    OwnerWindow() : ColourParent(RGB(255, 255, 255)) {}

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override
    {
        if (extra != nullptr && handlerInfo == nullptr && HIWORD(static_cast<DWORD>(code)) == WM_NOTIFY) {
            auto* notify = static_cast<AFX_NOTIFY*>(extra);
            if (notify->pNMHDR != nullptr && notify->pNMHDR->code == NM_CUSTOMDRAW && customDraw) {
                auto& record = *reinterpret_cast<NMTVCUSTOMDRAW*>(notify->pNMHDR);
                stages.push_back(record.nmcd.dwDrawStage);
                const LRESULT answer = customDraw(record);
                if (notify->pResult != nullptr)
                    *notify->pResult = answer;
                return TRUE;
            }
        }
        return ColourParent::OnCmdMsg(id, code, extra, handlerInfo);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY && lParam != 0) {
            const auto& record = *reinterpret_cast<const NMTVCUSTOMDRAW*>(lParam);
            if (record.nmcd.hdr.code == NM_CUSTOMDRAW && record.nmcd.dwDrawStage == CDDS_ITEMPOSTPAINT)
                postPaints.push_back(record.nmcd.dwItemSpec);
            if (record.nmcd.hdr.code != NM_CUSTOMDRAW)
                notifications.push_back({record.nmcd.hdr.code, wParam, record.nmcd.hdr.hwndFrom});
        }
        return ColourParent::WindowProc(message, wParam, lParam);
    }

    struct Heard {
        UINT code;
        WPARAM wParam;
        HWND from;
    };
    std::function<LRESULT(NMTVCUSTOMDRAW&)> customDraw;
    std::vector<Heard> notifications;
    std::vector<DWORD> stages;
    std::vector<DWORD_PTR> postPaints;
};

class TreeCtrlExTest : public skintest::SkinnedControlTest {
protected:
    void SetUp() override
    {
        SkinnedControlTest::SetUp();
        ASSERT_TRUE(m_styles.Check());
        m_owner = ReplaceParent(std::make_unique<OwnerWindow>());
        ASSERT_NE(m_owner, nullptr);
    }
    void TearDown() override
    {
        m_tree.reset();
        GetGlobalData().SetInterfaceScale(0);
        SkinnedControlTest::TearDown();
    }

    // A tree of `style` (besides the child bits) with rows of kRowHeight and the test's colours.
    CTreeCtrlEx& MakeTree(DWORD style)
    {
        m_tree = std::make_unique<CTreeCtrlEx>();
        EXPECT_TRUE(m_tree->Create(WS_CHILD | WS_VISIBLE | style, kTreePlace, m_owner, kTreeId));
        m_tree->SetItemHeight(kRowHeight);
        m_tree->SetBkColor(kTreeBackground);
        m_tree->SetLineColor(kLineColour);
        return *m_tree;
    }

    void Redraw() const
    {
        // The parent's pending erase would otherwise cover the tree afterwards.
        Paint();
        RedrawWindow(m_tree->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        qvtest::DrainQueue();
        RedrawWindow(m_tree->GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW);
    }
    COLORREF TreePixel(int x, int y) const { return Pixel(m_tree->GetSafeHwnd(), POINT{x, y}); }
    std::string Describe(COLORREF colour) const { return m_styles.Describe(colour); }
    // The middle pixel row of row `row`.
    static int Middle(int row) { return row * kRowHeight + kRowHeight / 2; }

    styletest::SolidStateStyles m_styles{TreeStyles()};
    OwnerWindow* m_owner = nullptr;
    std::unique_ptr<CTreeCtrlEx> m_tree;
};

TEST_F(TreeCtrlExTest, TheIndentOfTheDisplayScaleChoosesTheGlyph)
{
    // A root item with lines at the root stands one indent in: its line column is half the
    // indent, and a glyph of width w starts at that column - w / 2 + 1.
    struct Case {
        double scale;
        UINT indent;
        const wchar_t* glyph;
        int left;
        int width;
    };
    const Case cases[] = {
        {1.0, 19, kGlyph15, 9 - 7 + 1, 15},
        {1.25, 23, kGlyph19, 11 - 9 + 1, 19},
        {1.5, 28, kGlyph23, 14 - 11 + 1, 23},
        {2.0, 38, kGlyph23, 19 - 11 + 1, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        GetGlobalData().SetInterfaceScale(c.scale);
        CTreeCtrlEx& tree = MakeTree(TVS_HASBUTTONS | TVS_LINESATROOT);
        EXPECT_EQ(tree.GetIndent(), c.indent);
        const HTREEITEM root = tree.InsertItem(L"Root");
        tree.InsertItem(L"Child", root);
        Redraw();
        const COLORREF collapsed = m_styles.Colour(c.glyph, 0);
        const int y = Middle(0);
        EXPECT_EQ(Describe(TreePixel(c.left - 1, y)), Describe(kTreeBackground));
        EXPECT_EQ(Describe(TreePixel(c.left, y)), Describe(collapsed));
        EXPECT_EQ(Describe(TreePixel(c.left + c.width - 1, y)), Describe(collapsed));
        EXPECT_EQ(Describe(TreePixel(c.left + c.width, y)), Describe(kTreeBackground));
        m_tree.reset();
    }
}

TEST_F(TreeCtrlExTest, GlyphAndItemBackgroundFollowThePointer)
{
    CTreeCtrlEx& tree = MakeTree(TVS_HASBUTTONS | TVS_LINESATROOT);
    const HTREEITEM root = tree.InsertItem(L"Root");
    const HTREEITEM child = tree.InsertItem(L"Child", root);
    tree.Expand(root, TVE_EXPAND);
    Redraw();
    const HWND window = tree.GetSafeHwnd();
    // The 15x15 glyph of the root spans 3..17; its middle lies on the button area (0..18).
    const POINT glyph{10, Middle(0)};
    CRect childLabel;
    ASSERT_TRUE(tree.GetItemRect(child, &childLabel, TRUE));

    struct Step {
        const char* what;
        POINT to;
        int glyphState;
        HTREEITEM hotItem;
        HTREEITEM hotGlyph;
    };
    const Step steps[] = {
        {"expanded, not hot", {150, Middle(3)}, 2, nullptr, nullptr},
        {"pointer on the button", glyph, 3, nullptr, root},
        {"pointer on the child's label", {childLabel.left + 3, Middle(1)}, 2, child, nullptr},
        {"back on the button", glyph, 3, nullptr, root},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        MoveTo(window, step.to);
        Redraw();
        EXPECT_EQ(tree.GetHotItem(), step.hotItem);
        EXPECT_EQ(tree.GetHotGlyphItem(), step.hotGlyph);
        EXPECT_EQ(Describe(TreePixel(glyph.x, glyph.y)), Describe(m_styles.Colour(kGlyph15, step.glyphState)));
        // The label widened by 2 on each side takes the hot background (state 1) while hot.
        const COLORREF label = TreePixel(childLabel.left - 1, Middle(1));
        if (step.hotItem == child)
            EXPECT_EQ(Describe(label), Describe(m_styles.Colour(kItemBackground, 1)));
        else
            EXPECT_EQ(Describe(label), Describe(kTreeBackground));
    }

    // The pointer leaving the tree takes both away.
    SendMessageW(window, WM_MOUSELEAVE, 0, 0);
    Redraw();
    EXPECT_EQ(tree.GetHotGlyphItem(), nullptr);
    EXPECT_EQ(Describe(TreePixel(glyph.x, glyph.y)), Describe(m_styles.Colour(kGlyph15, 2)));
}

// Whether any pixel of `rect` in the tree has `colour`.
bool Shows(const std::function<COLORREF(int, int)>& pixel, const RECT& rect, COLORREF colour)
{
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (pixel(x, y) == colour)
                return true;
    return false;
}

TEST_F(TreeCtrlExTest, TheTextColourMapWinsOverTheOwnersColour)
{
    constexpr COLORREF kOwnerText = RGB(200, 0, 0);
    constexpr COLORREF kMapText = RGB(0, 0, 200);
    CTreeCtrlEx& tree = MakeTree(TVS_LINESATROOT);
    const HTREEITEM plain = tree.InsertItem(L"WWWW");
    const HTREEITEM mapped = tree.InsertItem(L"WWWW");
    tree.SetItemTextColor(mapped, kMapText);
    m_owner->customDraw = [&](NMTVCUSTOMDRAW& record) -> LRESULT {
        if (record.nmcd.dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW;
        // A changed colour counts when the answer says the record changed.
        record.clrText = kOwnerText;
        return CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT;
    };
    Redraw();
    auto pixel = [this](int x, int y) { return TreePixel(x, y); };
    CRect plainText;
    CRect mappedText;
    ASSERT_TRUE(tree.GetItemRect(plain, &plainText, TRUE));
    ASSERT_TRUE(tree.GetItemRect(mapped, &mappedText, TRUE));
    EXPECT_TRUE(Shows(pixel, plainText, kOwnerText));
    EXPECT_FALSE(Shows(pixel, mappedText, kOwnerText));
    EXPECT_TRUE(Shows(pixel, mappedText, kMapText));
    // The owner that asked for them hears each item's post-paint stage.
    EXPECT_NE(std::find(m_owner->postPaints.begin(), m_owner->postPaints.end(), reinterpret_cast<DWORD_PTR>(mapped)),
              m_owner->postPaints.end());

    // Deleting the item takes its entry away; deleting all items empties the map.
    tree.SetItemTextColor(plain, kMapText);
    ASSERT_TRUE(tree.DeleteItem(mapped));
    EXPECT_EQ(tree.GetItemTextColors().count(mapped), 0u);
    EXPECT_EQ(tree.GetItemTextColors().count(plain), 1u);
    ASSERT_TRUE(tree.DeleteAllItems());
    EXPECT_TRUE(tree.GetItemTextColors().empty());
    EXPECT_EQ(tree.GetCount(), 0u);
}

// A tree that handles its own custom draw, as classes derived from the skinned tree do.
class ColouringTree : public CTreeCtrlEx {
public:
    QV_DECLARE_MESSAGE_MAP()

    static constexpr COLORREF kOwnText = RGB(0, 150, 0);

    void OnCustomDraw(NMHDR* header, LRESULT* result)
    {
        auto& record = *reinterpret_cast<NMTVCUSTOMDRAW*>(header);
        ++heard;
        if (record.nmcd.dwDrawStage == CDDS_PREPAINT) {
            *result = CDRF_NOTIFYITEMDRAW;
            return;
        }
        record.clrText = kOwnText;
        *result = CDRF_NEWFONT;
    }
    int heard = 0;
};

const MessageMap* ColouringTree::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        NotifyReflectEntry<static_cast<int>(NM_CUSTOMDRAW), &ColouringTree::OnCustomDraw>(),
    };
    static constexpr MessageMap map{&CTreeCtrlEx::GetThisMessageMap, entries};
    return &map;
}

TEST_F(TreeCtrlExTest, ATreesOwnHandlerAnswersBeforeTheOwner)
{
    ColouringTree tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_LINESATROOT, kTreePlace, m_owner, kTreeId));
    tree.SetItemHeight(kRowHeight);
    const HTREEITEM item = tree.InsertItem(L"WWWW");
    m_owner->customDraw = [](NMTVCUSTOMDRAW& record) -> LRESULT {
        record.clrText = RGB(200, 0, 0);
        return record.nmcd.dwDrawStage == CDDS_PREPAINT ? CDRF_NOTIFYITEMDRAW : CDRF_NEWFONT;
    };
    Paint();
    RedrawWindow(tree.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CRect text;
    ASSERT_TRUE(tree.GetItemRect(item, &text, TRUE));
    const HWND window = tree.GetSafeHwnd();
    auto pixel = [&](int x, int y) { return Pixel(window, POINT{x, y}); };
    EXPECT_TRUE(Shows(pixel, text, ColouringTree::kOwnText));
    EXPECT_FALSE(Shows(pixel, text, RGB(200, 0, 0)));
    EXPECT_GE(tree.heard, 2);
    EXPECT_TRUE(m_owner->stages.empty());
}

TEST_F(TreeCtrlExTest, AnOwnerSkippingAnItemPaintsItItself)
{
    CTreeCtrlEx& tree = MakeTree(TVS_LINESATROOT);
    const HTREEITEM item = tree.InsertItem(L"WWWW");
    m_owner->customDraw = [&](NMTVCUSTOMDRAW& record) -> LRESULT {
        if (record.nmcd.dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW;
        return CDRF_SKIPDEFAULT;
    };
    // What the owner leaves is the tree view's own fill; the item's text is never drawn.
    tree.SetTextColor(RGB(0, 0, 0));
    Redraw();
    CRect text;
    ASSERT_TRUE(tree.GetItemRect(item, &text, TRUE));
    auto pixel = [this](int x, int y) { return TreePixel(x, y); };
    EXPECT_FALSE(Shows(pixel, text, GetSysColor(COLOR_BTNTEXT)));
    ASSERT_GE(m_owner->stages.size(), 2u);
    EXPECT_EQ(m_owner->stages[0], CDDS_PREPAINT);
    EXPECT_EQ(m_owner->stages[1], CDDS_ITEMPREPAINT);
}

TEST_F(TreeCtrlExTest, TheSelectionShowsByFocusAndStyle)
{
    // The list's state table with the tree's TVS_SHOWSELALWAYS; -1: no item background.
    struct Case {
        const char* what;
        DWORD style;
        bool focus;
        int state;
    };
    const Case cases[] = {
        {"focused", 0, true, 2},
        {"not focused, shown always", TVS_SHOWSELALWAYS, false, 3},
        {"not focused", 0, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTreeCtrlEx& tree = MakeTree(c.style);
        // The system's background: COLOR_WINDOW outside the dark look.
        tree.SendMessage(TVM_SETBKCOLOR, 0, static_cast<LPARAM>(-1));
        const HTREEITEM item = tree.InsertItem(L"Item");
        ASSERT_TRUE(tree.SelectItem(item));
        if (c.focus)
            tree.SetFocus();
        else
            m_owner->SetFocus();
        Redraw();
        CRect label;
        ASSERT_TRUE(tree.GetItemRect(item, &label, TRUE));
        const COLORREF expected = c.state >= 0 ? m_styles.Colour(kItemBackground, c.state) : GetSysColor(COLOR_WINDOW);
        // The label widened by 2 on each side; its text starts 2 pixels in.
        EXPECT_EQ(Describe(TreePixel(label.left + 1, Middle(0))), Describe(expected));
        EXPECT_EQ(Describe(TreePixel(label.right + 1, Middle(0))), Describe(expected));
        EXPECT_EQ(Describe(TreePixel(label.right + 2, Middle(0))), Describe(GetSysColor(COLOR_WINDOW)));
        EXPECT_EQ(Describe(TreePixel(190, Middle(3))), Describe(GetSysColor(COLOR_WINDOW)));
        m_tree.reset();
    }
}

TEST_F(TreeCtrlExTest, ConnectingLinesAreDotted)
{
    // Indent 19: a root's line column is 9, a child's 28; the horizontal stub runs from the line
    // column to the item's state left (19 and 38), every other pixel.
    struct Case {
        const char* what;
        DWORD style;
        bool lines;
    };
    const Case cases[] = {
        {"without lines", TVS_LINESATROOT, false},
        {"with lines", TVS_LINESATROOT | TVS_HASLINES, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTreeCtrlEx& tree = MakeTree(c.style);
        const HTREEITEM first = tree.InsertItem(L"First");
        tree.InsertItem(L"A", first);
        tree.InsertItem(L"B", first);
        tree.InsertItem(L"Second");
        tree.Expand(first, TVE_EXPAND);
        Redraw();
        Save("tree-lines.png");
        auto ink = [this](int x, int y) { return TreePixel(x, y) == kLineColour; };
        if (!c.lines) {
            auto pixel = [this](int x, int y) { return TreePixel(x, y); };
            EXPECT_FALSE(Shows(pixel, RECT{0, 0, 40, 4 * kRowHeight}, kLineColour));
            m_tree.reset();
            continue;
        }
        // Row 1 (child A): the first root's line passes through the whole row, dot by dot.
        int inked = 0;
        for (int y = kRowHeight; y < 2 * kRowHeight; ++y) {
            SCOPED_TRACE(y);
            EXPECT_EQ(ink(9, y), (y - kRowHeight) % 2 == 0);
            inked += ink(9, y) ? 1 : 0;
        }
        EXPECT_EQ(inked, kRowHeight / 2);
        // Child A's own stub at its middle (even), from 28 to 38, dots at even offsets.
        const int y = Middle(1) & ~1;
        for (int x = 28; x < 38; ++x) {
            SCOPED_TRACE(x);
            EXPECT_EQ(ink(x, y), (x - 28) % 2 == 0);
        }
        EXPECT_FALSE(ink(38, y));
        m_tree.reset();
    }
}

TEST_F(TreeCtrlExTest, ALoneRootGetsOnlyItsStub)
{
    CTreeCtrlEx& tree = MakeTree(TVS_LINESATROOT | TVS_HASLINES);
    tree.InsertItem(L"Alone");
    Redraw();
    const int y = Middle(0) & ~1;
    for (int row = 0; row < kRowHeight; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(TreePixel(9, row) == kLineColour, row == y);
    }
    for (int x = 9; x < 19; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(TreePixel(x, y) == kLineColour, (x - 9) % 2 == 0);
    }
}

// An image list of `count` 16 x 16 images of one colour.
HIMAGELIST SolidImages(COLORREF colour, int count)
{
    const HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24, count, 1);
    const std::vector<std::uint32_t> bits(16 * 16, 0xFF000000u | static_cast<std::uint32_t>(GetRValue(colour)) << 16 |
                                                       static_cast<std::uint32_t>(GetGValue(colour)) << 8 |
                                                       GetBValue(colour));
    const platform::GdiHandle<HBITMAP> bitmap(CreateBitmap(16, 16, 1, 32, bits.data()));
    for (int index = 0; index < count; ++index)
        EXPECT_EQ(ImageList_Add(images, bitmap.Get(), nullptr), index);
    return images;
}

TEST_F(TreeCtrlExTest, ImagesAreDrawnWhereTheTreeHitTestsThem)
{
    // The pointer over a drawn image makes the item hot by the tree's own hit zones, so the
    // pixels of the state image and the icon must be exactly those zones.
    constexpr COLORREF kIcon = RGB(200, 10, 10);
    constexpr COLORREF kStateImage = RGB(10, 10, 200);
    const HIMAGELIST images = SolidImages(kIcon, 1);
    const HIMAGELIST states = SolidImages(kStateImage, 2);
    CTreeCtrlEx& tree = MakeTree(TVS_LINESATROOT);
    tree.SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    tree.SendMessage(TVM_SETIMAGELIST, TVSIL_STATE, reinterpret_cast<LPARAM>(states));
    const HTREEITEM plain = tree.InsertItem(L"Plain", 0, 0);
    const HTREEITEM checked = tree.InsertItem(L"Checked", 0, 0);
    tree.SetItemState(checked, 1u << 12, TVIS_STATEIMAGEMASK);
    Redraw();
    Save("tree-images.png");
    for (const HTREEITEM item : {plain, checked}) {
        CRect row;
        ASSERT_TRUE(tree.GetItemRect(item, &row, FALSE));
        const int y = (row.top + row.bottom) / 2;
        SCOPED_TRACE(y);
        int iconPixels = 0;
        for (int x = 0; x < 80; ++x) {
            SCOPED_TRACE(x);
            TVHITTESTINFO test{POINT{x, y}, 0, nullptr};
            ASSERT_EQ(tree.HitTest(&test), item);
            const COLORREF pixel = TreePixel(x, y);
            EXPECT_EQ(pixel == kIcon, test.flags == TVHT_ONITEMICON);
            EXPECT_EQ(pixel == kStateImage, test.flags == TVHT_ONITEMSTATEICON);
            iconPixels += pixel == kIcon ? 1 : 0;
        }
        EXPECT_EQ(iconPixels, 16);
    }
    m_tree.reset();
    ImageList_Destroy(images);
    ImageList_Destroy(states);
}

TEST_F(TreeCtrlExTest, EraseFillsEverythingOutsideTheVisibleRows)
{
    constexpr COLORREF kMarker = RGB(255, 0, 255);
    // Rows of one height, then of another: whatever height the rows have, the erase covers
    // everything below and between them and leaves the rows to their painting.
    const SHORT heights[] = {kRowHeight, 17};
    for (const SHORT height : heights) {
        SCOPED_TRACE(height);
        CTreeCtrlEx& tree = MakeTree(TVS_LINESATROOT);
        tree.SetItemHeight(height);
        tree.InsertItem(L"One");
        tree.InsertItem(L"Two");
        tree.InsertItem(L"Three");
        Redraw();
        const HWND window = tree.GetSafeHwnd();
        CRect client;
        tree.GetClientRect(&client);
        const HDC dc = GetDC(window);
        platform::GdiHandle<HBRUSH> marker(CreateSolidBrush(kMarker));
        FillRect(dc, &client, marker.Get());
        EXPECT_EQ(SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
        ReleaseDC(window, dc);
        for (const int y : {0, height - 1, 3 * height - 1}) {
            SCOPED_TRACE(y);
            EXPECT_EQ(Describe(TreePixel(client.right - 1, y)), Describe(kMarker));
        }
        for (const int y : {3 * height, 3 * height + 1, static_cast<int>(client.bottom) - 1}) {
            SCOPED_TRACE(y);
            EXPECT_EQ(Describe(TreePixel(0, y)), Describe(kTreeBackground));
            EXPECT_EQ(Describe(TreePixel(client.right - 1, y)), Describe(kTreeBackground));
        }
        m_tree.reset();
    }
}

TEST_F(TreeCtrlExTest, ATakenOverTreeSitsInAWrapperAtItsOwnPlace)
{
    const HWND owner = m_owner->GetSafeHwnd();
    const HWND before = Child(L"Button", WS_VISIBLE, RECT{250, 10, 300, 30});
    const HWND tree =
        CreateWindowExW(WS_EX_CLIENTEDGE, L"SysTreeView32", L"",
                        WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, kTreePlace.left, kTreePlace.top, 200,
                        120, owner, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTreeId)), nullptr, nullptr);
    const HWND after = Child(L"Button", WS_VISIBLE, RECT{250, 40, 300, 60});
    ASSERT_NE(tree, nullptr);
    SendMessageW(tree, TVM_SETINDENT, 30, 0);
    // New windows go on top: the tree lies between the button made after it and the one before.
    ASSERT_EQ(GetWindow(tree, GW_HWNDPREV), after);
    ASSERT_EQ(GetWindow(tree, GW_HWNDNEXT), before);
    m_tree = std::make_unique<CTreeCtrlEx>();
    ASSERT_TRUE(m_tree->SubclassWindow(tree));

    const HWND wrapper = m_tree->GetWrapper().GetSafeHwnd();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_TRUE(m_tree->IsWrapped());
    EXPECT_EQ(GetParent(wrapper), owner);
    EXPECT_EQ(GetParent(tree), wrapper);
    EXPECT_EQ(GetDlgCtrlID(tree), static_cast<int>(kTreeId));
    EXPECT_EQ(GetWindow(wrapper, GW_HWNDPREV), after);
    EXPECT_EQ(GetWindow(wrapper, GW_HWNDNEXT), before);
    RECT placed{};
    GetWindowRect(wrapper, &placed);
    MapWindowPoints(nullptr, owner, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(skintest::SidesOf(placed), (skintest::Sides{kTreePlace.left, kTreePlace.top, 210, 130}));
    // Taking over sets the indent of the display scale and attaches the subclass.
    EXPECT_EQ(m_tree->GetIndent(), 19u);
    EXPECT_NE(m_tree->GetSubclass(), nullptr);
    // The wrapper draws the border.
    Paint();
    RedrawWindow(wrapper, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // A client edge of two pixels: the frame line outside, one ring of the window colour.
    EXPECT_EQ(Pixel(wrapper, POINT{-2, 20}), uitest::kListFrame);
    EXPECT_EQ(Pixel(wrapper, POINT{-1, 20}), GetSysColor(COLOR_WINDOW));

    // A selection reaches the owner in the wrapper's name.
    const HTREEITEM first = m_tree->InsertItem(L"First");
    m_owner->notifications.clear();
    ASSERT_TRUE(m_tree->SelectItem(first));
    auto heard = [this](UINT code) {
        return std::count_if(m_owner->notifications.begin(), m_owner->notifications.end(),
                             [code](const OwnerWindow::Heard& h) { return h.code == code; });
    };
    ASSERT_EQ(heard(TVN_SELCHANGEDW), 1);
    for (const OwnerWindow::Heard& h : m_owner->notifications) {
        if (h.code == TVN_SELCHANGEDW) {
            EXPECT_EQ(static_cast<int>(h.wParam), -1);
            EXPECT_EQ(h.from, tree);
        }
    }
}

TEST_F(TreeCtrlExTest, ExpandingAndCollapsingShowAndHideTheSkinnedBar)
{
    CTreeCtrlEx& tree = MakeTree(TVS_HASBUTTONS | TVS_LINESATROOT);
    const HTREEITEM root = tree.InsertItem(L"Root");
    for (int child = 0; child < 30; ++child)
        tree.InsertItem(L"Child", root);
    CTreeCtrlWrapper& wrapper = tree.GetWrapper();
    EXPECT_FALSE(wrapper.GetVerticalBar().IsWindowVisible());
    // A click on the button expands; the tree tells its wrapper first, which lays out at once.
    struct Step {
        const char* what;
        bool barShown;
    };
    const Step steps[] = {{"expanded", true}, {"collapsed", false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        POINT button{9, Middle(0)};
        ClientToScreen(tree.GetSafeHwnd(), &button);
        uitest::DeliverMouse(platform::InputKind::ButtonDown, button);
        uitest::DeliverMouse(platform::InputKind::ButtonUp, button);
        qvtest::DrainQueue();
        EXPECT_EQ(wrapper.GetVerticalBar().IsWindowVisible() != FALSE, step.barShown);
    }
}

TEST_F(TreeCtrlExTest, TheSkinnedBarFollowsKeysAndWheel)
{
    CTreeCtrlEx& tree = MakeTree(TVS_HASBUTTONS | TVS_LINESATROOT);
    const HTREEITEM root = tree.InsertItem(L"Root");
    for (int child = 0; child < 30; ++child)
        tree.InsertItem(L"Child", root);
    tree.Expand(root, TVE_EXPAND);
    CScrollBarEx& bar = tree.GetWrapper().GetVerticalBar();
    ASSERT_TRUE(bar.IsWindowVisible());
    auto barPosition = [&bar] {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
        EXPECT_TRUE(bar.GetScrollInfo(&info, SIF_POS));
        return info.nPos;
    };
    struct Step {
        const char* what;
        UINT message;
        WPARAM wParam;
    };
    const Step steps[] = {
        {"wheel down", WM_MOUSEWHEEL, static_cast<WPARAM>(MAKELONG(0, static_cast<WORD>(-WHEEL_DELTA)))},
        {"end key", WM_KEYDOWN, VK_END},
        {"home key", WM_KEYDOWN, VK_HOME},
    };
    int previous = barPosition();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        tree.SendMessage(step.message, step.wParam, 0);
        const int position = tree.GetScrollPos(SB_VERT);
        EXPECT_NE(position, previous);
        EXPECT_EQ(barPosition(), position);
        previous = position;
    }
}

TEST_F(TreeCtrlExTest, TheTreeCarriesOneSubclass)
{
    CTreeCtrlEx& tree = MakeTree(TVS_LINESATROOT);
    ASSERT_NE(tree.GetSubclass(), nullptr);
    EXPECT_EQ(CSubclassTreeCtrl::Subclass(tree.GetSafeHwnd()), tree.GetSubclass());
    tree.DestroyWindow();
    EXPECT_EQ(tree.GetSubclass(), nullptr);
}

}
}

namespace treetest {
namespace {

// The tree as shipped: the styles of the program's resources, no test styles. A suite of its own,
// so that no test style of the same names sits in this process's renderer cache.
class ShippedTreeLookTest : public skintest::SkinnedControlTest {};

TEST_F(ShippedTreeLookTest, ASelectedItemAndItsGlyphsShowTheShippedStyles)
{
    CTreeCtrlEx tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                            RECT{10, 10, 210, 190}, m_parent.get(), kTreeId));
    tree.SetItemHeight(kRowHeight);
    const HTREEITEM first = tree.InsertItem(L"Colours");
    tree.InsertItem(L"Window", first);
    const HTREEITEM selected = tree.InsertItem(L"Text", first);
    const HTREEITEM second = tree.InsertItem(L"Toolbar");
    tree.InsertItem(L"Commands", second);
    tree.Expand(first, TVE_EXPAND);
    ASSERT_TRUE(tree.SelectItem(selected));
    Paint();
    uitest::PaintWhole(tree.GetWrapper().GetSafeHwnd());
    Save("tree-shipped.png");
    const HWND window = tree.GetSafeHwnd();
    // The 15x15 glyphs start at column 3, their boxes 3 pixels further in; the expanded one is
    // a minus, the collapsed one a plus.
    const int boxTop = kRowHeight / 2 - 7 + 3;
    EXPECT_EQ(Pixel(window, POINT{6, boxTop}), RGB(166, 166, 166));
    EXPECT_EQ(Pixel(window, POINT{10, 3 * kRowHeight + kRowHeight / 2 - 2}), RGB(89, 89, 89));
    EXPECT_NE(Pixel(window, POINT{10, kRowHeight / 2 - 2}), RGB(89, 89, 89));
    // The selected item without the focus, shown anyway: the list's state 3, outlined in
    // RGB(217, 217, 217) round the label widened by 2.
    CRect label;
    ASSERT_TRUE(tree.GetItemRect(selected, &label, TRUE));
    EXPECT_EQ(Pixel(window, POINT{label.left - 2, label.top + 5}), RGB(217, 217, 217));
}

}
}
