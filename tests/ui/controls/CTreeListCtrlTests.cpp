// The tree list: the tree behind its owner-data rows, expansion, deletion and stale handles, the
// check boxes of the rows and the header, mouse and keys, and what it paints.
#include "tests/ui/controls/ListCtrlExFixture.h"

#include "platform/controls/HeaderMessages.h"
#include "platform/controls/ImageListFunctions.h"
#include "platform/resources/ResourceModule.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/resources/ResourcePackSamples.h"
#include "tests/ui/controls/InterfaceScale.h"
#include "tests/ui/controls/StyleBytes.h"
#include "ui/controls/CTreeListCtrl.h"

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace treelisttest {

using Item = CTreeListCtrl::_ITEM;

// The styles of the list tests, and the expand images as the English pack ships them: the
// style module becomes the current module and must carry them too.
std::vector<platform::PackResource> TreeListResources()
{
    // The solid list styles come first and the bitmap is added at the end. StyleColour finds a
    // colour by a style's position in ListStyles, so the style resources are built from that same
    // list and in that same order.
    std::vector<platform::PackResource> resources = styletest::SolidStyleResources(listextest::ListStyles());
    // This must run before the new module becomes current, because the bitmap is taken from
    // whichever module is current at the call. A test may also call this function while the
    // fixture's module is current; that works because the fixture's module carries a copy of the
    // bitmap too.
    const HMODULE pack = AfxGetResourceHandle();
    // A bitmap that is not found is left out without an error here. The failure then shows in the
    // takeover test, which requires the state image list to exist. The bytes are copied into a
    // vector, so the entry does not depend on the pack's memory; type number 2 is RT_BITMAP.
    const HRSRC found = FindResourceW(pack, MAKEINTRESOURCEW(CTreeListCtrl::kExpandImagesBitmap), RT_BITMAP);
    if (found != nullptr) {
        const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(pack, found)));
        const DWORD size = SizeofResource(pack, found);
        if (bytes != nullptr)
            resources.push_back({platform::ResourceKey::Number(2), platform::ResourceKey::Number(560),
                                 std::vector<std::uint8_t>(bytes, bytes + size)});
    }
    return resources;
}

// The colour of a state of one of the list styles.
COLORREF StyleColour(const wchar_t* name, int state)
{
    // The position of the name in ListStyles is the key to the colour, so reordering that list is
    // harmless as long as resources and lookups both use it. An unknown name gives CLR_INVALID, a
    // value that RGB cannot produce.
    const std::vector<styletest::SolidStyle> styles = listextest::ListStyles();
    for (std::size_t index = 0; index < styles.size(); ++index) {
        if (styles[index].name == name)
            return styletest::SolidStateColour(index, state);
    }
    return CLR_INVALID;
}

// The ink of the expand images (0.12, 0.24, 0.45 of 255, rounded).
constexpr COLORREF kExpandInk = RGB(31, 61, 115);

// Fixture with a dialog whose list view is taken over by a CTreeListCtrl, with one column and
// 16-pixel small images. The helpers build trees by text, read the rows back through the list
// view, and send clicks or read pixels at client coordinates. Positions are computed from the row
// rectangles, so tests need no fixed screen coordinates.
class TreeListTest : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        // The order matters: the base class comes first, then the style module, then the dialog.
        // The list gets its expand images while it is being taken over, so a module made current
        // after that point would come too late.
        HeadlessDialogTest::SetUp();
        m_module = std::make_unique<styletest::CurrentModule>(TreeListResources());
        using Builder = qvtest::DialogTemplateBuilder;
        Builder builder(WS_POPUP | WS_VISIBLE, 10, 10, 300, 190, L"Tree", 8, L"MS Shell Dlg");
        builder.Add({L"SysListView32", L"", listextest::kListId,
                     LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 4, 4, 200, 150});
        // A fatal assertion inside a helper only returns from that helper. This wrapper stops
        // SetUp as well, so the lines below do not run on a list that was never attached.
        ASSERT_NO_FATAL_FAILURE(uitest::OpenTemplateDialog(m_dialog, builder, listextest::kListId, m_list));
        ASSERT_EQ(m_list.InsertColumn(0, L"Name", LVCFMT_LEFT, 200), 0);
        // The rows indent by the width of the small images; the list has none to show.
        ASSERT_TRUE(m_icons.Create(16, 16, ILC_COLOR32, 0, 1));
        // The width of 16 given to these images is the indent step that ExpandImageOf multiplies
        // by. Changing one without the other would make the clicks miss the expand images.
        m_list.SetImageList(&m_icons, LVSIL_SMALL);
        qvtest::PumpDialogInput();
    }
    void TearDown() override
    {
        // The teardown runs in the reverse order of SetUp: the dialog closes while the style
        // module is still current, and the module goes before the base class is torn down.
        uitest::CloseTemplateDialog(m_dialog);
        m_module.reset();
        HeadlessDialogTest::TearDown();
    }

