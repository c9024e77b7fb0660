// The "SysTreeView32" control: key and mouse scripts on a three-level tree with the selection,
// expansion and notifications they give, the parent's refusals, hit zones and item rectangles,
// drags, custom draw colours, scrolling, labels and rows after a new text or font, and handles
// that are no longer (or never were) items.
#include "ParentWindowLog.h"

#include "platform/controls/TreeViewControl.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/gdi/TextMetric.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/ScrollBarFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using controltest::ParentedControlTest;

// A notification reduced to what the scripts compare: the code, the action and the new item's
// name.
struct TreeNotice {
    // For codes whose record is not read as NMTREEVIEWW, `action` stays 0 and `item` stays empty.
    // A click therefore compares as {NM_CLICK, 0, L""}.
    UINT code;
    UINT action;
    std::wstring item;
    bool operator==(const TreeNotice&) const = default;
};

// gtest prints through this operator when a comparison of notices fails. The cast to int matters
// because common-control codes are negative numbers held in a UINT: NM_CLICK prints as -2, not as
// 4294967294. The name is narrowed character by character, which suits the plain ASCII names used
// here.
std::ostream& operator<<(std::ostream& out, const TreeNotice& notice)
{
    return out << static_cast<int>(notice.code) << "/" << notice.action << "/" << std::string(notice.item.begin(), notice.item.end());
}

// The log of notifications in order of arrival. It and the three variables after it sit at file
// level because the fixture's callbacks capture nothing, so SetUp has to reset all four before
// each test.
std::vector<TreeNotice> g_tree;
// Filled by Add, including for items put into a second tree. Lookups use operator[], so an unknown
// handle yields an empty name and gains an entry instead of failing.
std::map<HTREEITEM, std::wstring> g_names;
// The parent's result for each notification code. A code with no entry is answered 0, which lets a
// selection or an expansion go ahead.
std::map<UINT, LRESULT> g_answers;
// CLR_NONE switches the colouring off. The parent then treats custom draw like any other
// notification and the tree draws in its own colours.
COLORREF g_customText = CLR_NONE;

constexpr UINT kSelChanging = TVN_SELCHANGINGW;
constexpr UINT kSelChanged = TVN_SELCHANGEDW;
constexpr UINT kExpanding = TVN_ITEMEXPANDINGW;
constexpr UINT kExpanded = TVN_ITEMEXPANDEDW;

