// The palette's paint pass: the block it records as the anchor of the view, the child windows of
// blocks outside the view hidden; and its accessible state, description and selection.
#include "tests/thumbnails/paletteblocks/PaletteBlocksScene.h"

#include "frames/main/CMainFrame.h"
#include "frames/neighbours/ToolsPanel.h"
#include "platform/access/Bstr.h"
#include "studies/ApplicationFrames.h"
#include "ui/dialogs/animate/Animation.h"
#include "ui/dialogs/animate/Bitmap.h"
#include "tests/AccessibleChild.h"
#include "tests/HeadlessScreen.h"
#include "tests/TestProgramPaths.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace paletteblockstest {
namespace {

using qvtest::Child;

class PalettePaint : public PaletteBlocksScene {
protected:
    // Paints the palette now, its blocks where the test put them.
    void PaintAsPlaced()
    {
        // A stale layout would be redone and would move the blocks away from the origins the test
        // chose.
        palette->m_layoutStale = false;
        palette->Invalidate(FALSE);
        // UpdateWindow sends WM_PAINT directly, but only if part of the window is invalid, hence
        // the Invalidate before it. The results can be read as soon as it returns.
        palette->UpdateWindow();
    }
    // What the headless screen shows of the palette's window, beside the test program.
    void SavePng(const char* name)
    {
        qvtest::DrainQueue();
        const auto screen = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
        // The cast gives null if the display host is not the headless one. The ASSERT leaves only
        // this helper, so the calling test is marked as failed but runs on.
        ASSERT_NE(screen, nullptr);
        std::string error;
        EXPECT_TRUE(screen->SaveWindowScreenshot(parent.m_hWnd, qvtest::BesideThisProgram(name), error)) << error;
    }
};

TEST_F(PalettePaint, TheAnchorIsTheBlockAtTheStartOfTheView)
{
    // Position and length along the palette's direction. Spans may overlap, so that two blocks can
    // compete for the anchor.
    struct Span {
        int origin;
        int extent;
    };
    struct Case {
        const char* what;
        bool vertical;
        std::vector<Span> blocks;
        int scroll;
        int anchor; // Index of the anchor block; -1 for none.
        // How far the view's start lies inside the anchor block, scroll less origin: a scroll of
        // 200 and a block starting at 100 give 100.
        std::int32_t offset;
    };
    // The offset expected without an anchor; 0 would look like an anchor exactly at the view's
    // start.
    constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::max();
    // The view is 400 pixels along the vertical palette (300 along the horizontal one).
    const Case cases[] = {
        {"scrolled into the middle of a tall block", true, {{0, 1000}, {1000, 300}}, 300, 0, 300},
        {"a block starting at the view's start", true, {{0, 1000}, {1000, 300}}, 1000, 1, 0},
        {"a block reaching back over the start stays the anchor", true, {{0, 1000}, {1000, 800}}, 900, 0, 900},
        {"the block half scrolled out, not the next one", true, {{0, 300}, {300, 800}}, 200, 0, 200},
        {"a block covering the whole view wins over an earlier anchor", true, {{0, 500}, {100, 1000}}, 200, 1, 100},
        {"the first of two blocks inside the view", true, {{0, 100}, {100, 100}}, 0, 0, 0},
        {"a block from before the start wins over an earlier anchor past the middle",
         true,
         {{300, 50}, {0, 350}},
         10,
         1,
         10},
        {"no block in view", true, {{0, 100}}, 500, -1, kNone},
        {"horizontal: the middle of a wide block", false, {{0, 1000}, {1000, 300}}, 250, 0, 250},
    };
    // Two cases traced: at scroll 200 the view is 200 to 600; the first span ends at 500, while
    // the second, 100 to 1100, fills the view and wins with 200 - 100 = 100. At scroll 10 the view
    // is 10 to 410; the span at 300 starts past the middle, 210, so the one reaching back to 0
    // wins with 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        palette->SetVertical(c.vertical);
        std::vector<CThmbStudyInfo*> blocks;
        for (std::size_t i = 0; i < c.blocks.size(); ++i)
            blocks.push_back(AddBlock(Study("a" + std::to_string(i)), c.blocks[i].origin, c.blocks[i].extent));
        // A block's end does not count as in view: at scroll 1000 the block from 0 to 1000 is out,
        // and the next one, which starts there, becomes the anchor.
        palette->m_scrollPos = c.scroll;

        PaintAsPlaced();

        if (c.anchor < 0)
            EXPECT_EQ(palette->m_anchorStudy, nullptr);
        else
            EXPECT_EQ(palette->m_anchorStudy, blocks[static_cast<std::size_t>(c.anchor)]->m_study);
        EXPECT_EQ(palette->m_anchorOffset, c.offset);
        // The cases share one palette; called without a UID this removes every block, so the next
        // case paints only its own.
        EXPECT_TRUE(palette->RemoveStudy());
    }
}