public:
    // Open to the cases' actions, which get the fixture by reference.
    Item* Add(const wchar_t* text, Item* parent = CTreeListCtrl::TLI_ROOT, bool leaf = false, int check = 0,
              Item* after = CTreeListCtrl::TLI_LAST)
    {
        // The address of the text goes in as the item data, which gives each item a nonzero value
        // that a test can ask for later. The image index is -1, as the rows have no image of their
        // own.
        Item* item =
            m_list.InsertItem(std::wstring(text), -1, leaf, check, reinterpret_cast<DWORD_PTR>(text), parent, after);
        // EXPECT is used because ASSERT needs a function that returns void. The wide text is
        // narrowed character by character for the message, which works for the ASCII names used
        // here.
        EXPECT_NE(item, nullptr) << "inserting " << std::string(text, text + std::wcslen(text));
        return item;
    }

    // A fresh tree of the keyboard and selection cases: A expanded (a1 collapsed with a1x, which
    // holds a1xy; a2 a leaf), B collapsed with b1. Rows: A, a1, a2, B.
    struct SampleTree {
        Item* a;
        Item* a1;
        Item* a2;
    };
    // Clears the list first, so a loop can call it once per case. Item pointers from an earlier
    // call are dead after that. Seven items are added but only A is expanded, which leaves four
    // rows: A at 0, a1 at 1, a2 at 2 and B at 3.
    SampleTree AddSampleTree()
    {
        m_list.DeleteAllItems();
        Item* a = Add(L"A");
        Item* a1 = Add(L"a1", a);
        Item* a1x = Add(L"a1x", a1);
        Add(L"a1xy", a1x, true);
        Item* a2 = Add(L"a2", a, true);
        Item* b = Add(L"B");
        Add(L"b1", b, true);
        m_list.ExpandItem(a);
        return SampleTree{a, a1, a2};
    }
    // Selects the shown row with that first-column text.
    void SelectRow(const wchar_t* text)
    {
        // Only shown rows are searched, so an item in a collapsed branch cannot be selected this
        // way. The loop does not stop at a match, so with equal texts the last row would win. Call
        // it on a tree without a selection: the assertion below only asks whether something is
        // selected.
        for (int row = 0; row < m_list.GetRowCount(); ++row)
            if (m_list.GetItemAtRow(row)->texts[0] == text)
                m_list.SelectItem(m_list.GetItemAtRow(row));
        ASSERT_NE(m_list.GetSelectedItem(), nullptr) << "no row to select";
    }

    // The rows as the list view shows them, asked through owner data; the list view's count
    // must be the tree's.
    std::vector<std::wstring> Rows() const
    {
        // The list view holds just a row count in owner-data mode, and the tree has to keep that
        // count up to date. Comparing the two in this helper checks the agreement after every
        // change whose rows a test reads.
        EXPECT_EQ(m_list.GetItemCount(), m_list.GetRowCount());
        std::vector<std::wstring> rows;
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            rows.push_back(m_list.GetItemText(row, 0));
        return rows;
    }

    RECT Bounds(int row) const
    {
        RECT rect{};
        EXPECT_TRUE(m_list.GetItemRect(row, &rect, LVIR_BOUNDS));
        return rect;
    }
    POINT OnScreen(HWND window, POINT client) const
    {
        ::ClientToScreen(window, &client);
        return client;
    }
    // The middle of a row's expand image: after the indent of the row's level.
    POINT ExpandImageOf(const Item& item) const
    {
        // The item must be shown, since its row number picks the rectangle. Check-box mode moves
        // the images right by two steps: an item of level 1 then has its image centre at (1 + 2) *
        // 16 + 8 = 56 pixels from the row's left edge, against 24 without the mode.
        const RECT bounds = Bounds(item.row);
        const int indent = item.level + (m_list.IsCheckBoxMode() ? 2 : 0);
        return POINT{bounds.left + indent * 16 + 8, (bounds.top + bounds.bottom) / 2};
    }
    // The time is written into the input record, so no test has to wait. Two clicks at the same
    // point 50 ms apart count as a double click, while times such as 100 and 2000 keep them
    // single. Tests that click one spot repeatedly must therefore pass times that are far enough
    // apart.
    void Click(POINT client, platform::MouseButton button = platform::MouseButton::Left, DWORD time = 100) const
    {
        platform::InputRecord record;
        record.point = OnScreen(m_list.GetSafeHwnd(), client);
        record.button = button;
        record.time = time;
        // The same record is sent twice with only its kind changed. Messages are pumped after each
        // half, so the press has been handled before the release is delivered.
        for (const platform::InputKind kind : {platform::InputKind::ButtonDown, platform::InputKind::ButtonUp}) {
            record.kind = kind;
            platform::DeliverInput(record);
            qvtest::PumpDialogInput();
        }
    }
    void ClickHeaderCheckBox() const
    {
        // The item rectangle is in the header's own client coordinates, so the point is converted
        // with the header window and not with the list. Five pixels in from the left edge of the
        // first column falls on the check box.
        CHeaderCtrl* header = m_list.GetHeaderCtrl();
        RECT first{};
        ASSERT_TRUE(header->GetItemRect(0, &first));
        const POINT at{first.left + 5, (first.top + first.bottom) / 2};
        qvtest::ClickOnScreen(OnScreen(header->GetSafeHwnd(), at));
    }
    void Paint() const { uitest::PaintWhole(m_dialog.GetSafeHwnd()); }
    COLORREF Pixel(HWND window, POINT client) const
    {
        return uitest::ClientPixel(m_dialog.GetSafeHwnd(), window, client);
    }
    // The pixels of `colour` in a row between the row's left edge and its label.
    std::vector<POINT> InkInRow(int row, COLORREF colour) const
    {
        // Colours are compared exactly and points are returned relative to the row's top left
        // corner. The scan goes line by line, so the first point is the topmost one and, within
        // that line, the leftmost. Stopping at the label keeps text pixels out of the count.
        const RECT bounds = Bounds(row);
        RECT label{};
        EXPECT_TRUE(m_list.GetItemRect(row, &label, LVIR_LABEL));
        std::vector<POINT> found;
        for (int y = bounds.top; y < bounds.bottom; ++y)
            for (int x = bounds.left; x < label.left; ++x)
                if (Pixel(m_list.GetSafeHwnd(), POINT{x, y}) == colour)
                    found.push_back(POINT{x - bounds.left, y - bounds.top});
        return found;
    }
    bool HeaderShows(COLORREF colour) const
    {
        const HWND header = m_list.GetHeaderCtrl()->GetSafeHwnd();
        // Only the first 40 pixels of the header are searched, enough for the check box at the
        // left of the first column.
        RECT client{};
        ::GetClientRect(header, &client);
        for (int y = client.top; y < client.bottom; ++y)
            for (int x = client.left; x < 40; ++x)
                if (Pixel(header, POINT{x, y}) == colour)
                    return true;
        return false;
    }

    // Held by pointer so that TearDown can release it at a fixed moment, before the base class is
    // torn down. The other members live until the fixture object itself is destroyed.
    std::unique_ptr<styletest::CurrentModule> m_module;
    listextest::OwnerDialog m_dialog;
    CTreeListCtrl m_list;
    CImageList m_icons;
};

}

using treelisttest::Item;
using treelisttest::TreeListTest;

// Checks what the takeover alone does to a plain report list: the template asks neither for owner
// data nor for single selection. The extended style is compared as a whole, so an additional bit
// would fail the test too.
TEST_F(TreeListTest, TakesOverTheListAsAnOwnerDataTreeWithFullRowSelection)
{
    EXPECT_NE(m_list.GetStyle() & LVS_OWNERDATA, 0u);
    EXPECT_NE(m_list.GetStyle() & LVS_SINGLESEL, 0u);
    EXPECT_EQ(m_list.GetExtendedStyle(), LVS_EX_FULLROWSELECT);
    // With this bit in the callback mask the list view stores no state image for a row and asks
    // its owner for it instead. That lets the expand image follow the item's state while rows
    // move.
    EXPECT_NE(m_list.GetCallbackMask() & LVIS_STATEIMAGEMASK, 0u);
    CImageList* states = m_list.GetImageList(LVSIL_STATE);
    ASSERT_NE(states, nullptr) << "bitmap 560 did not load";
    int width = 0;
    int height = 0;
    ASSERT_TRUE(ImageList_GetIconSize(states->GetSafeHandle(), &width, &height));
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 16);
    // One image is for a collapsed branch and one for an expanded branch; a leaf shows neither.
    EXPECT_EQ(states->GetImageCount(), 2);
    EXPECT_FALSE(m_list.IsCheckBoxMode());
}