// The fixture hangs two callbacks on the parent window: `watch` turns notifications into g_tree
// entries, and `answer` supplies the results from g_answers and g_customText. The helpers below
// send their messages to m_tree, so Tree() must run before any of them, and a later call to Tree()
// redirects them to the new control.
class TreeViewTest : public ParentedControlTest {
protected:
    void SetUp() override
    {
        ParentedControlTest::SetUp();
        g_tree.clear();
        g_names.clear();
        g_answers.clear();
        g_customText = CLR_NONE;
        controltest::Parent().watch = [](UINT message, WPARAM, LPARAM lParam) {
            if (message != WM_NOTIFY)
                return;
            // Every WM_NOTIFY record begins with an NMHDR, so the code can be read before the full
            // type of the record is known.
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            // How often custom draw arrives depends on painting, so logging it would make the
            // exact lists the tests compare unpredictable.
            if (header->code == NM_CUSTOMDRAW)
                return;
            TreeNotice notice{header->code, 0, L""};
            // Only these codes are read as NMTREEVIEWW with a filled itemNew. Others, such as
            // NM_CLICK, may come with a shorter record, and TVN_DELETEITEMW names its item in
            // itemOld, so they are logged by code alone.
            if (header->code == kSelChanging || header->code == kSelChanged || header->code == kExpanding ||
                header->code == kExpanded || header->code == TVN_BEGINDRAGW) {
                const auto* record = reinterpret_cast<const NMTREEVIEWW*>(lParam);
                notice.action = record->action;
                notice.item = g_names[record->itemNew.hItem];
            }
            g_tree.push_back(notice);
        };
        controltest::Parent().answer = [](UINT message, WPARAM, LPARAM lParam) -> LRESULT {
            if (message != WM_NOTIFY)
                return 0;
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->code == NM_CUSTOMDRAW && g_customText != CLR_NONE) {
                // The record is written to as well as read: the tree takes clrText back from it
                // after the item stage. That stage is sent only if CDDS_PREPAINT was answered with
                // CDRF_NOTIFYITEMDRAW, so both answers are needed for the colour to appear.
                auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(lParam);
                if (draw->nmcd.dwDrawStage == CDDS_PREPAINT)
                    return CDRF_NOTIFYITEMDRAW;
                if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
                    draw->clrText = g_customText;
                return CDRF_DODEFAULT;
            }
            const auto answer = g_answers.find(header->code);
            return answer != g_answers.end() ? answer->second : 0;
        };
    }
    // 200 x 160 at (10, 10), rows 16 high: ten rows.
    HWND Tree(DWORD style = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT)
    {
        m_tree = Child(L"SysTreeView32", style, 10, 10, 200, 160);
        // A fixed height keeps the coordinates in the tests independent of the font: row n covers
        // y from 16n up to 16n + 16, so y = 24 is always in row 1 of an unscrolled tree.
        SendMessageW(m_tree, TVM_SETITEMHEIGHT, 16, 0);
        return m_tree;
    }
    HTREEITEM Add(const std::wstring& name, HTREEITEM parent = TVI_ROOT, UINT state = 0, HWND tree = nullptr)
    {
        // pszText is a pointer to non-const characters, so the insert gets a local copy of the
        // name that lives until SendMessageW returns.
        std::wstring text = name;
        TVINSERTSTRUCTW insert{};
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_STATE | TVIF_PARAM;
        insert.item.pszText = text.data();
        insert.item.state = state;
        // Using the state as its own mask sets just the bits asked for. With the default of 0 the
        // item starts with no state, hence collapsed.
        insert.item.stateMask = state;
        insert.item.lParam = static_cast<LPARAM>(g_names.size());
        const auto item = reinterpret_cast<HTREEITEM>(
            SendMessageW(tree != nullptr ? tree : m_tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
        // This runs for a refused insert too, in which case the name is filed under the null
        // handle.
        g_names[item] = name;
        return item;
    }
    // A: A1 (A1a, A1b), A2; B: B1; C.
    void ThreeLevels()
    {
        // All eight items go in collapsed, so only A, B and C have rows at first: 0, 1 and 2. The
        // handles of A1a, A1b and A2 are not kept, and tests that reach those items do so by keys
        // or by position.
        m_a = Add(L"A");
        m_a1 = Add(L"A1", m_a);
        Add(L"A1a", m_a1);
        Add(L"A1b", m_a1);
        Add(L"A2", m_a);
        m_b = Add(L"B");
        m_b1 = Add(L"B1", m_b);
        m_c = Add(L"C");
        // Scripts start from an empty log, whatever the building of the tree or an earlier tree
        // has left there.
        g_tree.clear();
    }
    HTREEITEM Next(WPARAM code, HTREEITEM from = nullptr) const
    {
        // `from` matters only for relative codes such as TVGN_NEXTVISIBLE or TVGN_PARENT.
        // TVGN_CARET, TVGN_ROOT and TVGN_FIRSTVISIBLE ask about the whole tree, so null is enough.
        return reinterpret_cast<HTREEITEM>(SendMessageW(m_tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(from)));
    }
    std::wstring Caret() const { return g_names[Next(TVGN_CARET)]; }
    UINT State(HTREEITEM item) const
    {
        TVITEMW record{};
        record.mask = TVIF_STATE | TVIF_HANDLE;
        record.hItem = item;
        // The mask asks for all the low state bits, and callers pick out the one they want. If the
        // message fails, the zeroed record makes the result 0.
        record.stateMask = 0xFFFF;
        SendMessageW(m_tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&record));
        return record.state;
    }
    RECT ItemRect(HTREEITEM item, BOOL textOnly) const
    {
        RECT rect{};
        // TVM_GETITEMRECT expects the item's handle in the first bytes of the RECT that it then
        // overwrites with the answer. A 64-bit handle spans `left` and `top`, so it is copied
        // bytewise instead of being stored through a cast pointer.
        std::memcpy(&rect, &item, sizeof item);
        // A fatal ASSERT cannot be used in a function that returns a value. An item without a row,
        // such as one inside a collapsed parent, fails the test here, and the returned rectangle
        // then means nothing.
        EXPECT_TRUE(SendMessageW(m_tree, TVM_GETITEMRECT, static_cast<WPARAM>(textOnly), reinterpret_cast<LPARAM>(&rect)));
        return rect;
    }
    POINT LabelOf(HTREEITEM item) const
    {
        const RECT rect = ItemRect(item, TRUE);
        // Three pixels inside the label's left edge and halfway down the row, so for row 1 the y
        // is (16 + 32) / 2 = 24. The item needs a row at the time of the call, which is why the
        // scripts compute the point just before clicking.
        return POINT{rect.left + 3, (rect.top + rect.bottom) / 2};
    }

    HWND m_tree = nullptr;
    HTREEITEM m_a = nullptr;
    HTREEITEM m_a1 = nullptr;
    HTREEITEM m_b = nullptr;
    HTREEITEM m_b1 = nullptr;
    HTREEITEM m_c = nullptr;
};

