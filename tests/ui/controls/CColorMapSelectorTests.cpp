// The colour-map selector: the edge cases of its lists, choices and keys as its face and popup
// show them, how the list operations move the selection, the popup driven by keys, the bar's
// font, a button too small for a bar, and what accessibility clients see and may do.
#include "ui/controls/CColorMapSelector.h"

#include "imagedata/ColorMaps.h"
#include "platform/access/Accessible.h"
#include "platform/access/AccessibleFunctions.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/PaintFunctions.h"
#include "tests/MenuScript.h"
#include "tests/WindowScreenshot.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/ui/controls/ColorMapButtonFixture.h"
#include "ui/menus/ColorMapMenuItemText.h"
#include "ui/menus/MenuPayloadTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace colormapselectortests {

using colormaptest::Commands;
using colormaptest::EntryColour;
using colormaptest::kOther;
// Drives a live selector through its setters, keys, popup and accessibility interface, and reads
// back its pixels, its entries, its selected index and the commands its parent received. Most
// tests are tables run on one selector: reset it, set the list and the starting selection, clear
// the recorded commands, act, then compare. An empty map in a list is a separator, which takes up
// an index like any other entry. The accessible child number of an entry is its index plus one,
// and 0 is the button itself. Starting selections made through accSelect are reported too, so the
// commands must be cleared after them.
constexpr WORD kSelector = colormaptest::kButton;

ColorMaps::ColorMap Map(std::int32_t identifier)
{
    return ColorMaps::GetColorMap(identifier);
}

constexpr std::int32_t kGrey = 0;
constexpr std::int32_t kHotIron = 2;
constexpr std::int32_t kPet = 14;
constexpr std::int32_t kFusion1A = 66;
// The inverted form of the map above; pair mode turns 67 into 66, while outside it the two count
// as different maps.
constexpr std::int32_t kFusion1AInverted = 67;

// A map of black entries whose name is `name`, as an image's own table might bring one.
ColorMaps::ColorMap NamedMap(const std::string& name)
{
    // The same form is passed for the normal and the inverted side, so the name does not depend on
    // which of them is shown.
    const ColorMaps::ColorMapForm form{{}, name, nullptr, -1};
    return ColorMaps::ColorMap{new ColorMaps::detail::InvertibleColorMap(form, form), false};
}

// The text an item of the popup shows: what comes before the marker, where the plain item still
// carries it.
std::wstring ShownText(const CMFCToolBarButton& button)
{
    const std::wstring& text = button.m_strText;
    // Where the marker is missing, find gives npos and substr returns the whole text.
    return text.substr(0, text.find(menus::kColorMapMenuMarker));
}

// What one popup showed: its items' texts (a separator as "-") and commands, and where it stood.
struct PopupSeen {
    // Stays false if no popup was up, which tells "nothing opened" from "opened without items".
    bool opened = false;
    std::vector<std::wstring> texts;
    // Runs parallel to texts, with 0 in the place of a separator.
    std::vector<UINT> commands;
    CRect window;
};

// Has to run while the popup is up, since it reads the live menu; it copies everything out, so the
// result can be checked after the popup has closed.
PopupSeen SeePopup()
{
    PopupSeen seen;
    CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
    if (popup == nullptr)
        return seen;
    seen.opened = true;
    popup->GetWindowRect(&seen.window);
    CMFCPopupMenuBar* bar = popup->GetMenuBar();
    for (int i = 0; i < bar->GetCount(); ++i) {
        const CMFCToolBarButton* button = bar->GetButton(i);
        seen.texts.push_back(button->IsSeparator() ? L"-" : ShownText(*button));
        seen.commands.push_back(button->IsSeparator() ? 0 : button->m_nID);
    }
    return seen;
}