// Each case starts with an empty list, builds and changes its tree in `act`, and is then judged by
// the shown rows and by the number of items. The item count includes hidden items, so the two
// numbers differ whenever a branch is collapsed. Callbacks and styles survive DeleteAllItems, so a
// case that sets them has to reset them itself.
TEST_F(TreeListTest, TreeEdgeCases)
{
    using RowTexts = std::vector<std::wstring>;
    struct Case {
        const char* name;
        std::function<void(TreeListTest&)> act;
        RowTexts rows;
        int itemCount;
    };
    const Case cases[] = {
        {"an item put into a collapsed parent adds no row",
         [](TreeListTest& t) {
             Item* a = t.Add(L"A");
             t.Add(L"B");
             t.Add(L"a2", a);
             EXPECT_EQ(t.Rows(), (RowTexts{L"A", L"B"}));
         },
         {L"A", L"B"},
         3},
        {"expanding shows first, last and placed children in their order, before the next sibling",
         [](TreeListTest& t) {
             // The children are added out of order: a2 and a4 at the end, then a1 in front while A
             // is still collapsed. After the expansion a3 goes behind a2 and a0 in front, each as
             // a shown row. B was added early and has to move down to row 6.
             Item* a = t.Add(L"A");
             t.Add(L"B");
             Item* a2 = t.Add(L"a2", a);
             t.Add(L"a4", a);
             t.Add(L"a1", a, false, 0, CTreeListCtrl::TLI_FIRST);
             t.m_list.ExpandItem(a);
             t.Add(L"a3", a, false, 0, a2);
             t.Add(L"a0", a, false, 0, CTreeListCtrl::TLI_FIRST);
         },
         {L"A", L"a0", L"a1", L"a2", L"a3", L"a4", L"B"},
         7},
        {"an item placed after a sibling follows the sibling's shown descendants",
         [](TreeListTest& t) {
             // When a2 is added, a1 is at row 1 and its child a1x at row 2. The new row therefore
             // belongs at 3; placing it directly behind a1's own row would put it between a1 and
             // a1x.
             Item* a = t.Add(L"A");
             t.Add(L"B");
             Item* a1 = t.Add(L"a1", a);
             t.Add(L"a1x", a1);
             t.m_list.ExpandItem(a);
             t.m_list.ExpandItem(a1);
             t.Add(L"a2", a, false, 0, a1);
         },
         {L"A", L"a1", L"a1x", L"a2", L"B"},
         5},
        {"collapsing a branch collapses its expanded sub-branches; expanding shows the children only",
         [](TreeListTest& t) {
             Item* a = t.Add(L"A");
             Item* a1 = t.Add(L"a1", a);
             t.Add(L"a1x", a1);
             t.Add(L"a2", a, true);
             t.Add(L"B");
             t.m_list.ExpandItem(a);
             t.m_list.ExpandItem(a1);
             // This assertion returns from the lambda only, so the common checks after the case
             // still run and report. It proves that a1 was open before the collapse; without it
             // the check for the collapsed state would show nothing.
             ASSERT_EQ(t.Rows(), (RowTexts{L"A", L"a1", L"a1x", L"a2", L"B"}));
             t.m_list.SelectItem(a);
             qvtest::PressKey(VK_LEFT);
             EXPECT_EQ(t.Rows(), (RowTexts{L"A", L"B"}));
             EXPECT_EQ(a1->state, Item::kCollapsed);
             t.m_list.ExpandItem(a);
         },
         {L"A", L"a1", L"a2", L"B"},
         5},
        {"ExpandAll shows every item",
         [](TreeListTest& t) {
             // The deepest item, b1xy, lies under three collapsed branches, so one call has to
             // open branches that are hidden at the moment it starts.
             Item* a = t.Add(L"A");
             Item* a1 = t.Add(L"a1", a);
             t.Add(L"a1x", a1, true);
             Item* b = t.Add(L"B");
             Item* b1 = t.Add(L"b1", b);
             Item* b1x = t.Add(L"b1x", b1);
             t.Add(L"b1xy", b1x, true);
             t.m_list.ExpandAll();
         },
         {L"A", L"a1", L"a1x", L"B", L"b1", L"b1x", L"b1xy"},
         7},
        {"deleting inside a collapsed branch changes no row",
         [](TreeListTest& t) {
             // Five items are added, and deleting a1 also deletes its child a1x, which leaves
             // three. A is collapsed the whole time, so the rows before and after are A and B.
             Item* a = t.Add(L"A");
             Item* a1 = t.Add(L"a1", a);
             t.Add(L"a1x", a1);
             t.Add(L"a2", a);
             t.Add(L"B");
             EXPECT_TRUE(t.m_list.DeleteItem(a1));
             EXPECT_EQ(t.m_list.FindItem(a1), nullptr);
         },
         {L"A", L"B"},
         3},
        {"deleting a shown branch takes its shown rows and renumbers the rest",
         [](TreeListTest& t) {
             // Before the deletion the rows are A, a1, a1x, a2 and B, with B at row 4. Removing a1
             // takes two shown rows, so B must end at 4 - 2 = 2. A still has a2 and stays
             // expanded.
             Item* a = t.Add(L"A");
             Item* a1 = t.Add(L"a1", a);
             t.Add(L"a1x", a1);
             t.Add(L"a2", a);
             Item* b = t.Add(L"B");
             t.m_list.ExpandItem(a);
             t.m_list.ExpandItem(a1);
             EXPECT_TRUE(t.m_list.DeleteItem(a1));
             EXPECT_EQ(b->row, 2);
             EXPECT_EQ(a->state, Item::kExpanded);
         },
         {L"A", L"a2", L"B"},
         3},
        {"a click on the expand image toggles the branch and still calls back with the item",
         [](TreeListTest& t) {
             // The first click opens the branch and the second, 1900 ms later, closes it, so the
             // case ends with two rows again. The callback refers to a local vector and is
             // therefore removed before the lambda returns.
             Item* a = t.Add(L"A");
             t.Add(L"a1", a);
             t.Add(L"B");
             std::vector<Item*> clicked;
             t.m_list.SetClickCallback([&clicked](Item* item, CPoint) { clicked.push_back(item); });
             t.Click(t.ExpandImageOf(*a));
             EXPECT_EQ(t.Rows(), (RowTexts{L"A", L"a1", L"B"}));
             t.Click(t.ExpandImageOf(*a), platform::MouseButton::Left, 2000);
             EXPECT_EQ(clicked, (std::vector<Item*>{a, a}));
             t.m_list.SetClickCallback({});
         },
         {L"A", L"B"},
         3},
        {"mixed check states give 8; the header click unchecks, then checks, all",
         [](TreeListTest& t) {
             // Here 5 means checked, 1 unchecked and 0 no box. The 1 belongs to a2, which is
             // hidden under the collapsed A, so the combined state covers hidden items as well. B
             // has no box and does not count: the state can still become fully checked at the end.
             t.m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
             Item* a = t.Add(L"A", CTreeListCtrl::TLI_ROOT, false, 5);
             t.Add(L"a1", a, true, 5);
             t.Add(L"a2", a, true, 1);
             t.Add(L"a3", a, true, 5);
             t.Add(L"B", CTreeListCtrl::TLI_ROOT, true, 0);
             EXPECT_EQ(t.m_list.GetCombinedCheckState(), CTreeListCtrl::kMixedCheckState);
             // A click on a row's box hands the header the combined state.
             const RECT first = t.Bounds(0);
             // The first click unchecks A and the second checks it again, so A is back at 5 and a2
             // alone makes the state mixed. The two clicks are needed because setting check values
             // at insertion is not what this step relies on to inform the header.
             const POINT box{first.left + 4, (first.top + first.bottom) / 2};
             t.Click(box, platform::MouseButton::Left, 100);
             t.Click(box, platform::MouseButton::Left, 2000);
             auto* header = static_cast<CHeaderCtrlEx*>(t.m_list.GetHeaderCtrl());
             EXPECT_EQ(header->GetHeaderCheckState(), CTreeListCtrl::kMixedCheckState);
             int told = 0;
             t.m_list.SetHeaderCheckCallback([&told] { ++told; });
             ASSERT_NO_FATAL_FAILURE(t.ClickHeaderCheckBox());
             EXPECT_EQ(t.m_list.GetCombinedCheckState(), Item::kUnchecked);
             EXPECT_FALSE(t.m_list.HasCheckedItems());
             ASSERT_NO_FATAL_FAILURE(t.ClickHeaderCheckBox());
             EXPECT_EQ(t.m_list.GetCombinedCheckState(), Item::kChecked);
             EXPECT_EQ(told, 2);
             t.m_list.SetHeaderCheckCallback({});
             // The mask names only the check-box bit and the value is 0, so the mode goes off and
             // full-row selection stays. This restores the list for the next case, as does
             // removing the callback above.
             t.m_list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, 0);
         },
         {L"A", L"B"},
         5},
    };
    // The trace puts the name of the case into each failure message, as all cases share the same
    // check lines.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_list.DeleteAllItems();
        c.act(*this);
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(m_list.GetTreeItemCount(), c.itemCount);
    }
}

