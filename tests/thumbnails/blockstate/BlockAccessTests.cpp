// What a block answers accessibility clients: a pane named "StudyThumbnails" with no state, help,
// shortcut or action of its own; refusals of any child that is not a number of its children and
// of missing out pointers; its children the tab strip and the shown grids; selecting it shows its
// study; its location follows the scroll and mirrors in a right-to-left palette.
#include "tests/thumbnails/blockstate/BlockStateScene.h"

#include "platform/access/Accessible.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/workspace/ProfileSettingScope.h"
#include "thumbnails/model/BlockAxis.h"

#include <string>
#include <vector>

namespace blockstatetest {
namespace {

using platform::VariantOfLong;

// Every field starts at -1, so an out value that accLocation leaves unwritten stands out in a
// comparison; a start of 0 could pass for a real left or top.
struct Location {
    LONG left = -1;
    LONG top = -1;
    LONG width = -1;
    LONG height = -1;
};

// The helpers return values, so they check with EXPECT: a gtest ASSERT can only leave a function
// that returns void. A refused call is therefore recorded as a failure and the test goes on with
// the helper's start values, -1 for a location or an empty string for a name.
class BlockAccess : public BlockStateScene {
protected:
    static Location LocationOf(CThmbStudyInfo& block, LONG child = CHILDID_SELF)
    {
        Location at;
        EXPECT_EQ(block.accLocation(&at.left, &at.top, &at.width, &at.height, VariantOfLong(child)), S_OK);
        return at;
    }
    static std::wstring NameOf(CThmbStudyInfo& block, LONG child)
    {
        BSTR name = nullptr;
        EXPECT_EQ(block.get_accName(VariantOfLong(child), &name), S_OK) << "child " << child;
        // A null BSTR is a valid way to answer an empty string, but std::wstring must not be built
        // from a null pointer, hence the test. The length comes from the BSTR itself, so
        // characters after an embedded null are kept. The text is copied before the BSTR, which
        // the caller owns, is freed; SysFreeString accepts null.
        const std::wstring text = name != nullptr ? std::wstring(name, ::SysStringLen(name)) : std::wstring();
        ::SysFreeString(name);
        return text;
    }
    // Painting places the shown grid windows and the tab strip.
    void Paint() const { palette->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE); }
    // Whether part of the palette waits for its paint.
    bool AwaitsPaint() const
    {
        // The last argument FALSE keeps this a pure question: no background is erased and the
        // update region stays as it was. The result is nonzero while that region is not empty.
        RECT pending{};
        return ::GetUpdateRect(palette->m_hWnd, &pending, FALSE) != FALSE;
    }
    // The block's start along the palette's axis, in client coordinates.
    int Start(const CThmbStudyInfo& block) const
    {
        // The rectangle already has the scroll in it, so the result changes when the palette
        // scrolls: the selection test finds it beyond the view's height at first and at 0 once the
        // block is scrolled to the start.
        return thumbnails::NearEdge(block.GetBlockRectInPalette(false), palette->m_vertical);
    }
};

// Shared edges count as inside, so a rectangle contains itself. An empty inner rectangle that lies
// within the outer one passes as well, which is why the callers first assert that theirs is not
// empty.
bool Contains(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// A string that stands for "not written"; an answer that writes the out pointer changes it.
BSTR Untouched()
{
    // A plain static array, not an allocated BSTR: it outlives the call, and it must never be
    // handed to SysFreeString. That suits an out parameter, whose old value the called method
    // overwrites without freeing.
    static OLECHAR marker[] = L"untouched";
    return marker;
}

TEST_F(BlockAccess, TheBlockIsANamedPaneWithNothingElseOfItsOwn)
{
    // Two series of two images give a block in tabbed mode, so its children are one tab strip and
    // two grids, the 3 expected of get_accChildCount below.
    CThmbStudyInfo& block = *LaidOutBlocks({"1"}, 2, 2).at(0);
    const VARIANT self = VariantOfLong(CHILDID_SELF);
    EXPECT_EQ(NameOf(block, CHILDID_SELF), L"StudyThumbnails");

    VARIANT answer;
    VariantInit(&answer);
    ASSERT_EQ(block.get_accRole(self, &answer), S_OK);
    EXPECT_EQ(answer.vt, VT_I4);
    EXPECT_EQ(answer.lVal, 16) << "a pane";
    // Emptied again, or the VT_I4 left by the role would satisfy the type check for a state that
    // was never written. VariantInit is enough here because an integer variant owns nothing that
    // VariantClear would have to free.
    VariantInit(&answer);
    ASSERT_EQ(block.get_accState(self, &answer), S_OK);
    EXPECT_EQ(answer.vt, VT_I4);
    EXPECT_EQ(answer.lVal, 0);

    // The three getters share one signature, so a pointer to member lets the loop put the same two
    // checks to each of them.
    struct TextQuery {
        const char* what;
        HRESULT (CThmbStudyInfo::*query)(VARIANT, BSTR*);
    };
    for (const TextQuery q : {TextQuery{"help", &CThmbStudyInfo::get_accHelp},
                              TextQuery{"shortcut", &CThmbStudyInfo::get_accKeyboardShortcut},
                              TextQuery{"default action", &CThmbStudyInfo::get_accDefaultAction}}) {
        // Every round starts from the marker. S_OK with the marker still in place would mean that
        // the getter reported success without writing its answer; only a written null passes.
        BSTR text = Untouched();
        EXPECT_EQ((block.*q.query)(self, &text), S_OK) << q.what;
        EXPECT_EQ(text, nullptr) << q.what << ": a null string";
    }
    BSTR helpFile = Untouched();
    LONG topic = 77;
    EXPECT_EQ(block.get_accHelpTopic(&helpFile, self, &topic), S_OK);
    EXPECT_EQ(helpFile, nullptr);
    EXPECT_EQ(topic, 77) << "the topic is not written";

    // Focus, selection, navigation and hit tests have no answer and write nothing.
    const auto marked = [] {
        VARIANT mark = VariantOfLong(42);
        return mark;
    };
    // The same variant goes through all four calls without being set again, so a write by one of
    // them would stay visible, and the type check after the last call speaks for the whole run.
    // S_FALSE counts as success for SUCCEEDED, hence the comparison with the exact code.
    VARIANT out = marked();
    EXPECT_EQ(block.get_accFocus(&out), S_FALSE);
    EXPECT_EQ(out.lVal, 42);
    EXPECT_EQ(block.get_accSelection(&out), S_FALSE);
    EXPECT_EQ(out.lVal, 42);
    EXPECT_EQ(block.accNavigate(NAVDIR_FIRSTCHILD, self, &out), S_FALSE);
    EXPECT_EQ(out.lVal, 42);
    const Location at = LocationOf(block);
    // The point is taken from the block's own screen location, one pixel in from its left and top
    // edges. The missing answer is thus how the block treats a hit, not the result of a point
    // outside it.
    EXPECT_EQ(block.accHitTest(at.left + 1, at.top + 1, &out), S_FALSE);
    EXPECT_EQ(out.lVal, 42);
    EXPECT_EQ(out.vt, VT_I4);

    LONG count = 0;
    ASSERT_EQ(block.get_accChildCount(&count), S_OK);
    ASSERT_EQ(count, 3) << "the tab strip and two series grids";
    // Child numbers start at 1 because 0 is CHILDID_SELF, so the last valid number equals the
    // count.
    for (LONG child = 1; child <= count; ++child)
        EXPECT_EQ(block.accDoDefaultAction(VariantOfLong(child)), S_FALSE) << "child " << child;
}

TEST_F(BlockAccess, AnythingButANumberOfTheBlockOrItsChildrenIsRefused)
{
    CThmbStudyInfo& block = *LaidOutBlocks({"1"}, 2, 2).at(0);
    LONG count = 0;
    ASSERT_EQ(block.get_accChildCount(&count), S_OK);
    // VariantInit sets the type to VT_EMPTY, which carries no number. Such a child must be refused
    // and not be read as 0, for that would address the block itself.
    VARIANT empty;
    VariantInit(&empty);
    // The first number past the children: with a count of 3 the valid ones are 1 to 3, and 4 is
    // refused.
    const VARIANT beyond = VariantOfLong(count + 1);
    const VARIANT negative = VariantOfLong(-1);
    const VARIANT self = VariantOfLong(CHILDID_SELF);
    const VARIANT first = VariantOfLong(1);

    // Results are gathered first and compared in one loop at the end, so a failing call is
    // reported by its description and does not hide the others. The description is a std::string
    // because it is put together at run time.
    struct Refusal {
        std::string what;
        HRESULT result;
    };
    std::vector<Refusal> refusals;
    BSTR text = nullptr;
    VARIANT out;
    VariantInit(&out);
    LONG n = 0;
    for (const auto& [name, child] :
         {std::pair{"empty", empty}, std::pair{"beyond", beyond}, std::pair{"negative", negative}}) {
        const std::string of = std::string(" of an ") + name + " child";
        refusals.push_back({"name" + of, block.get_accName(child, &text)});
        refusals.push_back({"value" + of, block.get_accValue(child, &text)});
        refusals.push_back({"description" + of, block.get_accDescription(child, &text)});
        refusals.push_back({"role" + of, block.get_accRole(child, &out)});
        refusals.push_back({"state" + of, block.get_accState(child, &out)});
        refusals.push_back({"help" + of, block.get_accHelp(child, &text)});
        refusals.push_back({"help topic" + of, block.get_accHelpTopic(&text, child, &n)});
        refusals.push_back({"shortcut" + of, block.get_accKeyboardShortcut(child, &text)});
        refusals.push_back({"default action" + of, block.get_accDefaultAction(child, &text)});
        // The flag is one that the block obeys for itself, as the selection test shows, so only
        // the child can be the cause of the refusal.
        refusals.push_back({"select" + of, block.accSelect(SELFLAG_TAKESELECTION, child)});
        // One variable may stand for all four out values, since only the returned code matters
        // here.
        refusals.push_back({"location" + of, block.accLocation(&n, &n, &n, &n, child)});
        refusals.push_back({"action" + of, block.accDoDefaultAction(child)});
        IDispatch* object = nullptr;
        refusals.push_back({"child object" + of, block.get_accChild(child, &object)});
    }
    // Both children are valid, so the null pointer is the only thing left to refuse. The location
    // is tried without its first and without its last pointer while the other three are good.
    for (const VARIANT& child : {self, first}) {
        const std::string of = child.lVal == 0 ? " of the block" : " of a child";
        refusals.push_back({"name without its pointer" + of, block.get_accName(child, nullptr)});
        refusals.push_back({"description without its pointer" + of, block.get_accDescription(child, nullptr)});
        refusals.push_back({"role without its pointer" + of, block.get_accRole(child, nullptr)});
        refusals.push_back({"state without its pointer" + of, block.get_accState(child, nullptr)});
        refusals.push_back({"help without its pointer" + of, block.get_accHelp(child, nullptr)});
        refusals.push_back({"help topic without its file" + of, block.get_accHelpTopic(nullptr, child, &n)});
        refusals.push_back({"help topic without its topic" + of, block.get_accHelpTopic(&text, child, nullptr)});
        refusals.push_back({"shortcut without its pointer" + of, block.get_accKeyboardShortcut(child, nullptr)});
        refusals.push_back({"default action without its pointer" + of, block.get_accDefaultAction(child, nullptr)});
        refusals.push_back({"location without its left" + of, block.accLocation(nullptr, &n, &n, &n, child)});
        refusals.push_back({"location without its height" + of, block.accLocation(&n, &n, &n, nullptr, child)});
    }
    // CHILDID_SELF is accepted by the other queries but not by get_accChild: the block is not a
    // child of itself. The lambda gives the call a local out pointer inside the braces.
    refusals.push_back({"the block's own child object", [&] {
                            IDispatch* object = nullptr;
                            return block.get_accChild(self, &object);
                        }()});
    // The list holds 13 calls for each of 3 bad children, 11 for each of 2 good children with a
    // null pointer, and the one above: 39 + 22 + 1 = 62.
    for (const Refusal& r : refusals)
        EXPECT_EQ(r.result, E_INVALIDARG) << r.what;
    // This also covers the help topic asked of a valid child without a topic pointer: both
    // pointers have to be checked before the file is written, or text would no longer show that
    // nothing happened.
    EXPECT_EQ(text, nullptr) << "nothing was written";
}

TEST_F(BlockAccess, TheFirstChildIsTheTabStripInTabbedModeAndTheFirstGridWhenSeparated)
{
    CThmbStudyInfo& block = *LaidOutBlocks({"1"}, 2, 2).at(0);
    ASSERT_EQ(block.GetSeriesDisplayMode(), CThmbStudyInfo::kTabbedMode);
    // The strip's part answers through the system's object of the strip's own window, which
    // painting places.
    Paint();
    const Location strip = LocationOf(block, 1);
    CRect stripWindow;
    block.m_tabs.GetWindowRect(&stripWindow);
    // A strip that was never placed would have an empty rectangle, and the comparisons below could
    // then agree on zeros.
    ASSERT_FALSE(stripWindow.IsRectEmpty());
    EXPECT_EQ(strip.left, stripWindow.left) << "the tab strip answers for child 1";
    EXPECT_EQ(strip.top, stripWindow.top);
    EXPECT_EQ(strip.width, stripWindow.Width());
    EXPECT_EQ(strip.height, stripWindow.Height());

    block.SetDisplayMode(CThmbStudyInfo::kSeparatedMode);
    // The order matters: the new mode changes which windows are shown, the layout computes their
    // places, and the painting after it moves the grid windows there. Read earlier, GetWindowRect
    // would still give the old places.
    palette->RecalcLayout();
    Paint();
    ASSERT_EQ(block.GetSeriesDisplayMode(), CThmbStudyInfo::kSeparatedMode);
    LONG count = 0;
    ASSERT_EQ(block.get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 2) << "the two grids, no strip";
    const CThmbStudyInfo::GridList grids = block.BaseGrids();
    ASSERT_EQ(grids.size(), 2u);
    const Location grid = LocationOf(block, 1);
    CRect gridWindow;
    grids.front()->GetWindowRect(&gridWindow);
    ASSERT_FALSE(gridWindow.IsRectEmpty());
    CRect secondWindow;
    grids.back()->GetWindowRect(&secondWindow);
    // If both grids had the same rectangle, the four comparisons below could not tell which of
    // them answered for child 1.
    ASSERT_NE(gridWindow, secondWindow) << "the two grids lie apart";
    EXPECT_EQ(grid.left, gridWindow.left) << "the first grid answers for child 1";
    EXPECT_EQ(grid.top, gridWindow.top);
    EXPECT_EQ(grid.width, gridWindow.Width());
    EXPECT_EQ(grid.height, gridWindow.Height());
}

TEST_F(BlockAccess, SelectingTheBlockShowsItsStudyScrolledInAndLeavesTheOthers)
{
    // Blocks longer than the view, so that the fourth starts beyond it.
    const std::vector<CThmbStudyInfo*> blocks = LaidOutBlocks({"1", "2", "3", "4"}, 1, 30);
    // The fourth block is collapsed so that selecting it has something to expand. The first is
    // collapsed so that a selection that expanded every block would be noticed.
    blocks[0]->SetExpanded(false);
    blocks[3]->SetExpanded(false);
    palette->RecalcLayout();
    palette->ScrollTo(0);
    const std::vector<bool> before = Expanded();
    // With the scroll at 0 the start is also the distance to scroll, so selecting the block cannot
    // succeed without moving the palette.
    ASSERT_GT(Start(*blocks[3]), palette->GetContentRect().Height()) << "the block starts below the view";

    const VARIANT self = VariantOfLong(CHILDID_SELF);
    // Flags without SELFLAG_TAKESELECTION are accepted with S_OK but change neither the expansion
    // nor the scroll position.
    for (const LONG flags : {SELFLAG_TAKEFOCUS, SELFLAG_ADDSELECTION, LONG{0}}) {
        EXPECT_EQ(blocks[3]->accSelect(flags, self), S_OK) << flags;
        EXPECT_EQ(Expanded(), before) << flags;
        EXPECT_EQ(palette->m_scrollPos, 0) << flags;
    }

    EXPECT_EQ(blocks[3]->accSelect(SELFLAG_TAKESELECTION, self), S_OK);
    EXPECT_EQ(Expanded(), (std::vector<bool>{false, true, true, true})) << "expanded, the others as they were";
    EXPECT_GT(palette->m_scrollPos, 0);
    EXPECT_EQ(Start(*blocks[3]), 0) << "scrolled to the view's start";
    // The test handles no window messages between the call and this check, so an invalidation
    // merely left for a later WM_PAINT would still be pending here.
    EXPECT_FALSE(AwaitsPaint()) << "the palette is redrawn at once";

    // A block without a study shows nothing, and the palette is still redrawn.
    CThmbStudyInfo* empty = AddBlock(nullptr, 0, 50);
    const int position = palette->m_scrollPos;
    // Makes a paint pending on purpose. The selection before left none, so without this step the
    // last check would pass even if accSelect did no redrawing.
    palette->Invalidate(TRUE);
    ASSERT_TRUE(AwaitsPaint());
    EXPECT_EQ(empty->accSelect(SELFLAG_TAKESELECTION, self), S_OK);
    EXPECT_EQ(palette->m_scrollPos, position);
    EXPECT_EQ(Expanded(), (std::vector<bool>{false, true, true, true, true}));
    EXPECT_FALSE(AwaitsPaint());
}

TEST_F(BlockAccess, TheLocationFollowsTheScrollAlongTheAxis)
{
    for (const bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        palette->SetVertical(vertical);
        const std::vector<CThmbStudyInfo*> blocks =
            LaidOutBlocks({vertical ? "1" : "11", vertical ? "2" : "12", vertical ? "3" : "13"}, 1, 30);
        palette->ScrollTo(0);
        // The second block is used because the first one's length lies before it along the axis,
        // so an origin left out of the answer shows in the comparison.
        CThmbStudyInfo& block = *blocks[1];
        const Location unscrolled = LocationOf(block);
        POINT corner{0, 0};
        palette->ClientToScreen(&corner);
        // The block's rectangle is relative to its origin and the origin to the palette's client
        // area, so the screen position is the sum of three parts. With a corner at 40, an origin
        // at 200 and a left of 0 the answer is 240.
        EXPECT_EQ(unscrolled.left, corner.x + block.m_origin.x + block.m_rcBlock.left);
        EXPECT_EQ(unscrolled.top, corner.y + block.m_origin.y + block.m_rcBlock.top);
        EXPECT_EQ(unscrolled.width, block.m_rcBlock.right - block.m_rcBlock.left);
        EXPECT_EQ(unscrolled.height, block.m_rcBlock.bottom - block.m_rcBlock.top);

        palette->ScrollTo(100);
        // The exact position is asserted because the differences below count on 100; a scroll
        // stopped short by the content's end would make them wrong. A top of 430 becomes 330 in
        // the vertical palette, while left and size stay.
        ASSERT_EQ(palette->m_scrollPos, 100);
        const Location scrolled = LocationOf(block);
        EXPECT_EQ(scrolled.left, unscrolled.left - (vertical ? 0 : 100));
        EXPECT_EQ(scrolled.top, unscrolled.top - (vertical ? 100 : 0));
        EXPECT_EQ(scrolled.width, unscrolled.width);
        EXPECT_EQ(scrolled.height, unscrolled.height);
        // Each round must start with an empty palette. The blocks are destroyed in the loop and
        // the list is emptied only after it, so that the iteration is not disturbed; the pointers
        // in blocks must not be used after this.
        for (CThmbStudyInfo* made : palette->m_blocks)
            made->DestroyBlock();
        palette->m_blocks.clear();
    }
}

TEST_F(BlockAccess, ARightToLeftPaletteMirrorsTheLocationAndTheDescribedRectangles)
{
    const workspacetest::ProfileSettingScope seriesInfo(L"ThumbnailsShowSeriesInfo", true);
    CThmbStudyInfo& block = *LaidOutBlocks({"1"}, 2, 1).at(0);
    block.SetDisplayMode(CThmbStudyInfo::kSeparatedMode);
    palette->RecalcLayout();
    Paint();
    const CThmbStudyInfo::GridList grids = block.BaseGrids();
    ASSERT_EQ(grids.size(), 2u);
    CThumbGrid& grid = *grids.front();
    // Taken before the style changes, as the measure for what mirroring must leave alone: top,
    // width and height.
    const Location leftToRight = LocationOf(block);
    palette->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    CRect client;
    palette->GetClientRect(&client);
    POINT corner{0, 0};
    palette->ClientToScreen(&corner);

    // The block's x is counted from the client area's right edge.
    const Location mirrored = LocationOf(block);
    // The mirrored left edge comes from the block's right edge. In a client area 300 wide, a block
    // from 10 to 110 lies from 190 to 290 after corner.x, so its width stays 100.
    EXPECT_EQ(mirrored.left, corner.x + client.Width() - (block.m_origin.x + block.m_rcBlock.right));
    EXPECT_EQ(mirrored.top, leftToRight.top);
    EXPECT_EQ(mirrored.width, leftToRight.width);
    EXPECT_EQ(mirrored.height, leftToRight.height);

    const Json::Value rect = Described(block)["studyHeader"]["rect"];
    const RECT header = block.GetHeaderRectInPalette(false, true);
    // Left and right change roles here: the described left is computed from header.right and the
    // described right from header.left, which keeps left smaller than right.
    EXPECT_EQ(rect["left"].asInt(), corner.x + client.Width() - header.right);
    EXPECT_EQ(rect["right"].asInt(), corner.x + client.Width() - header.left);
    EXPECT_EQ(rect["top"].asInt(), corner.y + header.top);

    // The grid's strip and its cell are mirrored with the block, and so lie inside it.
    const CRect blockOnScreen(mirrored.left, mirrored.top, mirrored.left + mirrored.width,
                              mirrored.top + mirrored.height);
    const Json::Value gridRect = DescribedGrid(grid)["seriesInfo"]["rect"];
    const RECT strip = block.GetGridHeaderRectInPalette(grids.front(), false);
    EXPECT_EQ(gridRect["left"].asInt(), corner.x + client.Width() - strip.right);
    EXPECT_EQ(gridRect["right"].asInt(), corner.x + client.Width() - strip.left);
    const CRect stripOnScreen(gridRect["left"].asInt(), gridRect["top"].asInt(), gridRect["right"].asInt(),
                              gridRect["bottom"].asInt());
    ASSERT_FALSE(stripOnScreen.IsRectEmpty());
    // Only left and right were compared with the strip's own rectangle; that its top and bottom
    // fit is checked here, through the block.
    EXPECT_TRUE(Contains(blockOnScreen, stripOnScreen));
    Location cell;
    ASSERT_EQ(grid.accLocation(&cell.left, &cell.top, &cell.width, &cell.height, VariantOfLong(1)), S_OK);
    const CRect cellOnScreen(cell.left, cell.top, cell.left + cell.width, cell.top + cell.height);
    ASSERT_FALSE(cellOnScreen.IsRectEmpty());
    EXPECT_TRUE(Contains(blockOnScreen, cellOnScreen));
    // Takes the style off again, so that the scene is torn down with a left-to-right palette.
    palette->ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
}

}
}