// Wraps a child number as the accessibility calls take it: 0 for the button, 1 for entry 0, 4 for
// entry 3.
VARIANT Child(LONG id)
{
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

class ColorMapSelectorTest : public colormaptest::ColorMapButtonTest<CColorMapSelector> {
protected:
    void SetUp() override
    {
        ColorMapButtonTest::SetUp();
        // The base fixture has made the button by now; this is a second pointer to the same
        // object, not another owner.
        m_selector = m_button;
        // An inner width of 256 gives each entry of a map its own column, so the tests can read
        // entry k at inner.left + k. The rectangle is passed as a function because it has to be
        // measured again whenever the button's size changes.
        SizeBar([this] { return InnerBar(); }, 256, 24);
    }

    // The bar inside its black frame.
    CRect InnerBar() const
    {
        CRect inner = BarRect();
        inner.DeflateRect(1, 1);
        return inner;
    }
    // A fresh selector state: no list, no default entry, nothing selected.
    void Reset()
    {
        // The selection is cleared on its own because replacing the list leaves the index as it
        // was: selection 2 would outlive even an empty list. Pair mode goes off first, so that
        // whatever follows treats inverted maps as maps of their own.
        m_selector->pairMode = false;
        m_selector->currentColorMap = {};
        m_selector->SetColorMaps({}, false);
        m_selector->SelectColorMap({}, false);
    }
    // Opens the popup with a press and records what it showed at its first wait for input; the
    // steps give it input (none: Escape closes it).
    PopupSeen OpenPopup(std::vector<qvtest::MenuStep> steps = {}, const char* picture = nullptr)
    {
        PopupSeen seen;
        // A popup without a step would wait for input with nobody to give it, so an empty script
        // becomes a single Escape.
        if (steps.empty())
            steps.emplace_back([](HWND) { qvtest::InjectKey(VK_ESCAPE); });
        // The first wait for input shows the popup as it opened; each step gives it input.
        const qvtest::MenuStep first = steps.front();
        // The first step is wrapped so that the popup is recorded before any input can change or
        // close it. The original step is copied beforehand because this assignment overwrites it.
        // Capturing seen by reference works since the script is a local of the same function and
        // ends before seen does.
        steps.front() = [&seen, first, picture](HWND popup) {
            seen = SeePopup();
            if (picture != nullptr && CMFCPopupMenu::GetActiveMenu() != nullptr)
                qvtest::SaveWhenAsked(CMFCPopupMenu::GetActiveMenu()->GetSafeHwnd(), picture);
            first(popup);
        };
        // The script has to be in place before the click, because the popup starts to wait for
        // input as soon as it opens.
        qvtest::MenuScript script(std::move(steps));
        SendMessageW(Hwnd(), BM_CLICK, 0, 0);
        Pump();
        // If the click opened no popup, no step ran and opened is still false; the empty-list case
        // relies on this.
        return seen;
    }

    CColorMapSelector* m_selector = nullptr;
};

// --- The edge cases ---------------------------------------------------------------------------------

TEST_F(ColorMapSelectorTest, TheEdgeCasesOfListsChoicesAndKeysShowAsTheyShould)
{
    const std::vector<ColorMaps::ColorMap> general = ColorMaps::GetColorMapList();
    // The work is split in two because the loop pumps messages and clears the commands between
    // arrange and check, so check counts just the reports it causes itself.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"an empty list shows no bar, opens no popup and has no children", [&] { m_selector->SetColorMaps({}, false); },
         [&] {
             Paint();
             const CRect bar = BarRect();
             // The corner would be black if the bar's frame were drawn.
             EXPECT_NE(Pixel(bar.left, bar.top), RGB(0, 0, 0));
             const CRect inner = InnerBar();
             // Two points near opposite ends of the same row would differ if a grey ramp were
             // there.
             EXPECT_EQ(Pixel(inner.left + 10, inner.CenterPoint().y), Pixel(inner.right - 10, inner.CenterPoint().y));
             EXPECT_FALSE(OpenPopup().opened);
             EXPECT_EQ(ChoicesReported(), 0);
             // Starts at -1 so that a call which leaves the count alone cannot pass for an empty
             // list.
             LONG count = -1;
             EXPECT_EQ(m_selector->get_accChildCount(&count), S_OK);
             EXPECT_EQ(count, 0);
         }},
        {"grey shows the ramp without a name",
         [&] {
             m_selector->SetColorMaps(general, false);
             m_selector->SelectColorMap(Map(kGrey), false);
         },
         [&] {
             Paint();
             qvtest::SaveWhenAsked(Hwnd(), "selector-grey.png");
             EXPECT_EQ(m_selector->GetSelectedIndex(), 0);
             const CRect bar = BarRect();
             EXPECT_EQ(Pixel(bar.left, bar.top), RGB(0, 0, 0));
             EXPECT_EQ(Pixel(bar.right - 1, bar.bottom - 1), RGB(0, 0, 0));
             const CRect inner = InnerBar();
             // Mismatches are counted and checked once, so a wrong bar gives one failure and not
             // up to 256 x 24 of them. Since every pixel has to match the ramp, a name drawn
             // anywhere in the bar would fail here as well.
             int wrong = 0;
             for (int y = inner.top; y < inner.bottom; ++y)
                 for (int x = inner.left; x < inner.right; ++x) {
                     const int grey = x - inner.left;
                     wrong += Pixel(x, y) == RGB(grey, grey, grey) ? 0 : 1;
                 }
             EXPECT_EQ(wrong, 0);
         }},
        {"hot iron shows its name in white on a black shadow",
         [&] {
             m_selector->SetColorMaps(general, false);
             m_selector->SelectColorMap(Map(kHotIron), false);
         },
         [&] {
             Paint();
             qvtest::SaveWhenAsked(Hwnd(), "selector-hot-iron.png");
             EXPECT_EQ(m_selector->GetSelectedIndex(), 2);
             const CRect inner = InnerBar();
             // Greys 86 to 170 of hot iron are reds and oranges: white and black there are the
             // label's.
             int white = 0;
             // The limits of 220 and 40 leave room for smoothed glyph edges, which are neither
             // pure white nor pure black.
             int black = 0;
             for (int y = inner.top; y < inner.bottom; ++y)
                 for (int x = inner.left + 86; x <= inner.left + 170; ++x) {
                     const COLORREF pixel = Pixel(x, y);
                     white += GetRValue(pixel) > 220 && GetGValue(pixel) > 220 && GetBValue(pixel) > 220 ? 1 : 0;
                     black += GetRValue(pixel) < 40 && GetGValue(pixel) < 40 && GetBValue(pixel) < 40 ? 1 : 0;
                 }
             EXPECT_GT(white, 10);
             EXPECT_GT(black, 10);
             // Beside the label the bar is the map's own.
             EXPECT_EQ(Pixel(inner.left + 128, inner.top), RGB(255, 0, 0));
             // Column 250 lies well outside the columns 86 to 170 searched for the label, so it
             // has to be the map's entry 250 unchanged.
             EXPECT_EQ(Pixel(inner.left + 250, inner.top), EntryColour(Map(kHotIron), 250));
         }},
        {"a default grey with a map in force reads \"* Gray\" above a separator",
         [&] {
             m_selector->SetColorMaps({Map(kGrey), Map(kHotIron), {}, Map(kPet)}, true);
             // The map in force, together with the default flag set above, is what gives the
             // default entry its star and its name; the next case leaves it empty and gets an item
             // with no text.
             m_selector->currentColorMap = Map(kPet);
         },
         [&] {
             const PopupSeen seen = OpenPopup({}, "selector-popup.png");
             ASSERT_TRUE(seen.opened);
             EXPECT_EQ(seen.texts, (std::vector<std::wstring>{L"* Gray", L"-", L"Hot iron", L"-", L"PET"}));
             // An item's command is 38801 plus its index in the list. The separator below the
             // default entry is added by the popup and uses up no number, while the list's own
             // separator at index 2 does, so PET at index 3 is 38804 and 38803 is skipped.
             EXPECT_EQ(seen.commands, (std::vector<UINT>{38801, 0, 38802, 0, 38804}));
             // The popup was closed with Escape, which chooses nothing.
             EXPECT_EQ(ChoicesReported(), 0);
         }},
        {"a default grey without a map in force reads as any grey bar",
         [&] {
             m_selector->SetColorMaps({Map(kGrey), Map(kHotIron)}, true);
         },
         [&] {
             const PopupSeen seen = OpenPopup();
             // The default entry is still set off by a separator, though its grey item has no name
             // now.
             EXPECT_EQ(seen.texts, (std::vector<std::wstring>{L"", L"-", L"Hot iron"}));
         }},
        {"Down just above a trailing separator stays but still reports",
         [&] {
             // The empty map at index 2 is the last entry, so Down from index 1 finds a separator
             // and nothing behind it.
             m_selector->SetColorMaps({Map(kGrey), Map(kHotIron), {}}, false);
             m_selector->SelectColorMap(Map(kHotIron), false);
         },
         [&] {
             PressKey(VK_DOWN);
             EXPECT_EQ(m_selector->GetSelectedIndex(), 1);
             EXPECT_EQ(ChoicesReported(), 1);
         }},
        {"a default entry put before selection 3 makes it 4",
         [&] {
             m_selector->SetColorMaps(general, false);
             m_selector->SelectColorMap(general[3], false);
         },
         [&] {
             m_selector->SetDefaultColorMap(Map(kPet));
             // The new entry goes in at index 0 and pushes the others down by one; the index moves
             // along so that the same map stays selected, and since the user chose nothing, no
             // report is sent.
             EXPECT_EQ(m_selector->GetSelectedIndex(), 4);
             EXPECT_TRUE(m_selector->GetSelectedColorMap() == general[3]);
             EXPECT_TRUE(m_selector->GetDefaultColorMap() == Map(kPet));
             EXPECT_EQ(ChoicesReported(), 0);
         }},
        {"in pair mode fusion 1A inverted selects 1A with 1B reversed beside it",
         [&] {
             // Pair mode has to be on before the selection is made: outside it map 67 would not
             // match 66 and would be appended as a seventh entry.
             m_selector->pairMode = true;
             m_selector->SetColorMaps(ColorMaps::GetFusionColorMapList(), false);
             m_selector->SelectColorMap(Map(kFusion1AInverted), false);
         },
         [&] {
             EXPECT_EQ(m_selector->GetSelectedIndex(), 0);
             EXPECT_EQ(m_selector->GetSelectedColorMap().GetIdentifier(), kFusion1A);
             // Still six entries, so the inverted form was matched to its normal one and not
             // added.
             EXPECT_EQ(m_selector->GetColorMaps().size(), 6u);
             Paint();
             qvtest::SaveWhenAsked(Hwnd(), "selector-fusion-1a.png");
             const CRect inner = InnerBar();
             // 1A at k is (k, k / 2, 0), 1B at 255 - k is (0, (255 - k) / 2, 255 - k).
             const int y = inner.CenterPoint().y;
             // The two halves are added up by channel. Column 0 is (0, 0, 0) plus (0, 127, 255);
             // column 128 is (128, 64, 0) plus 1B at 127, (0, 63, 127), which gives (128, 127,
             // 127); column 255 is (255, 127, 0) plus black.
             EXPECT_EQ(Pixel(inner.left, y), RGB(0, 127, 255));
             EXPECT_EQ(Pixel(inner.left + 128, y), RGB(128, 127, 127));
             EXPECT_EQ(Pixel(inner.left + 255, y), RGB(255, 127, 0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        ::SetFocus(Hwnd());
        // Pumping before the clear lets anything the arrangement left in the queue arrive first,
        // so it is not counted against check.
        c.arrange();
        Pump();
        Commands().clear();
        c.check();
    }
}

// --- The list operations ------------------------------------------------------------------------------

TEST_F(ColorMapSelectorTest, ListOperationsKeepTheChosenMapSelectedAndRepaintOnlyOnAChange)
{
    const std::vector<ColorMaps::ColorMap> three{Map(kGrey), Map(kHotIron), Map(kPet)};
    struct Case {
        const char* name;
        std::vector<ColorMaps::ColorMap> list;
        bool defaultEntry;
        int selection; // before
        // The one operation under test; it runs between validating the window and looking at its
        // update region.
        std::function<void()> act;
        std::vector<std::int32_t> after; // identifiers of the entries afterwards, -1 for a separator
        bool defaultAfter;
        // May lie past the end of the list: after a list of three is replaced by one entry,
        // selection 2 remains.
        int selectionAfter;
        // Whether act left the window invalid. A call that changes nothing must not do so, and
        // neither must a new default entry while another entry or none is selected, because the
        // button's face stays the same then.
        bool repainted;
    };
    // SelectColorMap without the default flag looks for the map behind the default entry and
    // appends it if it is not there: in {0, 2, 0} with a default entry, grey selects index 2, not
    // 0. With the flag it replaces entry 0 of a default list, or puts a new entry before the
    // others if there is none, so {0, 2, 14} becomes {14, 0, 2, 14}, and it selects index 0 either
    // way. SetDefaultColorMap changes the list in the same way but keeps the chosen entry
    // selected.
    const Case cases[] = {
        {"the same list again",
         three,
         false,
         1,
         [&] { m_selector->SetColorMaps(three, false); },
         {0, 2, 14},
         false,
         1,
         false},
        {"the same list as a default list",
         three,
         false,
         1,
         [&] { m_selector->SetColorMaps(three, true); },
         {0, 2, 14},
         true,
         1,
         true},
        {"a shorter list keeps the index",
         three,
         false,
         2,
         [&] { m_selector->SetColorMaps({Map(kGrey)}, false); },
         {0},
         false,
         2,
         true},
        {"a map the list lacks is appended",
         three,
         false,
         0,
         [&] { m_selector->SelectColorMap(Map(6), false); },
         {0, 2, 14, 6},
         false,
         3,
         true},
        {"the default entry is passed over",
         {Map(kGrey), Map(kHotIron), Map(kGrey)},
         true,
         1,
         [&] { m_selector->SelectColorMap(Map(kGrey), false); },
         {0, 2, 0},
         true,
         2,
         true},
        {"the same selection again",
         three,
         false,
         1,
         [&] { m_selector->SelectColorMap(Map(kHotIron), false); },
         {0, 2, 14},
         false,
         1,
         false},
        {"the inverted form is another map",
         three,
         false,
         0,
         [&] { m_selector->SelectColorMap(Map(3), false); },
         {0, 2, 14, 3},
         false,
         3,
         true},
        {"an empty map selects nothing",
         three,
         false,
         1,
         [&] { m_selector->SelectColorMap({}, false); },
         {0, 2, 14},
         false,
         -1,
         true},
        {"as default into a default entry",
         three,
         true,
         2,
         [&] { m_selector->SelectColorMap(Map(kPet), true); },
         {14, 2, 14},
         true,
         0,
         true},
        {"as default without one",
         three,
         false,
         2,
         [&] { m_selector->SelectColorMap(Map(kPet), true); },
         {14, 0, 2, 14},
         true,
         0,
         true},
        {"a new default while another entry is selected",
         three,
         true,
         1,
         [&] { m_selector->SetDefaultColorMap(Map(kPet)); },
         {14, 2, 14},
         true,
         1,
         false},
        {"a new default while it is selected",
         three,
         true,
         0,
         [&] { m_selector->SetDefaultColorMap(Map(kPet)); },
         {14, 2, 14},
         true,
         0,
         true},
        {"the same default",
         three,
         true,
         0,
         [&] { m_selector->SetDefaultColorMap(Map(kGrey)); },
         {0, 2, 14},
         true,
         0,
         false},
        // Entry 0 moves down with the others: its map stays the selected one.
        {"a default put before selection 0",
         three,
         false,
         0,
         [&] { m_selector->SetDefaultColorMap(Map(kPet)); },
         {14, 0, 2, 14},
         true,
         1,
         true},
        {"a default put before no selection",
         three,
         false,
         -1,
         [&] { m_selector->SetDefaultColorMap(Map(kPet)); },
         {14, 0, 2, 14},
         true,
         -1,
         false},
        {"separators stay in the list",
         {Map(kGrey), {}, Map(kPet)},
         false,
         2,
         [&] { m_selector->SelectColorMap(Map(kHotIron), false); },
         {0, -1, 14, 2},
         false,
         3,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        m_selector->SetColorMaps(c.list, c.defaultEntry);
        // Selections are made by index, as a user would make them, so that the cases can start on
        // entries that repeat a map.
        if (c.selection >= 0)
            m_selector->accSelect(SELFLAG_TAKESELECTION, Child(c.selection + 1));
        // Messages go first and the validation second, since a message handled later could make
        // the window invalid again and be mistaken for an effect of act.
        Pump();
        ::ValidateRect(Hwnd(), nullptr);
        c.act();
        std::vector<std::int32_t> identifiers;
        for (const ColorMaps::ColorMap& map : m_selector->GetColorMaps())
            identifiers.push_back(map ? map.GetIdentifier() : -1);
        EXPECT_EQ(identifiers, c.after);
        EXPECT_EQ(m_selector->HasDefaultEntry(), c.defaultAfter);
        EXPECT_EQ(m_selector->GetSelectedIndex(), c.selectionAfter);
        // With no rectangle to fill, GetUpdateRect just answers whether anything waits to be
        // painted; FALSE keeps it from erasing the background.
        EXPECT_EQ(::GetUpdateRect(Hwnd(), nullptr, FALSE) != FALSE, c.repainted);
    }
}

TEST_F(ColorMapSelectorTest, PairModeKeepsFusionMapsInTheirNormalFormAndAnswersTheDefault)
{
    m_selector->pairMode = true;
    m_selector->SetColorMaps(ColorMaps::GetFusionColorMapList(), false);
    // With no default entry the answer is an empty map, not the first entry of the list.
    EXPECT_FALSE(m_selector->GetDefaultColorMap());
    m_selector->SetDefaultColorMap(Map(kFusion1AInverted));
    // Map 67 went in and 66 comes out: the setter takes the normal form, just as selecting does.
    EXPECT_EQ(m_selector->GetDefaultColorMap().GetIdentifier(), kFusion1A);
    m_selector->SelectColorMap(Map(71), true);
    // Selecting 71 as default replaces the default entry just made, in its normal form 70, and the
    // list keeps its seven entries.
    EXPECT_EQ(m_selector->GetDefaultColorMap().GetIdentifier(), 70);
    EXPECT_EQ(m_selector->GetSelectedIndex(), 0);
    // Out of pair mode the inverted form is a map of its own.
    m_selector->pairMode = false;
    m_selector->SelectColorMap(Map(71), false);
    EXPECT_EQ(m_selector->GetSelectedColorMap().GetIdentifier(), 71);
    // The list holds the default entry and six fusion maps, indices 0 to 6. None of them is 71, so
    // it is appended at index 7.
    EXPECT_EQ(m_selector->GetSelectedIndex(), 7);
}

// --- Keys and window -------------------------------------------------------------------------------------

TEST_F(ColorMapSelectorTest, ArrowKeysStepOverSeparatorsAndReportEveryMove)
{
    const ColorMaps::ColorMap grey = Map(kGrey);
    const ColorMaps::ColorMap hot = Map(kHotIron);
    struct Case {
        const char* name;
        std::vector<ColorMaps::ColorMap> list;
        int selection;
        UINT key;
        int after;
        // Reports and moves are counted apart, because a key can send a report without changing
        // the index.
        int reports;
    };
    // Down with nothing selected takes entry 0, while Up does nothing. On the first or last entry
    // the key has no effect and sends no report. A separator in between is skipped, so Down goes
    // from 0 to 2. If the separator is the end of the list, the selection stays where it was, yet
    // one report is sent.
    const Case cases[] = {
        {"up on the first", {grey, hot}, 0, VK_UP, 0, 0},
        {"up with none", {grey, hot}, -1, VK_UP, -1, 0},
        {"down on the last", {grey, hot}, 1, VK_DOWN, 1, 0},
        {"down with none", {grey, hot}, -1, VK_DOWN, 0, 1},
        {"down", {grey, hot}, 0, VK_DOWN, 1, 1},
        {"up", {grey, hot}, 1, VK_UP, 0, 1},
        {"down over a separator", {grey, {}, hot}, 0, VK_DOWN, 2, 1},
        {"up over a separator", {grey, {}, hot}, 2, VK_UP, 0, 1},
        {"up onto a leading separator", {{}, grey}, 1, VK_UP, 1, 1},
        {"down onto a trailing separator", {grey, {}}, 0, VK_DOWN, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        m_selector->SetColorMaps(c.list, false);
        // For -1 nothing is done, as Reset has already cleared the selection.
        if (c.selection >= 0)
            m_selector->accSelect(SELFLAG_TAKESELECTION, Child(c.selection + 1));
        ::SetFocus(Hwnd());
        Pump();
        Commands().clear();
        PressKey(c.key);
        EXPECT_EQ(m_selector->GetSelectedIndex(), c.after);
        EXPECT_EQ(ChoicesReported(), c.reports);
        // Compares all commands with the choice reports, so a command of any other kind would fail
        // the case.
        EXPECT_EQ(Commands().size(), static_cast<std::size_t>(c.reports));
    }
}

TEST_F(ColorMapSelectorTest, TheWindowIsAPlainPushButtonThatWantsTheArrowKeys)
{
    // Made from a check box: the base takes it over as a push button.
    EXPECT_EQ(m_selector->GetStoredButtonType(), static_cast<UINT>(BS_PUSHBUTTON));
    const auto code = static_cast<UINT>(SendMessageW(Hwnd(), WM_GETDLGCODE, 0, 0));
    // This flag makes the dialog leave the arrow keys to the selector; without it they would move
    // the focus to another control.
    EXPECT_NE(code & DLGC_WANTARROWS, 0u);
    EXPECT_NE(code & DLGC_BUTTON, 0u);
    EXPECT_NE(code & DLGC_UNDEFPUSHBUTTON, 0u);
    EXPECT_EQ(code & DLGC_RADIOBUTTON, 0u);
}

// --- The popup ---------------------------------------------------------------------------------------------

TEST_F(ColorMapSelectorTest, ThePopupBelowTheButtonSelectsTheChosenEntryAndReportsItOnce)
{
    // The separator at index 2 makes PET index 3, which is child 4 below.
    const std::vector<ColorMaps::ColorMap> list{Map(kGrey), Map(kHotIron), {}, Map(kPet)};
    struct Case {
        const char* name;
        std::vector<qvtest::MenuStep> steps;
        int after;
        int reports;
    };
    // The key is captured by value because the step runs long after this call has returned.
    const auto key = [](UINT k) { return qvtest::MenuStep([k](HWND) { qvtest::InjectKey(k); }); };
    // The first Down marks the first item, so two of them reach hot iron at index 1 and three
    // reach PET at index 3, past the separator. Each case starts with index 3 selected, so the
    // second one shows that choosing the selected entry again is still reported. In the last case
    // Enter sends the command for index 1 to a list that has just entry 0 left, and it is ignored.
    const Case cases[] = {
        {"down, down, enter", {key(VK_DOWN), key(VK_DOWN), key(VK_RETURN)}, 1, 1},
        {"down over the separator", {key(VK_DOWN), key(VK_DOWN), key(VK_DOWN), key(VK_RETURN)}, 3, 1},
        {"escape", {key(VK_DOWN), key(VK_ESCAPE)}, 3, 0},
        // The owner replaced the list while the popup was open: the command names no entry now.
        {"a list gone short",
         {key(VK_DOWN), key(VK_DOWN), [this](HWND) { m_selector->SetColorMaps({Map(kGrey)}, false); }, key(VK_RETURN)},
         3,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        m_selector->SetColorMaps(list, false);
        m_selector->accSelect(SELFLAG_TAKESELECTION, Child(4));
        Pump();
        Commands().clear();
        const PopupSeen seen = OpenPopup(c.steps);
        ASSERT_TRUE(seen.opened);
        CRect window;
        m_selector->GetWindowRect(&window);
        EXPECT_EQ(seen.window.left, window.left);
        // A window rectangle's bottom is the first row below it, so equal values mean the popup
        // touches the button without a gap or an overlap.
        EXPECT_EQ(seen.window.top, window.bottom);
        EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
        EXPECT_EQ(m_selector->GetSelectedIndex(), c.after);
        EXPECT_EQ(ChoicesReported(), c.reports);
        EXPECT_EQ(Commands().size(), static_cast<std::size_t>(c.reports));
        // The items' entries went with the popup.
        EXPECT_EQ(menus::MenuPayloadTable::Count(), 0u);
    }
}

// --- Drawing ---------------------------------------------------------------------------------------------------

TEST_F(ColorMapSelectorTest, TheBarFontIsTheInterfaceFontAtThePointSizeOfTheBarHeight)
{
    LOGFONTW regular{};
    GetGlobalData().fontRegular.GetLogFont(&regular);
    struct Case {
        int height;
        LONG points; // height x 72 / 96, halves away from zero
    };
    // 16 x 0.75 is 12; 13 gives 9.75 and rounds to 10; 2 gives 1.5 and 18 gives 13.5, the two
    // halves, which go up to 2 and 14. Height 0 must still give a font.
    const Case cases[] = {{16, 12}, {13, 10}, {2, 2}, {18, 14}, {0, 0}};
    CClientDC dc(m_selector);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        const CRect rect(0, 0, 50, c.height);
        const HFONT font = m_selector->GetBarFont(dc, rect);
        ASSERT_NE(font, nullptr);
        LOGFONTW made{};
        ASSERT_EQ(GetObjectW(font, sizeof(made), &made), static_cast<int>(sizeof(made)));
        // A negative height asks GDI for the height of the characters, where a positive one would
        // mean the whole line cell.
        EXPECT_EQ(made.lfHeight, -c.points);
        EXPECT_EQ(made.lfEscapement, 0);
        EXPECT_EQ(std::u16string(made.lfFaceName), std::u16string(regular.lfFaceName));
        // The second rectangle has another position and width, so the handle can be the same just
        // if the height alone decides.
        EXPECT_EQ(made.lfWeight, regular.lfWeight);
        // Asked again for the same height, the font is the one made.
        EXPECT_EQ(m_selector->GetBarFont(dc, CRect(5, 5, 9, 5 + c.height)), font);
    }
}

TEST_F(ColorMapSelectorTest, TheFocusRectangleRunsRoundTheBar)
{
    m_selector->SetColorMaps(ColorMaps::GetColorMapList(), false);
    m_selector->SelectColorMap(Map(kGrey), false);
    CRect client;
    m_selector->GetClientRect(&client);
    // Moves the focus, paints and copies the client area row by row, so that two looks can be
    // compared pixel by pixel.
    const auto look = [&](HWND focus) {
        ::SetFocus(focus);
        Paint();
        std::vector<COLORREF> pixels;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                pixels.push_back(Pixel(x, y));
        return pixels;
    };
    // The focus is put on another control of the dialog, which takes it off the selector.
    const std::vector<COLORREF> unfocused = look(GetDlgItem(m_dialog, kOther));
    const std::vector<COLORREF> focused = look(Hwnd());
    qvtest::SaveWhenAsked(Hwnd(), "selector-focused.png");
    const CRect bar = BarRect();
    int onBorder = 0;
    int elsewhere = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            // Matches the order in which look stored the pixels: whole rows of client.right pixels
            // each.
            const std::size_t at = static_cast<std::size_t>(y * client.right + x);
            if (focused[at] == unfocused[at])
                continue;
            // The right and bottom of a rectangle lie outside it, so the last column and row of
            // the bar are at minus one.
            const bool border = bar.PtInRect(CPoint(x, y)) &&
                                (x == bar.left || x == bar.right - 1 || y == bar.top || y == bar.bottom - 1);
            (border ? onBorder : elsewhere) += 1;
        }
    // More changed pixels than the bar is wide cannot come from its top or bottom edge alone.
    EXPECT_GT(onBorder, bar.Width());
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(ColorMapSelectorTest, AButtonTooNarrowForABarShowsNoBar)
{
    // Classic drawing, so that nothing but the bar tells the two looks apart.
    m_selector->m_skinned = false;
    // Calls DrawItem directly on a surface of its own, because the button on the dialog was sized
    // to hold a bar. The list is the same in both looks and just the selection differs, so any
    // pixel that differs belongs to a bar. The surface is returned with its ownership so that both
    // pictures exist when they are compared.
    const auto draw = [this](int width, bool selected) {
        m_selector->SetColorMaps({Map(kHotIron)}, false);
        m_selector->SelectColorMap(selected ? Map(kHotIron) : ColorMaps::ColorMap{}, false);
        auto target = std::make_unique<mfctest::SurfaceDC>(40, 24, RGB(0, 200, 0));
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.hwndItem = Hwnd();
        item.hDC = target->dc.GetSafeHdc();
        // The focused state is asked for, so the drawing of the focus is tried at these widths as
        // well.
        item.itemState = ODS_FOCUS;
        // The item starts at 10 on a surface 40 wide, which leaves room on both sides to catch a
        // bar drawn outside the button.
        item.rcItem = RECT{10, 0, 10 + width, 24};
        m_selector->DrawItem(&item);
        return target;
    };
    // At 12 pixels the bar would start right of where it ends.
    for (const int width : {0, 6, 12}) {
        SCOPED_TRACE(width);
        const auto withMap = draw(width, true);
        const auto without = draw(width, false);
        int different = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 40; ++x)
                different += withMap->surface.At(x, y) == without->surface.At(x, y) ? 0 : 1;
        // Width 0 covers an empty item rectangle, for which DrawItem must also leave no trace of
        // the map.
        EXPECT_EQ(different, 0);
    }
}

// --- Accessibility -----------------------------------------------------------------------------------------------

class ColorMapSelectorAccessibilityTest : public ColorMapSelectorTest {
protected:
    void SetUp() override
    {
        ColorMapSelectorTest::SetUp();
        // Grey, a separator, and a map whose name holds "é" and a byte no UTF-8 text has.
        m_selector->SetColorMaps({Map(kGrey), {}, NamedMap("Caf\xC3\xA9 \xFF")}, false);
        // Child 3 is index 2, the named map; the tests below take this as their starting
        // selection.
        m_selector->accSelect(SELFLAG_TAKESELECTION, Child(3));
        void* object = nullptr;
        // The object is asked for through the window, as an accessibility client would do it. The
        // call hands over a reference, which TearDown has to release.
        ASSERT_EQ(AccessibleObjectFromWindow(Hwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible, &object), S_OK);
        m_accessible = static_cast<IAccessible*>(object);
        Commands().clear();
    }
    void TearDown() override
    {
        // Null if SetUp stopped before it got the object. The reference is given back before the
        // base class takes the window down.
        if (m_accessible != nullptr)
            m_accessible->Release();
        ColorMapSelectorTest::TearDown();
    }

    LONG State(LONG child)
    {
        VARIANT state;
        VariantInit(&state);
        EXPECT_EQ(m_accessible->get_accState(Child(child), &state), S_OK);
        // If the state is no integer, -1 has every bit set and so matches none of the expected
        // combinations.
        return state.vt == VT_I4 ? state.lVal : -1;
    }

    IAccessible* m_accessible = nullptr;
};

TEST_F(ColorMapSelectorAccessibilityTest, ClientsSeeTheButtonAndItsEntriesByNameRoleAndState)
{
    LONG count = 0;
    ASSERT_EQ(m_accessible->get_accChildCount(&count), S_OK);
    // The separator counts as a child, so the numbers of the entries behind it stay index plus
    // one.
    EXPECT_EQ(count, 3);

    struct Case {
        LONG child;
        const wchar_t* name;
        LONG role;
    };
    // The separator is an entry with an empty name. In the third name the bytes C3 A9 are one
    // UTF-8 character, U+00E9, while FF cannot occur in UTF-8 and comes out as the replacement
    // character U+FFFD.
    const Case cases[] = {
        {1, L"Gray", ROLE_SYSTEM_LISTITEM},
        {2, L"", ROLE_SYSTEM_LISTITEM},
        {3, L"Caf\u00E9 \uFFFD", ROLE_SYSTEM_LISTITEM},
        {0, L"Colour map", ROLE_SYSTEM_BUTTONDROPDOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        BSTR name = nullptr;
        ASSERT_EQ(m_accessible->get_accName(Child(c.child), &name), S_OK);
        // A null string counts as empty, so either answer fits the separator.
        EXPECT_EQ(std::wstring(name != nullptr ? name : L""), c.name);
        SysFreeString(name);
        VARIANT role;
        VariantInit(&role);
        ASSERT_EQ(m_accessible->get_accRole(Child(c.child), &role), S_OK);
        EXPECT_EQ(role.vt, VT_I4);
        EXPECT_EQ(role.lVal, c.role);
        // Starts as a pointer that is not null, so the check below fails unless the call itself
        // clears it. S_FALSE with null says that the child has no object of its own and is reached
        // through the parent and its number.
        IDispatch* element = reinterpret_cast<IDispatch*>(1);
        EXPECT_EQ(m_accessible->get_accChild(Child(c.child), &element), S_FALSE);
        EXPECT_EQ(element, nullptr);
    }
    BSTR description = nullptr;
    ASSERT_EQ(m_accessible->get_accDescription(Child(0), &description), S_OK);
    EXPECT_EQ(std::wstring(description), L"ChoiceButton");
    SysFreeString(description);

    // Focused or not, every entry is selectable and focusable, the selected one selected; with
    // the focus on the selector every entry says so.
    for (const bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "focused" : "not focused");
        ::SetFocus(focused ? Hwnd() : GetDlgItem(m_dialog, kOther));
        Pump();
        // The separator, child 2, is included and has the same flags as an ordinary entry that is
        // not selected.
        for (LONG child = 1; child <= 3; ++child) {
            SCOPED_TRACE(child);
            LONG expected = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
            if (child == 3)
                expected |= STATE_SYSTEM_SELECTED;
            if (focused)
                expected |= STATE_SYSTEM_FOCUSED;
            EXPECT_EQ(State(child), expected);
        }
    }

    VARIANT selection;
    VariantInit(&selection);
    ASSERT_EQ(m_accessible->get_accSelection(&selection), S_OK);
    EXPECT_EQ(selection.vt, VT_I4);
    EXPECT_EQ(selection.lVal, 3);
    m_selector->SelectColorMap({}, false);
    // The variant still holds 3 from the call before, so this also checks that an absent selection
    // empties the caller's result.
    EXPECT_EQ(m_accessible->get_accSelection(&selection), S_FALSE);
    EXPECT_EQ(selection.vt, VT_EMPTY);
}

TEST_F(ColorMapSelectorAccessibilityTest, SelectingThroughAccessibilityTakesEachAskedStepInOrder)
{
    struct Case {
        const char* name;
        LONG flags;
        // Counted from 1, whereas before and after are indices from 0 with -1 for none.
        LONG child;
        int before;
        int after;
        int reports;
        bool focusMoves;
    };
    // Each selecting flag acts and reports by itself: three of them on child 3 send three reports,
    // although the index changes once. Taking the focus also selects and reports, so together with
    // the selection flag it sends two. Removing an entry that is not selected changes nothing and
    // sends no report. Take then remove ends at -1 with two reports, since the removal comes last.
    const Case cases[] = {
        {"take focus", SELFLAG_TAKEFOCUS, 1, 2, 0, 1, true},
        {"take selection", SELFLAG_TAKESELECTION, 1, 2, 0, 1, false},
        {"extend", SELFLAG_EXTENDSELECTION, 1, 2, 0, 1, false},
        {"add", SELFLAG_ADDSELECTION, 1, -1, 0, 1, false},
        {"take, extend and add", SELFLAG_TAKESELECTION | SELFLAG_EXTENDSELECTION | SELFLAG_ADDSELECTION, 3, 0, 2, 3,
         false},
        {"remove the selected", SELFLAG_REMOVESELECTION, 3, 2, -1, 1, false},
        {"remove another", SELFLAG_REMOVESELECTION, 1, 2, 2, 0, false},
        // Each step in its order: selected, then removed again.
        {"take then remove", SELFLAG_TAKESELECTION | SELFLAG_REMOVESELECTION, 1, 2, -1, 2, false},
        {"focus and selection", SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, 3, 0, 2, 2, true},
        {"no flag", SELFLAG_NONE, 1, 2, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before >= 0)
            m_selector->accSelect(SELFLAG_TAKESELECTION, Child(c.before + 1));
        else
            m_selector->SelectColorMap({}, false);
        // An earlier case may have left the focus on the selector, so it is moved away each time;
        // otherwise the check at the end could not tell whether this call took it.
        const HWND other = GetDlgItem(m_dialog, kOther);
        ::SetFocus(other);
        Pump();
        Commands().clear();
        EXPECT_EQ(m_accessible->accSelect(c.flags, Child(c.child)), S_OK);
        EXPECT_EQ(m_selector->GetSelectedIndex(), c.after);
        // Read without pumping first, so the reports must have arrived by the time accSelect
        // returns.
        EXPECT_EQ(ChoicesReported(), c.reports);
        EXPECT_EQ(::GetFocus(), c.focusMoves ? Hwnd() : other);
    }
}

TEST_F(ColorMapSelectorAccessibilityTest, NavigationRunsDownTheEntries)
{
    struct Case {
        LONG direction;
        LONG start;
        LONG end; // 0: nothing
    };
    // First and last child work from the button alone, and the four steps up and down from the
    // entries alone. They visit the separator too: next from 1 is 2. Left and right lead nowhere,
    // and neither does a step past either end; these still return S_OK, with an empty result.
    const Case cases[] = {
        {NAVDIR_FIRSTCHILD, 0, 1}, {NAVDIR_LASTCHILD, 0, 3}, {NAVDIR_LEFT, 0, 0}, {NAVDIR_RIGHT, 0, 0},
        {NAVDIR_NEXT, 1, 2},       {NAVDIR_DOWN, 2, 3},      {NAVDIR_NEXT, 3, 0}, {NAVDIR_PREVIOUS, 3, 2},
        {NAVDIR_UP, 2, 1},         {NAVDIR_UP, 1, 0},        {NAVDIR_LEFT, 2, 0}, {NAVDIR_FIRSTCHILD, 2, 0},
        {NAVDIR_LASTCHILD, 1, 0},  {NAVDIR_RIGHT, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " from " << c.start);
        VARIANT end;
        VariantInit(&end);
        EXPECT_EQ(m_accessible->accNavigate(c.direction, Child(c.start), &end), S_OK);
        if (c.end != 0) {
            EXPECT_EQ(end.vt, VT_I4);
            EXPECT_EQ(end.lVal, c.end);
        } else {
            EXPECT_EQ(end.vt, VT_EMPTY);
        }
    }
    // An empty list has no first or last entry to lead to.
    m_selector->SetColorMaps({}, false);
    for (const LONG direction : {NAVDIR_FIRSTCHILD, NAVDIR_LASTCHILD}) {
        SCOPED_TRACE(direction);
        VARIANT end;
        VariantInit(&end);
        // The success code is kept for an empty list, so a caller has to look at the type of the
        // result to learn that nothing was found.
        EXPECT_EQ(m_accessible->accNavigate(direction, Child(0), &end), S_OK);
        EXPECT_EQ(end.vt, VT_EMPTY);
    }
}

TEST_F(ColorMapSelectorAccessibilityTest, BadArgumentsAreRefused)
{
    // The list has three entries, so 4 is the first number past its end.
    VARIANT beyond = Child(4);
    VARIANT text;
    VariantInit(&text);
    // A string in place of a number must be refused for its type, before its value matters.
    text.vt = VT_BSTR;
    text.bstrVal = nullptr;
    for (const VARIANT& child : {beyond, text}) {
        SCOPED_TRACE(child.vt == VT_I4 ? "a child beyond the list" : "a child that is no integer");
        BSTR out = nullptr;
        VARIANT value;
        VariantInit(&value);
        IDispatch* object = nullptr;
        EXPECT_EQ(m_accessible->get_accName(child, &out), E_INVALIDARG);
        EXPECT_EQ(m_accessible->get_accDescription(child, &out), E_INVALIDARG);
        EXPECT_EQ(m_accessible->get_accRole(child, &value), E_INVALIDARG);
        EXPECT_EQ(m_accessible->get_accState(child, &value), E_INVALIDARG);
        EXPECT_EQ(m_accessible->get_accChild(child, &object), E_INVALIDARG);
        EXPECT_EQ(m_accessible->accNavigate(NAVDIR_NEXT, child, &value), E_INVALIDARG);
        // Selecting is refused as well, which the final checks on index and commands depend on.
        EXPECT_EQ(m_accessible->accSelect(SELFLAG_TAKESELECTION, child), E_INVALIDARG);
    }
    VARIANT end;
    VariantInit(&end);
    // The directions Windows defines run from 1 to 8, so 0 and 9 are the nearest values outside
    // them; the child is valid, which leaves the direction as the one thing to refuse.
    EXPECT_EQ(m_accessible->accNavigate(0, Child(1), &end), E_INVALIDARG);
    EXPECT_EQ(m_accessible->accNavigate(9, Child(1), &end), E_INVALIDARG);
    // From here on the child is valid and the place for the result is null, which must give an
    // error code and not a write through the pointer.
    EXPECT_EQ(m_accessible->accNavigate(NAVDIR_NEXT, Child(1), nullptr), E_INVALIDARG);
    EXPECT_EQ(m_accessible->get_accName(Child(1), nullptr), E_INVALIDARG);
    EXPECT_EQ(m_accessible->get_accRole(Child(1), nullptr), E_INVALIDARG);
    EXPECT_EQ(m_accessible->get_accState(Child(1), nullptr), E_INVALIDARG);
    EXPECT_EQ(m_accessible->get_accChildCount(nullptr), E_INVALIDARG);
    EXPECT_EQ(m_accessible->get_accSelection(nullptr), E_INVALIDARG);
    // Nothing was selected or reported on the way.
    EXPECT_EQ(m_selector->GetSelectedIndex(), 2);
    EXPECT_TRUE(Commands().empty());
}

} // namespace colormapselectortests