// The steps form one continuous story: each starts from the selection and expansion the previous
// one left, so adding, removing or reordering a step changes what the later ones should expect.
TEST_F(TreeViewTest, KeyAndMouseScriptsGiveTheSelectionExpansionAndNotificationsInOrder)
{
    Tree();
    ThreeLevels();
    // Keyboard input belongs to the window with the focus. The log is cleared afterwards because
    // gaining the focus may itself be reported to the parent.
    SetFocus(m_tree);
    g_tree.clear();
    // `told` is the complete list of notices for the step, so an extra or misplaced notification
    // fails as surely as a lost one.
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<TreeNotice> told;
        std::wstring caret;
    };
    // Down from A reaches B because A is still closed. The first Right opens B and the second
    // enters it; Left returns to B without closing it. A click at (9, 8) hits the button of row 0,
    // so A opens while the selection stays on B. Star opens A1 and everything beneath it, but A1a
    // and A1b have no children, so only one pair of notices follows.
    const std::vector<Step> script{
        {"select A", [this] { SendMessageW(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(m_a)); },
         {{kSelChanging, TVC_UNKNOWN, L"A"}, {kSelChanged, TVC_UNKNOWN, L"A"}}, L"A"},
        {"Down", [this] { Key(VK_DOWN); }, {{kSelChanging, TVC_BYKEYBOARD, L"B"}, {kSelChanged, TVC_BYKEYBOARD, L"B"}}, L"B"},
        {"Right expands", [this] { Key(VK_RIGHT); }, {{kExpanding, TVE_EXPAND, L"B"}, {kExpanded, TVE_EXPAND, L"B"}}, L"B"},
        {"Right goes in", [this] { Key(VK_RIGHT); }, {{kSelChanging, TVC_BYKEYBOARD, L"B1"}, {kSelChanged, TVC_BYKEYBOARD, L"B1"}}, L"B1"},
        {"Left goes out", [this] { Key(VK_LEFT); }, {{kSelChanging, TVC_BYKEYBOARD, L"B"}, {kSelChanged, TVC_BYKEYBOARD, L"B"}}, L"B"},
        {"numeric minus", [this] { Key(VK_SUBTRACT); }, {{kExpanding, TVE_COLLAPSE, L"B"}, {kExpanded, TVE_COLLAPSE, L"B"}}, L"B"},
        {"End", [this] { Key(VK_END); }, {{kSelChanging, TVC_BYKEYBOARD, L"C"}, {kSelChanged, TVC_BYKEYBOARD, L"C"}}, L"C"},
        {"Home", [this] { Key(VK_HOME); }, {{kSelChanging, TVC_BYKEYBOARD, L"A"}, {kSelChanged, TVC_BYKEYBOARD, L"A"}}, L"A"},
        {"click B's label", [this] { Click(m_tree, LabelOf(m_b)); },
         {{kSelChanging, TVC_BYMOUSE, L"B"}, {kSelChanged, TVC_BYMOUSE, L"B"}, {NM_CLICK, 0, L""}}, L"B"},
        {"click A's button", [this] { Click(m_tree, POINT{9, 8}); },
         {{kExpanding, TVE_EXPAND, L"A"}, {kExpanded, TVE_EXPAND, L"A"}, {NM_CLICK, 0, L""}}, L"B"},
        {"numeric star", [this] {
             // Selecting by message gives notices of its own, so they are dropped before the key
             // whose effect is being checked.
             SendMessageW(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(m_a1));
             g_tree.clear();
             Key(VK_MULTIPLY);
         },
         {{kExpanding, TVE_EXPAND, L"A1"}, {kExpanded, TVE_EXPAND, L"A1"}}, L"A1"},
        {"first letter", [this] { Key('C', L"c"); }, {{kSelChanging, TVC_BYKEYBOARD, L"C"}, {kSelChanged, TVC_BYKEYBOARD, L"C"}}, L"C"},
        {"collapsing A from A1b moves the selection up", [this] {
             // A and A1 are open and B is closed here, so the rows are A, A1, A1a, A1b, A2, B, C.
             // Two steps up from C end on A2, which is still inside A.
             Key(VK_UP);   // A2
             Key(VK_UP);   // A1b
             g_tree.clear();
             // The selection may not stay on an item that loses its row, so it moves to A between
             // the two expansion notices. Its action is TVC_UNKNOWN because neither a key nor the
             // mouse caused it.
             SendMessageW(m_tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(m_a));
         },
         {{kExpanding, TVE_COLLAPSE, L"A"}, {kSelChanging, TVC_UNKNOWN, L"A"}, {kSelChanged, TVC_UNKNOWN, L"A"}, {kExpanded, TVE_COLLAPSE, L"A"}}, L"A"},
    };
    for (const Step& step : script) {
        g_tree.clear();
        step.act();
        EXPECT_EQ(g_tree, step.told) << step.what;
        EXPECT_EQ(Caret(), step.caret) << step.what;
    }
    EXPECT_EQ(State(m_a) & TVIS_EXPANDED, 0u);
    EXPECT_NE(State(m_a1) & TVIS_EXPANDED, 0u) << "a collapse keeps what lies inside as it was";
}