TEST_F(PalettePaint, BlocksOutsideTheViewHideTheirGridsAndTabStrip)
{
    std::vector<StudyPtr> studies{LoadedStudy("1"), LoadedStudy("2")};
    for (const StudyPtr& each : studies) {
        AddSeries(each, 1, 2);
        AddSeries(each, 2, 2);
    }
    palette->SyncBlocks(Listed(studies), false);
    // The layout gives the blocks their origins; the second block's origin is used as the scroll
    // position further down.
    palette->RecalcLayout();
    ASSERT_EQ(palette->m_blocks.size(), 2u);
    CThmbStudyInfo* first = palette->m_blocks[0];
    CThmbStudyInfo* second = palette->m_blocks[1];
    // Counts the tab strip and the grids that are visible, checking first that each has a window.
    // IsWindowVisible also needs visible parents, so a count above 0 shows that the palette itself
    // is visible too.
    const auto shownWindows = [](CThmbStudyInfo* block) {
        int shown = block->m_tabs.m_hWnd != nullptr && block->m_tabs.IsWindowVisible() ? 1 : 0;
        for (const CThmbStudyInfo::GridPtr& grid : block->m_grids)
            shown += grid->m_hWnd != nullptr && grid->IsWindowVisible() ? 1 : 0;
        return shown;
    };

    palette->m_scrollPos = 0;
    PaintAsPlaced();
    EXPECT_GT(shownWindows(first), 0) << "the first block in view shows its windows";
    SavePng("palette_two_blocks.png");

    // The second block at the view's start: the first lies wholly before it.
    ASSERT_GT(second->m_origin.y, 0);
    // Scrolling by exactly the second block's origin is the edge case: no pixel of the first block
    // is left in the view, and the anchor offset is 0.
    palette->m_scrollPos = second->m_origin.y;
    PaintAsPlaced();
    EXPECT_EQ(shownWindows(first), 0);
    EXPECT_GT(shownWindows(second), 0);
    EXPECT_EQ(palette->m_anchorStudy, second->m_study);
    EXPECT_EQ(palette->m_anchorOffset, 0);
    SavePng("palette_second_block_at_start.png");
}

// The waiting animation runs after a paint only while a header shows its picture or loading work
// is pending; without either the paint lets it go.
TEST_F(PalettePaint, WithoutPendingWorkThePaintStopsTheWaitingAnimation)
{
    palette->m_frameAnimation = utility::intrusive_ptr<Animate::Animation>(new Animate::Animation());
    palette->m_frameAnimation->AddClient(palette->m_waiting);
    AddBlock(Study("1"), 0, 100);
    // Without this check the last one could hold although the paint did nothing, because the
    // picture had not been animated to begin with.
    ASSERT_TRUE(palette->m_waiting->IsAnimated());
    PaintAsPlaced();
    EXPECT_FALSE(palette->m_waiting->IsAnimated());
}

// --- Accessibility ------------------------------------------------------------------------------

TEST_F(PalettePaint, AHiddenPaletteIsInvisibleForEveryChild)
{
    AddBlock(Study("1"), 0, 100);
    AddBlock(Study("2"), 100, 100);
    for (const bool visible : {true, false}) {
        SCOPED_TRACE(visible ? "shown" : "hidden");
        palette->ShowWindow(visible ? SW_SHOW : SW_HIDE);
        // Child 0 is the palette itself. With two blocks 3 is still a valid id, while accSelect in
        // the focus test below refuses 3 in a palette without blocks.
        for (LONG child = 0; child <= 3; ++child) {
            VARIANT state{};
            ASSERT_EQ(palette->get_accState(Child(child), &state), S_OK);
            ASSERT_EQ(state.vt, VT_I4);
            // Only the invisible bit is compared, as other state bits may be set. The type is
            // checked first because lVal holds the state only for VT_I4.
            EXPECT_EQ((state.lVal & STATE_SYSTEM_INVISIBLE) != 0, !visible) << child;
        }
    }
    EXPECT_EQ(palette->get_accState(Child(0), nullptr), E_INVALIDARG);
}