// Left collapses an open branch, goes to the parent from a leaf, and does nothing on a collapsed
// top item. Right opens a collapsed branch without moving, and goes to the first child when it is
// open already. Multiply opens the whole branch, add one level, subtract closes it, and divide
// opens the entire tree.
TEST_F(TreeListTest, TheKeyboardExpandsCollapsesAndWalksTheTree)
{
    using RowTexts = std::vector<std::wstring>;
    struct Case {
        const wchar_t* selected;
        UINT key;
        RowTexts rows;            // after the key
        const wchar_t* selection; // after the key
        // The text the key types, for the cases where the list view also has to receive a
        // character. Keys that type nothing leave it empty.
        const wchar_t* characters = L"";
    };
    // Before each key: the sample tree.
    const Case cases[] = {
        {L"A", VK_LEFT, {L"A", L"B"}, L"A"},
        {L"a2", VK_LEFT, {L"A", L"a1", L"a2", L"B"}, L"A"},
        {L"B", VK_LEFT, {L"A", L"a1", L"a2", L"B"}, L"B"},
        {L"B", VK_RIGHT, {L"A", L"a1", L"a2", L"B", L"b1"}, L"B"},
        {L"A", VK_RIGHT, {L"A", L"a1", L"a2", L"B"}, L"a1"},
        {L"a2", VK_RIGHT, {L"A", L"a1", L"a2", L"B"}, L"a2"},
        {L"a1", VK_MULTIPLY, {L"A", L"a1", L"a1x", L"a1xy", L"a2", L"B"}, L"a1"},
        {L"a1", VK_ADD, {L"A", L"a1", L"a1x", L"a2", L"B"}, L"a1"},
        {L"A", VK_SUBTRACT, {L"A", L"B"}, L"A"},
        {L"a2", VK_DIVIDE, {L"A", L"a1", L"a1x", L"a1xy", L"a2", L"B", L"b1"}, L"a2"},
        {L"a2", VK_DOWN, {L"A", L"a1", L"a2", L"B"}, L"B"},
        // Typing looks for a row by its text; a space finds none and keeps the selection.
        {L"A", 'B', {L"A", L"a1", L"a2", L"B"}, L"B", L"b"},
        {L"a2", VK_SPACE, {L"A", L"a1", L"a2", L"B"}, L"a2", L" "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.selected, c.selected + std::wcslen(c.selected)) + " key " + std::to_string(c.key));
        // A key changes the tree, so each case needs a fresh one. The list must also have the
        // focus, because the key goes to the focused window.
        AddSampleTree();
        m_list.SetFocus();
        ASSERT_NO_FATAL_FAILURE(SelectRow(c.selected));
        qvtest::PressKey(c.key, c.characters);
        EXPECT_EQ(Rows(), c.rows);
        Item* selected = m_list.GetSelectedItem();
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(selected->texts[0], c.selection);
        // The list view starts arrow movement from the focused row and not from the selected one.
        // If the focus stayed behind, the next arrow key would start from the wrong place.
        EXPECT_EQ(m_list.GetNextItem(-1, LVNI_FOCUSED), selected->row);
    }
}

// An item pointer is accepted only if the tree can find it among its live items. Each function is
// given a freed item and an item that was never inserted, and must return its empty result without
// reading through the pointer.
TEST_F(TreeListTest, HandlesThatAreNoLiveItemsAreRefusedNeverFollowed)
{
    Item* a = Add(L"A");
    Item* leaf = Add(L"leaf", CTreeListCtrl::TLI_ROOT, true);
    Item* b = Add(L"B");
    Item* gone = Add(L"gone", a);
    ASSERT_TRUE(m_list.DeleteItem(gone));
    Item stranger{};
    struct Case {
        const char* name;
        Item* handle;
    };
    // Freed, on the stack, a sentinel: the sanitizers report any read through them.
    const Case cases[] = {{"deleted", gone}, {"foreign", &stranger}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_list.FindItem(c.handle), nullptr);
        EXPECT_EQ(m_list.GetItemData(c.handle), 0u);
        EXPECT_FALSE(m_list.DeleteItem(c.handle));
        EXPECT_EQ(m_list.GetNextCheckedItem(c.handle), nullptr);
        // The bad handle is tried once as the parent and once as the item to insert after, since
        // both arguments have to be checked before use.
        EXPECT_EQ(m_list.InsertItem(L"child", -1, false, 0, 0, c.handle, CTreeListCtrl::TLI_LAST), nullptr);
        EXPECT_EQ(m_list.InsertItem(L"after", -1, false, 0, 0, CTreeListCtrl::TLI_ROOT, c.handle), nullptr);
        m_list.ExpandItem(c.handle);
        m_list.SelectItem(c.handle);
        EXPECT_EQ(m_list.GetSelectedItem(), nullptr);
    }
    // A leaf takes no children. In the next call the parent is live and the sibling is live, but A
    // is a top-level item and not a child of B, so that pair is refused too.
    EXPECT_EQ(m_list.InsertItem(L"under a leaf", -1, false, 0, 0, leaf), nullptr);
    EXPECT_EQ(m_list.InsertItem(L"after another's child", -1, false, 0, 0, b, a), nullptr);
    EXPECT_EQ(m_list.FindItem(CTreeListCtrl::TLI_ROOT), nullptr);
    EXPECT_EQ(m_list.FindItem(CTreeListCtrl::TLI_FIRST), nullptr);
    EXPECT_FALSE(m_list.DeleteItem(CTreeListCtrl::TLI_ROOT));
    EXPECT_EQ(m_list.GetItemData(CTreeListCtrl::TLI_LAST), 0u);
    // TLI_ROOT is valid as a parent but not as a position; positions are TLI_FIRST, TLI_LAST or a
    // child of the given parent.
    EXPECT_EQ(m_list.InsertItem(L"after the root", -1, false, 0, 0, CTreeListCtrl::TLI_ROOT, CTreeListCtrl::TLI_ROOT),
              nullptr);
    // The three rows are numbered 0 to 2, so 3 is the first number past the end and -1 the first
    // one before the start.
    EXPECT_EQ(m_list.GetItemAtRow(3), nullptr);
    EXPECT_EQ(m_list.GetItemAtRow(-1), nullptr);
    EXPECT_EQ(m_list.GetRowData(0), reinterpret_cast<DWORD_PTR>(L"A"));
    // Four items were added and one deleted. The count also proves that none of the refused
    // insertions left an item in the tree.
    EXPECT_EQ(m_list.GetTreeItemCount(), 3);
}