// A TRUE answer to the "-ING" notification stops the action, and the matching "-ED" one must then
// not be sent.
TEST_F(TreeViewTest, TheParentMayRefuseASelectionOrAnExpansion)
{
    Tree();
    ThreeLevels();
    // A is selected before the refusals are set, since afterwards this selection would be turned
    // down as well.
    SendMessageW(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(m_a));
    SetFocus(m_tree);
    g_answers[kSelChanging] = TRUE;
    g_answers[kExpanding] = TRUE;
    g_tree.clear();
    Key(VK_DOWN);
    Click(m_tree, LabelOf(m_c));
    Key(VK_RIGHT);
    EXPECT_EQ(Caret(), L"A");
    EXPECT_EQ(State(m_a) & TVIS_EXPANDED, 0u);
    // Each attempt is asked about once, with the action that caused it. Because Down and the click
    // were both refused, Right still acts on A. A refused selection does not suppress the NM_CLICK
    // of the same click.
    EXPECT_EQ(g_tree, (std::vector<TreeNotice>{{kSelChanging, TVC_BYKEYBOARD, L"B"}, {kSelChanging, TVC_BYMOUSE, L"C"},
                                               {NM_CLICK, 0, L""}, {kExpanding, TVE_EXPAND, L"A"}}));
}

TEST_F(TreeViewTest, AnItemInsertedExpandedShowsItsChildrenWithoutNotifications)
{
    Tree();
    // The expanded state is given while the item has no children yet. The tree has to remember it,
    // so that Inside gets a row as soon as it is added.
    const HTREEITEM open = Add(L"Open", TVI_ROOT, TVIS_EXPANDED);
    const HTREEITEM inside = Add(L"Inside", open);
    const HTREEITEM closed = Add(L"Closed");
    const HTREEITEM hidden = Add(L"Hidden", closed);
    EXPECT_EQ(Next(TVGN_NEXTVISIBLE, open), inside);
    EXPECT_EQ(Next(TVGN_NEXTVISIBLE, inside), closed);
    // Hidden lies in a collapsed item, so Closed ends the walk over the rows, although the parent
    // link and the count of 4 still include Hidden.
    EXPECT_EQ(Next(TVGN_NEXTVISIBLE, closed), nullptr);
    EXPECT_EQ(Next(TVGN_LASTVISIBLE), closed);
    EXPECT_EQ(Next(TVGN_PARENT, hidden), closed);
    // Nothing has cleared the log since SetUp, so this covers creating the tree and all four
    // inserts.
    EXPECT_TRUE(g_tree.empty());
    EXPECT_EQ(SendMessageW(m_tree, TVM_GETCOUNT, 0, 0), 4);
}

TEST_F(TreeViewTest, HitTestsNameEachZoneOfARowAndTheTextLiesInsideTheRow)
{
    Tree();
    // Setting the image count makes two images exist without supplying pixels. Only their 16-pixel
    // width matters to the zones below.
    const HIMAGELIST images = ImageList_Create(16, 16, 0, 2, 0);
    ImageList_SetImageCount(images, 2);
    const HIMAGELIST states = ImageList_Create(16, 16, 0, 2, 0);
    ImageList_SetImageCount(states, 2);
    SendMessageW(m_tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    SendMessageW(m_tree, TVM_SETIMAGELIST, TVSIL_STATE, reinterpret_cast<LPARAM>(states));
    ThreeLevels();
    TVITEMW checked{};
    checked.mask = TVIF_STATE;
    checked.hItem = m_a;
    // The state image index occupies bits 12 to 15 of the state, so 1 << 12 selects image 1. Index
    // 0 means no state image, which is why the list needs two images for one usable one.
    checked.state = 1u << 12;
    checked.stateMask = TVIS_STATEIMAGEMASK;
    EXPECT_TRUE(SendMessageW(m_tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&checked)));
    // Opening A puts A1 in row 1 and A2 in row 2, while A1 itself stays closed.
    SendMessageW(m_tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(m_a));
    // Row 0, A: its button column 0..19, the state image 19..35, the image 35..51, the label
    // from 51. Row 1, A1: one indent further, without a state image.
    const RECT label = ItemRect(m_a, TRUE);
    // Button column, state image and image add up to 19 + 16 + 16 = 51.
    EXPECT_EQ(label.left, 51);
    struct Zone {
        POINT point;
        UINT flags;
        HTREEITEM item;
    };
    // In row 1 the indent is 0..19, the button 19..38 and the image 38..54, so x = 28 hits the
    // button and x = 45 the image. Row 2, A2, has no children, so the same x = 28 counts as indent
    // there. The five rows end at y = 80, which makes y = 150 empty space, while -3 and 170 fall
    // outside the 160-pixel height.
    const Zone zones[] = {
        {{9, 8}, TVHT_ONITEMBUTTON, m_a},    {{25, 8}, TVHT_ONITEMSTATEICON, m_a}, {{40, 8}, TVHT_ONITEMICON, m_a},
        {{56, 8}, TVHT_ONITEMLABEL, m_a},    {{190, 8}, TVHT_ONITEMRIGHT, m_a},    {{5, 24}, TVHT_ONITEMINDENT, m_a1},
        {{28, 24}, TVHT_ONITEMBUTTON, m_a1}, {{45, 24}, TVHT_ONITEMICON, m_a1},    {{28, 40}, TVHT_ONITEMINDENT, nullptr},
        {{50, 150}, TVHT_NOWHERE, nullptr},  {{50, -3}, TVHT_ABOVE, nullptr},      {{50, 170}, TVHT_BELOW, nullptr},
    };
    for (const Zone& zone : zones) {
        TVHITTESTINFO test{zone.point, 0, nullptr};
        const auto found = reinterpret_cast<HTREEITEM>(SendMessageW(m_tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&test)));
        EXPECT_EQ(test.flags, zone.flags) << zone.point.x << "," << zone.point.y;
        // A null item in the table means the handle is not compared. That covers the points off
        // the rows and also A2, whose handle the fixture does not keep.
        if (zone.item != nullptr) {
            EXPECT_EQ(found, zone.item) << zone.point.x << "," << zone.point.y;
        }
    }
    for (const HTREEITEM item : {m_a, m_a1, m_b}) {
        const RECT row = ItemRect(item, FALSE);
        const RECT text = ItemRect(item, TRUE);
        EXPECT_GE(text.left, row.left);
        EXPECT_LE(text.right, row.right);
        EXPECT_EQ(text.top, row.top);
        EXPECT_EQ(text.bottom, row.bottom);
        EXPECT_EQ(row.bottom - row.top, 16);
    }
    // The message is sent directly here because ItemRect expects success, and this call has to
    // fail.
    RECT hidden{};
    const HTREEITEM b1 = m_b1;
    std::memcpy(&hidden, &b1, sizeof b1);
    EXPECT_FALSE(SendMessageW(m_tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&hidden))) << "inside a collapsed item";
    SendMessageW(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(m_a1));
    SetFocus(m_tree);
    SaveParent("tree.png");
    // The tree does not own the image lists it was given, so it goes first and the lists are
    // destroyed once nothing draws from them.
    DestroyWindow(m_tree);
    ImageList_Destroy(images);
    ImageList_Destroy(states);
}