TEST_F(PalettePaint, TheDescriptionIsTheStateAndTheScrollBarsHaveTheirName)
{
    BSTR description = nullptr;
    ASSERT_EQ(palette->get_accDescription(Child(0), &description), S_OK);
    // A null BSTR stands for an empty string, but a std::wstring must not be built from a null
    // pointer. The caller owns the BSTR, so its text is copied before it is freed.
    const std::wstring text = description != nullptr ? description : L"";
    ::SysFreeString(description);
    EXPECT_NE(text.find(L"\"vertical\":true"), std::wstring::npos) << std::string(text.begin(), text.end());
    EXPECT_NE(text.find(L"\"studySortMode\""), std::wstring::npos);
    EXPECT_EQ(palette->get_accDescription(Child(0), nullptr), E_INVALIDARG);
    EXPECT_EQ(palette->get_accDescription(Child(5), &description), E_INVALIDARG) << "no child 5 without blocks";

    for (CThumbnailPaletteWnd::CThumbnailsScrollBar* bar : {&palette->m_vScrollBar, &palette->m_hScrollBar}) {
        BSTR name = nullptr;
        ASSERT_EQ(bar->get_accName(Child(0), &name), S_OK);
        EXPECT_STREQ(name, L"ThumbnailsScrollBar");
        ::SysFreeString(name);
    }
}

// The tools panel as the palette asks it: every call written down.
class PageRecordingToolsPanel final : public ToolsPanelStandIn {
public:
    // Hands out the address of an int as the panel. The pointer serves only as a non-null identity
    // and must not be dereferenced; the other two methods leave their panel argument unused.
    CToolsGenericDlg* GetToolsPanelOf(CGenericFrameWnd&) override
    {
        calls.emplace_back("panel");
        return reinterpret_cast<CToolsGenericDlg*>(&m_panel);
    }
    void ShowPage(CToolsGenericDlg&, int page, bool select) override
    {
        // A page shown without being selected is written as "show 11", so the expected "show 11
        // selected" checks the select argument too.
        calls.push_back("show " + std::to_string(page) + (select ? " selected" : ""));
    }
    void SelectThumbnailsPage(CToolsGenericDlg&) override { calls.emplace_back("select thumbnails"); }

    std::vector<std::string> calls;

private:
    int m_panel = 0; // Stands for the panel; never read.
};

// Knows the main frame and nothing else: there is no thread frame, and showing the explorer does
// nothing. It keeps a reference, so the frame must outlive the registration.
class TheMainFrameOnly final : public ApplicationFrames {
public:
    explicit TheMainFrameOnly(IMainFrame& frame) : m_frame(frame) {}
    IFrameWindow* GetThreadFrameWnd() override { return nullptr; }
    IMainFrame* GetMainFrame() override { return &m_frame; }
    void ShowStudiesExplorer(IFrameWindow*, std::int32_t, std::int32_t) override {}

private:
    IMainFrame& m_frame;
};

TEST_F(PalettePaint, TakingTheFocusShowsTheThumbnailsPageOnlyForTheMainPaletteOutsideABar)
{
    CMainFrame mainFrame;
    ApplicationFrames::Register(std::make_shared<TheMainFrameOnly>(mainFrame));
    PageRecordingToolsPanel tools;
    const auto installed = OverrideToolsPanelServices(tools);
    // A second palette in the same parent window, built with false. Taking the focus succeeds
    // there as well but asks nothing of the tools panel.
    CThumbnailPaletteWnd other(false);
    ASSERT_TRUE(other.Create(&parent));

    // The order is checked as well: the panel is fetched first, then its page is shown and
    // selected, and the thumbnails page is selected last.
    const std::vector<std::string> asked{"panel", "show 11 selected", "select thumbnails"};
    const struct {
        const char* what;
        CThumbnailPaletteWnd* palette;
        LONG flags;
        std::vector<std::string> calls;
    } cases[] = {
        {"the main palette taking the focus", palette.get(), SELFLAG_TAKEFOCUS, asked},
        {"the main palette taking the focus and the selection", palette.get(),
         SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, asked},
        {"the main palette taking the selection only", palette.get(), SELFLAG_TAKESELECTION, {}},
        {"another palette", &other, SELFLAG_TAKEFOCUS, {}},
    };
    // The selection flags are bits: focus 1 and selection 2 make 3, which still asks for the page,
    // while 2 alone does not. Comparing the whole value with the focus flag would fail the second
    // case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder is shared by the cases, so calls left from the case before would spoil the
        // comparison.
        tools.calls.clear();
        EXPECT_EQ(c.palette->accSelect(c.flags, Child(0)), S_OK);
        EXPECT_EQ(tools.calls, c.calls);
    }
    EXPECT_EQ(palette->accSelect(SELFLAG_TAKEFOCUS, Child(3)), E_INVALIDARG) << "no child 3 without blocks";
    // Both are undone before the scope ends: the window goes while its C++ object still exists,
    // and the registration while the main frame it refers to is still there.
    other.DestroyWindow();
    ApplicationFrames::Register(nullptr);
}

}
}