TEST_F(TreeListTest, ATextIdIsLoadedFromTheStringTableAndNeverReadAsAnAddress)
{
    // The new module replaces the fixture's as the current one, so it needs the styles and the
    // bitmap as well as the text. It is a local and goes away at the end of the test, before
    // TearDown releases the fixture's module.
    std::vector<platform::PackResource> resources = treelisttest::TreeListResources();
    resources.push_back(
        {platform::ResourceKey::Number(6), platform::ResourceKey::Number(4242), qvtest::Utf32Text(L"From the table")});
    const styletest::CurrentModule strings(std::move(resources));
    // The unsigned number selects the insertion by string id. The text is loaded at that moment
    // and stored in the item, and the list view then shows the stored text.
    Item* loaded = m_list.InsertItem(4242u, -1, true, 0, 7);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->texts[0], L"From the table");
    EXPECT_EQ(m_list.GetItemText(0, 0), L"From the table");
    // An id the table lacks is an empty text, whatever memory the number would point at.
    Item* missing = m_list.InsertItem(4243u, -1, true, 0, 8);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->texts[0], L"");
    EXPECT_EQ(m_list.GetTreeItemCount(), 2);
}

// Without a callback a column shows the item's stored text, and a column without one is empty.
// Once a callback is set it decides for every column, including the first: row 1 shows "other 0"
// although its item holds "B".
TEST_F(TreeListTest, TextsComeFromTheCellCallbackWhenOneIsSet)
{
    ASSERT_EQ(m_list.InsertColumn(1, L"Value", LVCFMT_LEFT, 80), 1);
    Item* a = Add(L"A");
    Add(L"B");
    EXPECT_EQ(m_list.GetItemText(0, 1), L"");
    m_list.SetCellTextCallback(
        [a](Item* item, int column) { return (item == a ? L"first " : L"other ") + std::to_wstring(column); });
    EXPECT_EQ(m_list.GetItemText(0, 1), L"first 1");
    EXPECT_EQ(m_list.GetItemText(1, 0), L"other 0");
    // A text longer than the list view's buffer is cut to the buffer, terminated.
    m_list.SetCellTextCallback([](Item*, int) { return std::wstring(1000, L'x'); });
    // 259 characters and the terminator fill a buffer of 260, so the other 741 characters are
    // dropped.
    EXPECT_EQ(m_list.GetItemText(0, 0), std::wstring(259, L'x'));
}

// The check-box bit in the styles switches the mode on whatever the mask says. The mode goes off
// only when the mask names the bit and the styles lack it. A mask of 0 with other styles therefore
// leaves the mode as it was, as the second row shows.
TEST_F(TreeListTest, TheExtendedStyleSwitchesCheckBoxModeAndTheListViewNeverGetsTheBit)
{
    struct Case {
        DWORD mask;
        DWORD styles;
        bool checkBoxMode; // after the change, from check-box mode off
        bool fromOn;       // after the change, from check-box mode on
    };
    const Case cases[] = {
        {0, LVS_EX_CHECKBOXES, true, true},
        {0, LVS_EX_FULLROWSELECT, false, true},
        {LVS_EX_CHECKBOXES, 0, false, false},
        {LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES, true, true},
        {LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES, true, true},
    };
    const HWND header = m_list.GetHeaderCtrl()->GetSafeHwnd();
    for (const Case& c : cases) {
        for (const bool on : {false, true}) {
            SCOPED_TRACE(std::to_string(c.mask) + "/" + std::to_string(c.styles) + (on ? " from on" : " from off"));
            // Sets the starting state through the same message, with a mask that touches nothing
            // else. Each row is run from both states, because some changes keep the old mode and
            // others override it.
            m_list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, on ? LVS_EX_CHECKBOXES : 0);
            ASSERT_EQ(m_list.IsCheckBoxMode(), on);
            m_list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, c.mask, static_cast<LPARAM>(c.styles));
            const bool expected = on ? c.fromOn : c.checkBoxMode;
            EXPECT_EQ(m_list.IsCheckBoxMode(), expected);
            EXPECT_EQ(m_list.GetExtendedStyle() & LVS_EX_CHECKBOXES, 0u);
            EXPECT_EQ((::GetWindowLongPtrW(header, GWL_STYLE) & HDS_CHECKBOXES) != 0, expected);
        }
    }
}

TEST_F(TreeListTest, RowClicksKeysAndEnterCheckRowsAndTheHeaderFollows)
{
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    Item* a = Add(L"A", CTreeListCtrl::TLI_ROOT, true, 1);
    Item* b = Add(L"B", CTreeListCtrl::TLI_ROOT, true, 1);
    Item* none = Add(L"no box", CTreeListCtrl::TLI_ROOT, true, 0);
    auto* header = static_cast<CHeaderCtrlEx*>(m_list.GetHeaderCtrl());
    const RECT first = Bounds(0);
    // Half the height of row 0, added to the top of either row, since the rows of a list view are
    // equally high.
    const int middle = (first.bottom - first.top) / 2;

    // On the check box: toggles.
    Click(POINT{first.left + 4, first.top + middle});
    // A goes from unchecked to checked while B is still unchecked, which makes the header mixed.
    EXPECT_EQ(a->checkState, Item::kChecked);
    EXPECT_EQ(header->GetHeaderCheckState(), CTreeListCtrl::kMixedCheckState);
    // Ctrl with a click anywhere in the row checks, and never unchecks.
    const RECT second = Bounds(1);
    // The first round checks B, and the second shows that the same click does not toggle it back.
    // The times 1000 and 2000 keep the rounds from joining into a double click, and the point 120
    // pixels in is well clear of the check box.
    for (int round = 0; round < 2; ++round) {
        qvtest::DeliverKey(platform::InputKind::KeyDown, VK_CONTROL);
        Click(POINT{second.left + 120, second.top + middle}, platform::MouseButton::Left, 1000 + 1000 * round);
        qvtest::DeliverKey(platform::InputKind::KeyUp, VK_CONTROL);
        EXPECT_EQ(b->checkState, Item::kChecked);
    }
    // Both rows with a box are checked now. The third row has none and must not hold the header at
    // mixed.
    EXPECT_EQ(header->GetHeaderCheckState(), Item::kChecked);
    // Space toggles the selected row.
    m_list.SetFocus();
    m_list.SelectItem(b);
    qvtest::PressKey(VK_SPACE, L" ");
    EXPECT_EQ(b->checkState, Item::kUnchecked);
    EXPECT_EQ(header->GetHeaderCheckState(), CTreeListCtrl::kMixedCheckState);
    // The space also arrives as a typed character, which the list view could use to search for a
    // row. The selection must stay on B, or the next key would act on another row.
    EXPECT_EQ(m_list.GetSelectedItem(), b);
    // Enter checks it.
    qvtest::PressKey(VK_RETURN, L"\r");
    EXPECT_EQ(b->checkState, Item::kChecked);
    // A row without a box is left alone.
    m_list.SelectItem(none);
    qvtest::PressKey(VK_SPACE, L" ");
    qvtest::PressKey(VK_RETURN, L"\r");
    EXPECT_EQ(none->checkState, Item::kNoCheckBox);
    // Null starts the walk from the beginning, and passing the last result continues it. The walk
    // skips the row without a box and ends with null.
    EXPECT_EQ(m_list.GetNextCheckedItem(nullptr), a);
    EXPECT_EQ(m_list.GetNextCheckedItem(a), b);
    EXPECT_EQ(m_list.GetNextCheckedItem(b), nullptr);
}