// One pass uses a tree that allows drags and the other a tree with TVS_DISABLEDRAGDROP, with
// identical mouse movement.
TEST_F(TreeViewTest, ADragBeyondTheDragDistanceBeginsOneDragUnlessDisabled)
{
    for (const DWORD disabled : {DWORD{0}, TVS_DISABLEDRAGDROP}) {
        Tree(TVS_HASBUTTONS | TVS_LINESATROOT | disabled);
        ThreeLevels();
        const POINT start = LabelOf(m_b);
        MouseDown(m_tree, start);
        // Ten moves of one pixel cross the drag distance and then carry on, so a tree that
        // announced the drag again on each further move would be counted more than once.
        for (int step = 1; step <= 10; ++step)
            MouseMove(m_tree, POINT{start.x + step, start.y});
        MouseUp(m_tree, POINT{start.x + 10, start.y});
        int drags = 0;
        for (const TreeNotice& notice : g_tree) {
            if (notice.code == TVN_BEGINDRAGW) {
                ++drags;
                EXPECT_EQ(notice.item, L"B");
            }
        }
        EXPECT_EQ(drags, disabled != 0 ? 0 : 1);
        // Destroying the tree logs its deletions, and the ThreeLevels call of the next pass clears
        // them before anything is counted.
        DestroyWindow(m_tree);
    }
}

TEST_F(TreeViewTest, CustomDrawColoursTheText)
{
    Tree();
    const HTREEITEM item = Add(L"WWWW");
    const RECT label = ItemRect(item, TRUE);
    // Brings the painting up to date, then counts the clearly red pixels in the label's rectangle.
    // A pixel counts if red is above 150 and both green and blue are below 100, so (255, 60, 60)
    // does and a pale edge such as (255, 180, 180) does not.
    auto countRed = [&] {
        UpdateWindow(m_parent);
        int red = 0;
        for (int y = label.top; y < label.bottom; ++y) {
            for (int x = label.left; x < label.right; ++x) {
                // Smoothed text mixes the colour with the background at its edges.
                const COLORREF pixel = Pixel(m_tree, POINT{x, y});
                red += GetRValue(pixel) > 150 && GetGValue(pixel) < 100 && GetBValue(pixel) < 100 ? 1 : 0;
            }
        }
        return red;
    };
    EXPECT_EQ(countRed(), 0);
    g_customText = RGB(255, 0, 0);
    // Changing the global does not repaint anything. The tree asks the parent for colours only
    // while it paints, so the label has to be invalidated.
    InvalidateRect(m_tree, nullptr, TRUE);
    EXPECT_GT(countRed(), 10);
}

// A handler of an item stage that changes the tree, then asks where the rows are now: the
// answers follow the change, not the rows the paint began with.
TEST_F(TreeViewTest, ItemStageHandlersThatChangeTheTreeSeeTheRowsAsChanged)
{
    constexpr int kRow = 16;
    // `shift` is in rows: C starts at 32, so deleting B gives 32 - 16 = 16, and opening B to show
    // B1 gives 32 + 16 = 48.
    struct Case {
        const char* what;
        UINT message; // sent from the handler, about `target`
        WPARAM wParam;
        int shift; // rows C moves
    };
    const Case cases[] = {
        {"the row above deleted", TVM_DELETEITEM, 0, -1},
        {"the row above expanded", TVM_EXPAND, TVE_EXPAND, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Tree();
        const HTREEITEM a = Add(L"A");
        const HTREEITEM b = Add(L"B");
        Add(L"B1", b);
        const HTREEITEM c = Add(L"C");
        UpdateWindow(m_parent);
        const LONG before = ItemRect(c, FALSE).top;
        ASSERT_EQ(before, 2 * kRow);
        bool changed = false;
        LONG after = -1;
        HTREEITEM afterA = nullptr;
        // This replaces the fixture's answer for the pass and captures its locals by reference, so
        // it must be removed before they go out of scope.
        controltest::Parent().answer = [&](UINT message, WPARAM, LPARAM lParam) -> LRESULT {
            if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lParam)->code != NM_CUSTOMDRAW)
                return 0;
            const auto* draw = reinterpret_cast<const NMTVCUSTOMDRAW*>(lParam);
            if (draw->nmcd.dwDrawStage == CDDS_PREPAINT)
                return CDRF_NOTIFYITEMDRAW;
            if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && !changed &&
                reinterpret_cast<HTREEITEM>(draw->nmcd.dwItemSpec) == a) {
                // Set before the message is sent, so that neither a nested paint nor a later one
                // changes the tree a second time.
                changed = true;
                // Asked first, as a handler drawing its row would.
                ItemRect(c, FALSE);
                // The rectangle query just before may have made the tree work out its rows. The
                // change to B must make any such result obsolete, or `after` would still report C
                // at 32.
                SendMessageW(m_tree, test.message, test.wParam, reinterpret_cast<LPARAM>(b));
                after = ItemRect(c, FALSE).top;
                afterA = Next(TVGN_NEXTVISIBLE, a);
            }
            return CDRF_DODEFAULT;
        };
        InvalidateRect(m_tree, nullptr, FALSE);
        // UpdateWindow paints before it returns, so `changed`, `after` and `afterA` are filled in
        // by the time they are checked.
        UpdateWindow(m_tree);
        controltest::Parent().answer = nullptr;
        EXPECT_TRUE(changed);
        EXPECT_EQ(after, before + test.shift * kRow);
        EXPECT_EQ(afterA, test.message == TVM_DELETEITEM ? c : b);
        DestroyWindow(m_tree);
    }
}

// Each position follows from the previous one, with 50 items and room for 10 rows, so the last
// possible first row is 50 - 10 = 40.
TEST_F(TreeViewTest, ScrollingIsByRowsFromAnyone)
{
    Tree();
    std::vector<HTREEITEM> items;
    for (int index = 0; index < 50; ++index)
        items.push_back(Add(L"Item " + std::to_wstring(index)));
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(m_tree, SB_VERT, &info));
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 49);
    EXPECT_EQ(info.nPage, 10u);
    EXPECT_EQ(SendMessageW(m_tree, TVM_GETVISIBLECOUNT, 0, 0), 10);
    SendMessageW(m_tree, WM_VSCROLL, MAKELONG(SB_THUMBPOSITION, 20), 0);
    EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), items[20]);
    SendMessageW(m_tree, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), items[21]);
    // A page moves by one row less than the tree shows, keeping one row in view: 21 - 9 = 12.
    SendMessageW(m_tree, WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), items[12]);
    SendMessageW(m_tree, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), items[40]);
    SendMessageW(m_tree, WM_MOUSEWHEEL, MAKELONG(0, WHEEL_DELTA), 0);
    EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), items[37]) << "three rows a notch";
    // With TVGN_FIRSTVISIBLE this message scrolls the item to the top and does not select it.
    SendMessageW(m_tree, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(items[5]));
    EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), items[5]);
    // Item 30 is below the view, so the tree scrolls just far enough to make it the last row: 30 -
    // 9 = 21.
    SendMessageW(m_tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(items[30]));
    EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), items[21]);
}