TEST_F(TreeListTest, OutsideCheckBoxModeTheHeaderCheckDoesNothing)
{
    Item* a = Add(L"A", CTreeListCtrl::TLI_ROOT, true, 1);
    int told = 0;
    m_list.SetHeaderCheckCallback([&told] { ++told; });
    // The header has no check box without the mode; its notification is sent as a header
    // would send it.
    NMHEADERW record{};
    // The parent passes a notification back to the window named as its sender. Naming the list
    // here brings the record to the list's own handler after the dialog has seen it.
    record.hdr.hwndFrom = m_list.GetSafeHwnd();
    record.hdr.idFrom = listextest::kListId;
    record.hdr.code = HDN_ITEMSTATEICONCLICK;
    // Counted beforehand because opening and filling the list may already have sent notifications;
    // the check below looks at the difference only.
    const std::size_t heardBefore = m_dialog.Of(HDN_ITEMSTATEICONCLICK).size();
    ::SendMessageW(::GetParent(m_list.GetSafeHwnd()), WM_NOTIFY, listextest::kListId,
                   reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(told, 0);
    EXPECT_EQ(a->checkState, Item::kUnchecked);
    // Heard once as it passed the dialog, and handled there by the list.
    EXPECT_EQ(m_dialog.Of(HDN_ITEMSTATEICONCLICK).size(), heardBefore + 1);
}

TEST_F(TreeListTest, DoubleAndRightClicksCallBackWithTheirItems)
{
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    Item* a = Add(L"A", CTreeListCtrl::TLI_ROOT, false, 1);
    Add(L"a1", a, true, 1);
    Item* b = Add(L"B", CTreeListCtrl::TLI_ROOT, true, 1);
    std::vector<Item*> doubled;
    std::vector<Item*> right;
    m_list.SetDoubleClickCallback([&doubled](Item* item, CPoint) { doubled.push_back(item); });
    m_list.SetRightClickCallback([&right](Item* item, CPoint) { right.push_back(item); });

    // A double click on the expand image only toggles, with its first click.
    Click(ExpandImageOf(*a), platform::MouseButton::Left, 100);
    Click(ExpandImageOf(*a), platform::MouseButton::Left, 150);
    EXPECT_TRUE(doubled.empty());
    EXPECT_EQ(a->checkState, Item::kUnchecked);
    EXPECT_EQ(a->state, Item::kExpanded);
    // On a label: checks and calls back.
    const RECT row = Bounds(b->row);
    const POINT label{row.left + 120, (row.top + row.bottom) / 2};
    Click(label, platform::MouseButton::Left, 3000);
    Click(label, platform::MouseButton::Left, 3050);
    EXPECT_EQ(doubled, (std::vector<Item*>{b}));
    EXPECT_EQ(b->checkState, Item::kChecked);
    // The list handles the double click itself but still lets the dialog hear the notification.
    EXPECT_FALSE(m_dialog.Of(NM_DBLCLK).empty());

    Click(label, platform::MouseButton::Right, 6000);
    const RECT client = [this] {
        RECT rect{};
        m_list.GetClientRect(&rect);
        return rect;
    }();
    // Three pixels above the lower edge lies below the last of the three rows. The callback is
    // still made there, with a null item, so a handler must accept null.
    Click(POINT{label.x, client.bottom - 3}, platform::MouseButton::Right, 9000);
    EXPECT_EQ(right, (std::vector<Item*>{b, nullptr}));
}

// In the sample tree B is at row 3 and a2 at row 2. Inserting a0 moves B to row 4, expanding a1
// moves a2 to row 3, and deleting a1 moves B up to row 2. In each of these the same item must stay
// selected and focused.
TEST_F(TreeListTest, TheSelectionStaysWithItsItemAsRowsComeAndGo)
{
    // The list view keeps its selection by row number: rows that come or go above the selected
    // one must carry the selection along, and a selected row that goes must leave none behind.
    struct Case {
        const char* name;
        const wchar_t* selected;
        std::function<void(TreeListTest&, Item* a, Item* a1, Item* a2)> act;
        const wchar_t* selection; // null: nothing selected
    };
    // Before each case: the sample tree.
    const Case cases[] = {
        {"a row inserted above", L"B",
         [](TreeListTest& t, Item* a, Item*, Item*) { t.Add(L"a0", a, true, 0, CTreeListCtrl::TLI_FIRST); }, L"B"},
        {"rows shown above", L"a2", [](TreeListTest& t, Item*, Item* a1, Item*) { t.m_list.ExpandItem(a1); }, L"a2"},
        {"a row deleted above", L"B", [](TreeListTest& t, Item*, Item* a1, Item*) { t.m_list.DeleteItem(a1); }, L"B"},
        {"the selected row deleted", L"a2", [](TreeListTest& t, Item*, Item*, Item* a2) { t.m_list.DeleteItem(a2); },
         nullptr},
        {"a row inserted below", L"a1", [](TreeListTest& t, Item* a, Item*, Item*) { t.Add(L"a3", a, true); }, L"a1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SampleTree tree = AddSampleTree();
        ASSERT_NO_FATAL_FAILURE(SelectRow(c.selected));
        c.act(*this, tree.a, tree.a1, tree.a2);
        Item* selected = m_list.GetSelectedItem();
        // A deleted selection must not pass to the row that moves into its place. The focus has to
        // go too, so the list view reports -1 for it.
        if (c.selection == nullptr) {
            EXPECT_EQ(selected, nullptr);
            EXPECT_EQ(m_list.GetNextItem(-1, LVNI_FOCUSED), -1);
            continue;
        }
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(selected->texts[0], c.selection);
        EXPECT_EQ(m_list.GetNextItem(-1, LVNI_FOCUSED), selected->row);
    }
}

TEST_F(TreeListTest, SelectionChangesCallBackWithTheRowsItem)
{
    Item* a = Add(L"A");
    Item* b = Add(L"B");
    std::vector<Item*> changed;
    m_list.SetItemChangedCallback([&changed](Item* item) { changed.push_back(item); });
    m_list.SelectItem(b);
    // Only the last call is compared, so the test does not depend on how many change notifications
    // a single selection sends.
    ASSERT_FALSE(changed.empty());
    EXPECT_EQ(changed.back(), b);
    EXPECT_EQ(m_list.GetSelectedItem(), b);
    m_list.SelectItem(a);
    EXPECT_EQ(m_list.GetSelectedItem(), a);
}

TEST_F(TreeListTest, PaintsExpandImagesCheckBoxesAndRowColours)
{
    Item* a = Add(L"A");
    Item* a1 = Add(L"a1", a);
    Add(L"a1x", a1, true);
    Add(L"leaf", CTreeListCtrl::TLI_ROOT, true);
    m_list.ExpandItem(a);
    // The callback writes the colour for every item but returns true for a1 alone. The return
    // value decides whether the colour is used, which is why row 2 must stay plain although it was
    // offered the same colour.
    m_list.SetRowColorCallback([a1](Item* item, COLORREF& colour) {
        colour = RGB(200, 100, 50);
        return item == a1;
    });
    Paint();
    // The plus of a collapsed branch: a 5-pixel bar across and one down, crossing in the middle;
    // the minus of an expanded one: the bar across alone; a leaf: no image.
    const std::vector<POINT> minus = InkInRow(0, treelisttest::kExpandInk);
    const std::vector<POINT> plus = InkInRow(1, treelisttest::kExpandInk);
    // The minus is one bar of 5 pixels. The plus has two bars that share their middle pixel, so it
    // has 5 + 5 - 1 = 9.
    EXPECT_EQ(minus.size(), 5u);
    EXPECT_EQ(plus.size(), 9u);
    for (const POINT& p : minus)
        EXPECT_EQ(p.y, minus.front().y);
    EXPECT_TRUE(InkInRow(2, treelisttest::kExpandInk).empty());

    const RECT coloured = Bounds(1);
    const RECT plain = Bounds(2);
    // The two points near the right end, one close to the top and one on the last line, show that
    // the colour fills the full height and runs past the text.
    EXPECT_EQ(Pixel(m_list.GetSafeHwnd(), POINT{coloured.right - 3, coloured.top + 2}), RGB(200, 100, 50));
    EXPECT_EQ(Pixel(m_list.GetSafeHwnd(), POINT{coloured.right - 3, coloured.bottom - 1}), RGB(200, 100, 50));
    EXPECT_NE(Pixel(m_list.GetSafeHwnd(), POINT{plain.right - 3, plain.top + 2}), RGB(200, 100, 50));

    // In check-box mode: a box per row that has one, in its check state; none on the other.
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    // The fields are written directly, which informs neither the list view nor the header. The
    // paint below shows that the rows read the state when they are drawn; the header follows only
    // after a click further down.
    a->checkState = Item::kChecked;
    a1->checkState = Item::kUnchecked;
    Paint();
    const COLORREF checked = treelisttest::StyleColour(listextest::kCheckBox13, 4);
    const COLORREF unchecked = treelisttest::StyleColour(listextest::kCheckBox13, 0);
    // The test styles are solid, so each pixel of the 13 by 13 box has the colour of its state and
    // the count is exactly 169. The box of the other state would give 0.
    EXPECT_EQ(InkInRow(0, checked).size(), 13u * 13u);
    EXPECT_EQ(InkInRow(1, unchecked).size(), 13u * 13u);
    EXPECT_TRUE(InkInRow(2, checked).empty());
    EXPECT_TRUE(InkInRow(2, unchecked).empty());
    // The rows' images move right past the box.
    EXPECT_EQ(InkInRow(1, treelisttest::kExpandInk).size(), 9u);
    // The box takes two image steps of 16 pixels, so no part of the expand image may start before
    // x = 32.
    EXPECT_GE(InkInRow(1, treelisttest::kExpandInk).front().x, 32);
    // The header shows the mixed state once a row changes.
    Click(POINT{Bounds(1).left + 4, Bounds(1).top + 4});
    EXPECT_EQ(a1->checkState, Item::kChecked);
    Paint();
    EXPECT_TRUE(HeaderShows(treelisttest::StyleColour(listextest::kCheckBox13, 4)));
    // The time of 2000 makes this a second single click. It unchecks a1 again while A stays
    // checked, so the header changes from the checked colour to that of the mixed state.
    Click(POINT{Bounds(1).left + 4, Bounds(1).top + 4}, platform::MouseButton::Left, 2000);
    Paint();
    EXPECT_TRUE(HeaderShows(treelisttest::StyleColour(listextest::kCheckBox13, 8)));

    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(m_dialog.GetSafeHwnd(), qvtest::BesideThisProgram("tree-list.png"), error))
        << error;
}

// Guards against work that grows with the number of items when painting. All items are added under
// a collapsed parent, so the list view knows one row until the expansion makes it 10001.
TEST_F(TreeListTest, TenThousandItemsExpandAndPaintThroughOwnerData)
{
    Item* parent = Add(L"all");
    for (int index = 0; index < 10000; ++index)
        ASSERT_NE(
            m_list.InsertItem(L"item " + std::to_wstring(index), -1, true, 0, static_cast<DWORD_PTR>(index), parent),
            nullptr);
    EXPECT_EQ(m_list.GetItemCount(), 1);
    m_list.ExpandItem(parent);
    EXPECT_EQ(m_list.GetItemCount(), 10001);
    // Row 0 is the parent, so row n shows the child with index n - 1: row 10000 holds item 9999.
    EXPECT_EQ(m_list.GetRowData(10000), 9999u);
    // Forgets the requests made while the tree was built, so that the count below comes from this
    // paint alone. The limit of 200 leaves room for several requests per shown row and is still
    // far below one per item.
    m_dialog.heard.clear();
    Paint();
    // The list view asks only for the rows it shows.
    const std::size_t asked = m_dialog.Of(LVN_GETDISPINFOW).size();
    EXPECT_GT(asked, 0u);
    EXPECT_LT(asked, 200u);
    m_list.SelectItem(m_list.GetItemAtRow(10000));
    Paint();
    // Selecting the last row must also scroll it into view. The top row can then be at most one
    // page above it.
    EXPECT_GE(m_list.GetTopIndex(), 10000 - m_list.GetCountPerPage());
    EXPECT_EQ(m_list.GetItemText(10000, 0), L"item 9999");
    m_list.DeleteAllItems();
    EXPECT_EQ(m_list.GetItemCount(), 0);
    EXPECT_EQ(m_list.GetTreeItemCount(), 0);
}

TEST_F(TreeListTest, AListMadeWithCheckBoxesAtScaleTwoTakesThemOnAndDoublesItsImages)
{
    // The scale is set before the list is created, because the images are sized at creation. The
    // object stays alive for the whole test.
    const uitest::InterfaceScale scale(2.0);
    CTreeListCtrl made;
    // The check-box bit comes in the creation's extended window style.
    ASSERT_TRUE(made.CreateEx(LVS_EX_CHECKBOXES, L"SysListView32", L"", WS_CHILD | WS_VISIBLE | LVS_REPORT,
                              RECT{10, 200, 250, 300}, &m_dialog, 200));
    EXPECT_TRUE(made.IsCheckBoxMode());
    // As an extended window style the same bit, value 4, means WS_EX_NOPARENTNOTIFY. It has to be
    // turned into check-box mode and taken out of the window's style.
    EXPECT_EQ(made.GetExStyle() & LVS_EX_CHECKBOXES, 0u);
    EXPECT_EQ(made.GetExtendedStyle(), LVS_EX_FULLROWSELECT);
    EXPECT_NE(made.GetStyle() & LVS_SINGLESEL, 0u);
    EXPECT_NE(made.GetStyle() & LVS_OWNERDATA, 0u);
    EXPECT_NE(::GetWindowLongPtrW(made.GetHeaderCtrl()->GetSafeHwnd(), GWL_STYLE) & HDS_CHECKBOXES, 0);
    CImageList* states = made.GetImageList(LVSIL_STATE);
    ASSERT_NE(states, nullptr);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(ImageList_GetIconSize(states->GetSafeHandle(), &width, &height));
    // 16 pixels at scale 2 give 32, and the number of images stays the same.
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 32);
    EXPECT_EQ(states->GetImageCount(), 2);
    // Only the subclass the list made for itself takes the bit out of later changes.
    made.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    EXPECT_EQ(made.GetExtendedStyle(), LVS_EX_FULLROWSELECT);
    Item* item = made.InsertItem(L"row", -1, true, 5, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(made.GetItemCount(), 1);
    // Destroyed by hand while the object still exists, so that the state of the tree afterwards
    // can be asked for. The old pointer is then refused like any other deleted item.
    made.DestroyWindow();
    // The window took its items with it.
    EXPECT_EQ(made.GetTreeItemCount(), 0);
    EXPECT_EQ(made.FindItem(item), nullptr);
}

namespace treelisttest {

// The same list with the shipped styles of the program, to look at. The renderers are kept per
// thread and the other tests fill this thread's cache with plain test styles, so the list lives
// on a thread of its own that has loaded none.
class TreeListLook : public qvtest::HeadlessDialogTest {
protected:
    // Opens the list, runs `look` on it and closes it again, all on a new thread.
    void OnOwnThread(const std::function<void(listextest::OwnerDialog&, CTreeListCtrl&)>& look)
    {
        // The list, the dialog and the images are made, used and destroyed on the new thread, as a
        // window belongs to the thread that created it. The join directly afterwards keeps the
        // captured reference valid. If opening fails, the assertion leaves the thread's function
        // and `look` is not run.
        std::thread([&look] {
            listextest::OwnerDialog dialog;
            CTreeListCtrl list;
            CImageList icons;
            using Builder = qvtest::DialogTemplateBuilder;
            Builder builder(WS_POPUP | WS_VISIBLE, 10, 10, 300, 120, L"Tree", 8, L"MS Shell Dlg");
            builder.Add({L"SysListView32", L"", listextest::kListId, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER, 4, 4,
                         280, 100});
            ASSERT_NO_FATAL_FAILURE(uitest::OpenTemplateDialog(dialog, builder, listextest::kListId, list));
            EXPECT_EQ(list.InsertColumn(0, L"Element", LVCFMT_LEFT, 220), 0);
            EXPECT_EQ(list.InsertColumn(1, L"Value", LVCFMT_LEFT, 160), 1);
            EXPECT_TRUE(icons.Create(16, 16, ILC_COLOR32, 0, 1));
            list.SetImageList(&icons, LVSIL_SMALL);
            look(dialog, list);
            uitest::CloseTemplateDialog(dialog);
        }).join();
    }
};

}

using treelisttest::TreeListLook;

TEST_F(TreeListLook, ShowsTheTreeWithTheShippedStyles)
{
    OnOwnThread([this](listextest::OwnerDialog& dialog, CTreeListCtrl& list) {
        // A mask of 0 sets every extended style: the tree keeps its full-row selection only when
        // the caller names it.
        list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
        // The second column has no stored text; its text is made from the first one each time the
        // list view asks.
        list.SetCellTextCallback(
            [](Item* item, int column) { return column == 0 ? item->texts[0] : L"value of " + item->texts[0]; });
        Item* study = list.InsertItem(L"Study", -1, false, 5, 0);
        Item* series = list.InsertItem(L"Series 1", -1, false, 1, 0, study);
        list.InsertItem(L"Image 1", -1, true, 5, 0, series);
        list.InsertItem(L"Image 2", -1, true, 1, 0, series);
        list.InsertItem(L"Series 2", -1, false, 5, 0, study);
        list.InsertItem(L"Note", -1, true, 0, 0);
        // With both branches open the rows are Study, Series 1, Image 1, Image 2, Series 2 and
        // Note, numbered 0 to 5. The pixel checks below depend on this order.
        list.ExpandItem(study);
        list.ExpandItem(series);
        list.SelectItem(series);
        uitest::PaintWhole(dialog.GetSafeHwnd());
        std::string error;
        EXPECT_TRUE(m_host->SaveWindowScreenshot(dialog.GetSafeHwnd(),
                                                 qvtest::BesideThisProgram("tree-list-shipped.png"), error))
            << error;
        const HWND top = dialog.GetSafeHwnd();
        const HWND window = list.GetSafeHwnd();
        const auto bounds = [&list](int row) {
            RECT rect{};
            EXPECT_TRUE(list.GetItemRect(row, &rect, LVIR_BOUNDS));
            return rect;
        };
        // The expand images are the same in every look.
        int ink = 0;
        // Row 0 is the expanded Study, so its image is the minus with a single bar of 5 pixels.
        // The 64 pixels searched cover the check box and the expand image behind it.
        const RECT first = bounds(0);
        for (int y = first.top; y < first.bottom; ++y)
            for (int x = first.left; x < first.left + 64; ++x)
                if (uitest::ClientPixel(top, window, POINT{x, y}) == treelisttest::kExpandInk)
                    ++ink;
        EXPECT_EQ(ink, 5);

        // The shipped check box is a dark rim around a white fill; a checked one adds its dark
        // mark inside the rim. Rows 0 and 2 are checked, 3 is not.
        const auto darkInBox = [&](int row) {
            const RECT rect = bounds(row);
            int dark = 0;
            for (int y = rect.top; y < rect.bottom; ++y)
                for (int x = rect.left; x < rect.left + 24; ++x)
                    if (uitest::ClientPixel(top, window, POINT{x, y}) == RGB(51, 51, 51))
                        ++dark;
            return dark;
        };
        // Four sides of 13 pixels count each corner twice, so the rim has 13 * 4 - 4 = 48 dark
        // pixels. For the checked rows only a larger number is required, which leaves the exact
        // shape of the mark open.
        EXPECT_EQ(darkInBox(3), 13 * 4 - 4) << "the rim alone";
        EXPECT_GT(darkInBox(0), darkInBox(3)) << "checked";
        EXPECT_GT(darkInBox(2), darkInBox(3)) << "checked";

        // The selected row is highlighted across every column, the second one's too.
        const RECT selected = bounds(1);
        const RECT plain = bounds(3);
        const COLORREF inSecond =
            uitest::ClientPixel(top, window, POINT{selected.right - 20, (selected.top + selected.bottom) / 2});
        const COLORREF inFirst =
            uitest::ClientPixel(top, window, POINT{selected.left + 150, (selected.top + selected.bottom) / 2});
        EXPECT_EQ(inSecond, inFirst);
        // The equality above would also hold if nothing were highlighted. Comparing with the same
        // place in an unselected row rules that out.
        EXPECT_NE(inSecond, uitest::ClientPixel(top, window, POINT{plain.right - 20, (plain.top + plain.bottom) / 2}));
    });
}