TEST_F(TreeViewTest, HandlesThatAreNoItemsAreRefusedAndDeletionsKeepTheTreeWhole)
{
    Tree();
    ThreeLevels();
    const HWND other = Child(L"SysTreeView32", 0, 220, 10, 100, 100);
    const HTREEITEM foreign = Add(L"Foreign", TVI_ROOT, 0, other);
    EXPECT_TRUE(SendMessageW(m_tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(m_b)));
    wchar_t text[16] = {};
    // Four kinds of handle that must be refused: a deleted item, a child deleted along with it, an
    // item of another tree, and a number that no insert returned.
    for (const HTREEITEM stale : {m_b, m_b1, foreign, reinterpret_cast<HTREEITEM>(0x12345678)}) {
        TVITEMW record{};
        record.mask = TVIF_TEXT | TVIF_HANDLE;
        record.hItem = stale;
        record.pszText = text;
        record.cchTextMax = 16;
        EXPECT_FALSE(SendMessageW(m_tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&record)));
        EXPECT_FALSE(SendMessageW(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(stale)));
        EXPECT_FALSE(SendMessageW(m_tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(stale)));
        EXPECT_EQ(Next(TVGN_NEXT, stale), nullptr);
        EXPECT_EQ(Add(L"Orphan", stale), nullptr) << "no parent";
    }
    // A new item never takes a deleted item's handle.
    const HTREEITEM fresh = Add(L"Fresh");
    // If handles were reused, an old handle kept by a caller would silently refer to the new item
    // instead of being refused.
    EXPECT_NE(fresh, m_b);
    EXPECT_NE(fresh, m_b1);

    // Deleting the selection selects a neighbour and says so.
    SendMessageW(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(m_a));
    g_tree.clear();
    EXPECT_TRUE(SendMessageW(m_tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(m_a)));
    EXPECT_EQ(Caret(), L"C");
    int deleted = 0;
    bool changed = false;
    for (const TreeNotice& notice : g_tree) {
        // The order of deletions and selection change is left open here. Only the number of
        // deletions and the arrival of a change to C are required.
        deleted += notice.code == TVN_DELETEITEMW ? 1 : 0;
        changed = changed || (notice.code == kSelChanged && notice.item == L"C");
    }
    EXPECT_EQ(deleted, 5) << "A and its four";
    EXPECT_TRUE(changed);

    // A handler that deletes another item while told of a deletion leaves a whole tree.
    const HTREEITEM c = m_c;
    const HWND tree = m_tree;
    // Only C and Fresh are left. Deleting Fresh makes the handler delete C, and C's own
    // notification brings the same request again, so the tree must refuse an item already being
    // removed or the nesting would not end. Both are gone afterwards, and the count, the root and
    // the selection must agree on that.
    controltest::Parent().answer = [c, tree](UINT message, WPARAM, LPARAM lParam) -> LRESULT {
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == TVN_DELETEITEMW)
            SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(c));
        return 0;
    };
    EXPECT_TRUE(SendMessageW(m_tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(fresh)));
    EXPECT_EQ(SendMessageW(m_tree, TVM_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(Next(TVGN_ROOT), nullptr);
    EXPECT_EQ(Next(TVGN_CARET), nullptr);

    // The items of a tree that is destroyed are told gone, without selection changes.
    controltest::Parent().answer = nullptr;
    ThreeLevels();
    SendMessageW(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(m_a));
    g_tree.clear();
    DestroyWindow(m_tree);
    std::vector<UINT> codes;
    for (const TreeNotice& notice : g_tree)
        codes.push_back(notice.code);
    // Exactly one deletion for each of the eight items, even though A was selected, so the
    // selection does not wander from neighbour to neighbour during destruction.
    EXPECT_EQ(codes, std::vector<UINT>(8, TVN_DELETEITEMW));
}

// The SET messages return the previous value, so one call checks both the old setting and, through
// the next call, that the new one was stored.
TEST_F(TreeViewTest, ColoursIndentAndHeightAnswerAsSet)
{
    Tree();
    EXPECT_EQ(SendMessageW(m_tree, TVM_GETBKCOLOR, 0, 0), -1) << "the system's";
    EXPECT_EQ(SendMessageW(m_tree, TVM_SETBKCOLOR, 0, RGB(1, 2, 3)), -1);
    // Setting -1 gives up the tree's own background colour and goes back to the system's.
    EXPECT_EQ(SendMessageW(m_tree, TVM_SETBKCOLOR, 0, -1), static_cast<LRESULT>(RGB(1, 2, 3)));
    EXPECT_EQ(SendMessageW(m_tree, TVM_GETLINECOLOR, 0, 0), static_cast<LRESULT>(CLR_DEFAULT));
    EXPECT_EQ(SendMessageW(m_tree, TVM_SETLINECOLOR, 0, RGB(9, 9, 9)), static_cast<LRESULT>(CLR_DEFAULT));
    EXPECT_EQ(SendMessageW(m_tree, TVM_GETLINECOLOR, 0, 0), static_cast<LRESULT>(RGB(9, 9, 9)));
    EXPECT_EQ(SendMessageW(m_tree, TVM_SETTEXTCOLOR, 0, RGB(4, 5, 6)), -1);
    EXPECT_EQ(SendMessageW(m_tree, TVM_GETTEXTCOLOR, 0, 0), static_cast<LRESULT>(RGB(4, 5, 6)));
    SendMessageW(m_tree, TVM_SETINDENT, 25, 0);
    EXPECT_EQ(SendMessageW(m_tree, TVM_GETINDENT, 0, 0), 25);
    EXPECT_EQ(SendMessageW(m_tree, TVM_SETITEMHEIGHT, 20, 0), 16);
    EXPECT_EQ(SendMessageW(m_tree, TVM_GETITEMHEIGHT, 0, 0), 20);
}

}

namespace {

// Timing matters in the first half: two Clicks at the same point in quick succession make the
// double click, so nothing slow should be put between them.
TEST_F(TreeViewTest, ADoubleClickTogglesUnlessTheParentTakesItAndTheTreeScrollsAcross)
{
    Tree();
    ThreeLevels();
    const POINT label = LabelOf(m_a);
    Click(m_tree, label);
    g_tree.clear();
    Click(m_tree, label);   // the second press at once is a double click
    std::vector<UINT> codes;
    for (const TreeNotice& notice : g_tree)
        codes.push_back(notice.code);
    // The double click is reported before the expansion starts, which gives the parent its chance
    // to take it. NM_CLICK comes last.
    EXPECT_EQ(codes, (std::vector<UINT>{NM_DBLCLK, kExpanding, kExpanded, NM_CLICK}));
    EXPECT_NE(State(m_a) & TVIS_EXPANDED, 0u);

    // A is open at this point, so a toggle would close it, and finding it still open shows that
    // the answer was respected. A press after a finished double click starts a new series, hence
    // the two clicks.
    g_answers[NM_DBLCLK] = TRUE;
    Click(m_tree, label);
    Click(m_tree, label);
    EXPECT_NE(State(m_a) & TVIS_EXPANDED, 0u) << "the parent took the double click";

    g_tree.clear();
    SendMessageW(m_tree, WM_RBUTTONUP, 0, MAKELONG(static_cast<WORD>(label.x), static_cast<WORD>(label.y)));
    EXPECT_EQ(g_tree.size(), 1u);
    EXPECT_EQ(g_tree.front().code, NM_RCLICK);

    // A label wider than the tree: the tree scrolls across by pixels.
    const HTREEITEM wide = Add(std::wstring(60, L'W'));
    const LONG before = ItemRect(wide, TRUE).left;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(m_tree, SB_HORZ, &info));
    // The range is in pixels and has to exceed the tree's width of 200 for there to be anything to
    // scroll.
    EXPECT_GT(info.nMax, 200);
    SendMessageW(m_tree, WM_HSCROLL, SB_LINERIGHT, 0);
    // Scrolling right moves the content left, by one indent for each line.
    EXPECT_EQ(ItemRect(wide, TRUE).left, before - platform::kTreeIndent);
    SendMessageW(m_tree, WM_HSCROLL, SB_LEFT, 0);
    EXPECT_EQ(ItemRect(wide, TRUE).left, before);
}

// A label's width and the rows' height, measured here in a DC of the tree with the font
// selected rather than taken from the tree.
struct Measured {
    int labelWidth;
    int lineHeight;
};

Measured MeasureIn(HWND tree, HFONT font, const std::wstring& text)
{
    const HDC dc = GetDC(tree);
    // With a null font the DC keeps its default one, which matches a tree that has not been sent
    // WM_SETFONT.
    const HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // The font is taken out of the DC again so that the caller can delete it later.
    if (previous != nullptr)
        SelectObject(dc, previous);
    ReleaseDC(tree, dc);
    return Measured{static_cast<int>(size.cx), static_cast<int>(metrics.tmHeight)};
}

TEST_F(TreeViewTest, LabelsAndRowsFollowANewTextAndANewFont)
{
    Tree();
    // Rows of the font's height.
    SendMessageW(m_tree, TVM_SETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    const HTREEITEM item = Add(L"Short");
    const HTREEITEM other = Add(L"Another item");
    // Requires the label to be 4 pixels wider than its text and the row 3 pixels higher than the
    // font's line: a text of 40 in a font of 16 needs a label of 44 and rows of 19.
    auto expectMeasures = [&](HFONT font, HTREEITEM of, const std::wstring& text) {
        const Measured measured = MeasureIn(m_tree, font, text);
        const RECT label = ItemRect(of, TRUE);
        EXPECT_EQ(label.right - label.left, measured.labelWidth + 4);
        EXPECT_EQ(SendMessageW(m_tree, TVM_GETITEMHEIGHT, 0, 0), measured.lineHeight + 3);
    };
    {
        SCOPED_TRACE("as inserted");
        expectMeasures(nullptr, item, L"Short");
    }
    std::wstring longer = L"A much longer text than before";
    TVITEMW record{};
    record.mask = TVIF_TEXT | TVIF_HANDLE;
    record.hItem = item;
    record.pszText = longer.data();
    ASSERT_TRUE(SendMessageW(m_tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&record)));
    {
        SCOPED_TRACE("a new text");
        expectMeasures(nullptr, item, longer);
    }
    LOGFONTW description{};
    // A negative height asks for the size of the characters without internal leading, so the line
    // is not simply 30 high. MeasureIn reads tmHeight for that reason.
    description.lfHeight = -30;
    const HFONT large = CreateFontIndirectW(&description);
    SendMessageW(m_tree, WM_SETFONT, reinterpret_cast<WPARAM>(large), FALSE);
    {
        SCOPED_TRACE("a larger font");
        expectMeasures(large, item, longer);
        // The second item's text never changed, so this catches a label width still held from the
        // old font.
        expectMeasures(large, other, L"Another item");
    }
    // WM_SETFONT does not hand the font over, so the test deletes it, and only once the tree using
    // it is gone.
    DestroyWindow(m_tree);
    DeleteObject(large);
}
}
