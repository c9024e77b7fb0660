// The layout preview entries in the program's popup menus: made from their item texts, sized by
// their layouts, and a show-only entry closing the menu with its own command.
#include "workspace/pickers/CHPPreviewMenuButton.h"
#include "workspace/pickers/CLayoutPreviewMenuButton.h"
#include "workspace/pickers/PreviewEntryFont.h"
#include "workspace/pickers/PreviewEntryText.h"

#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CFont.h"
#include "platform/mfc/core/CGlobalData.h"
#include "settings/GeneralSwitchSettings.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/ui/controls/InterfaceScale.h"
#include "tests/ui/menus/MenuTestFrame.h"
#include "tests/workspace/pickers/entries/PreviewEntrySamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace preview_menu_entry_tests {

// Follows preview entries from item text to finished menu. Entries are first made alone by copying
// from a plain menu button, then measured and drawn into a memory surface; other tests put the
// same texts into a real popup and operate it by mouse or keyboard. Expected sizes are mostly
// computed from the current interface scale and the margin setting, so they hold for different
// displays. Layouts come from the sample builder and stay owned by the test, while the entries
// work on copies.
constexpr UINT kEntryCommand = 38960;

// The source is a plain menu button without submenu or image, and CopyFrom is where the item reads
// its text. The source is gone on return, so the item has to hold everything it needs itself.
template <class Item>
std::unique_ptr<Item> CopiedItem(const std::wstring& text, UINT command = kEntryCommand)
{
    CMFCToolBarMenuButton source(command, nullptr, -1, text.c_str());
    auto item = std::make_unique<Item>();
    item->CopyFrom(source);
    return item;
}

class PreviewMenuEntries : public menutest::MenuFrameTest<> {
protected:
    // Answers null when the button at that index is of another type, so callers also learn whether
    // the menu made the right kind of entry.
    template <class Item>
    Item* ItemAt(CMFCPopupMenu* popup, int index)
    {
        return dynamic_cast<Item*>(popup->GetMenuBar()->GetButton(index));
    }
};

TEST_F(PreviewMenuEntries, AnEntryShowsTheNameBeforeTheMarkerAndACopyOfTheLayout)
{
    const auto layout = entrytest::SampleLayout(L"Two screens", 2);
    auto entry = CopiedItem<CLayoutPreviewMenuButton>(
        pickers::FormatLayoutPreviewEntryText(L"Two screens", *layout, pickers::PreviewEntryUse::Choose));
    EXPECT_EQ(entry->m_strText, L"Two screens");
    ASSERT_NE(entry->GetLayout(), nullptr);
    EXPECT_NE(entry->GetLayout(), layout.get());
    EXPECT_EQ(entry->GetLayout()->screens.size(), 2u);
    EXPECT_TRUE(entry->IsChoosable());

    // The same entry shown again (a popup copying its items) keeps layout and use.
    auto again = std::make_unique<CLayoutPreviewMenuButton>();
    // The first entry's text has already lost its marker and number, so the layout and use must be
    // taken from the entry itself and cannot be read from the text again.
    again->CopyFrom(*entry);
    EXPECT_EQ(again->m_strText, L"Two screens");
    ASSERT_NE(again->GetLayout(), nullptr);
    EXPECT_EQ(again->GetLayout()->screens.size(), 2u);
}

TEST_F(PreviewMenuEntries, TheWidthCountsOnlyShownScreensAndAnEntryWithoutLayoutHasNoSize)
{
    const double scale = GetGlobalData().GetInterfaceScale();
    const std::int32_t margin = Settings::GetLayoutMarginInButton();
    const auto layout = entrytest::SampleLayout(L"Three and a placeholder", 3, 1);
    auto entry = CopiedItem<CLayoutPreviewMenuButton>(
        pickers::FormatLayoutPreviewEntryText(L"Three", *layout, pickers::PreviewEntryUse::Choose));
    const CSize size = entry->OnCalculateSize(nullptr, CSize{16, 16}, TRUE);
    // With a margin of 10 at scale 1, the three shown screens give 2 * (96 + 10) = 212. The
    // product is scaled before it is truncated: at 1.15 it is 243.8, so 243.
    EXPECT_EQ(size.cx, static_cast<int>(2 * (96 + margin) * scale));
    EXPECT_EQ(size.cy, pickers::GetPreviewEntryHeight(true));
    EXPECT_GT(pickers::GetPreviewEntryHeight(true), pickers::GetPreviewEntryHeight(false));
    EXPECT_EQ(pickers::GetPreviewEntryHeight(false), static_cast<int>(64 * scale + margin * scale));

    const std::wstring marker{pickers::kLayoutPreviewMarker};
    // The first number was not issued and the second does not fit 32 bits. In the third text
    // nothing follows the last marker, so the "#1" before it is part of the name and is not looked
    // up.
    for (const std::wstring& text :
         {L"Forged" + marker + L"#77777", L"Big" + marker + L"#4294967296", L"Odd" + marker + L"#1" + marker}) {
        auto empty = CopiedItem<CLayoutPreviewMenuButton>(text);
        EXPECT_EQ(empty->GetLayout(), nullptr);
        EXPECT_EQ(empty->OnCalculateSize(nullptr, CSize{16, 16}, TRUE), CSize(0, 0));
        // Choosing it applies nothing and still lets the menu finish the click.
        EXPECT_TRUE(empty->OnBeforeSendCommand());
    }
}

// A layout preview alone is 64 scaled pixels high; with its spacing it is as high as the entry
// that shows it without a name, the scaled margin (10 here) below the preview, both truncated
// together: at 1.15 that is (int)(73.6 + 11.5) = 85, not 73 + 11.
TEST_F(PreviewMenuEntries, ALayoutPreviewItemIsThePreviewsHeightWithTheMarginWhenSpaced)
{
    ASSERT_EQ(Settings::GetLayoutMarginInButton(), 10) << "the test's margin changed";
    struct Case {
        double scale;
        int plain;
        int spaced;
    };
    // Only the row for 1.15 tells truncating the sum from truncating the parts. At 1.25 both ways
    // give 92, from 80 + 12.5, and at the other scales both parts are whole numbers.
    const Case cases[] = {{1.0, 64, 74}, {1.15, 73, 85}, {1.25, 80, 92}, {1.5, 96, 111}, {2.0, 128, 148}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        // A named local, so that it lasts through the measurements of this case and is gone before
        // the next case makes its own.
        const uitest::InterfaceScale scale(c.scale);
        EXPECT_EQ(pickers::LayoutPreviewItemHeight(false), c.plain);
        EXPECT_EQ(pickers::LayoutPreviewItemHeight(true), c.spaced);
        // A nameless entry of the program's menus is that high.
        const auto layout = entrytest::SampleLayout(L"One", 1);
        auto entry = CopiedItem<CLayoutPreviewMenuButton>(
            pickers::FormatLayoutPreviewEntryText(L"", *layout, pickers::PreviewEntryUse::ShowOnly));
        EXPECT_EQ(entry->OnCalculateSize(nullptr, CSize{16, 16}, TRUE).cy, c.spaced);
    }
}

TEST_F(PreviewMenuEntries, EntriesOfTheMenuAreMadeFromTheirMarkersAndDrawNoGutter)
{
    const auto layout = entrytest::SampleLayout(L"One", 1);
    // The formatted string is a temporary that ends with this statement; the menu keeps its own
    // copy of the text.
    menu.AppendMenu(MF_STRING, kEntryCommand,
                    pickers::FormatLayoutPreviewEntryText(L"One", *layout, pickers::PreviewEntryUse::Choose).c_str());
    menu.AppendMenu(MF_STRING, kEntryCommand + 1,
                    pickers::FormatLayoutPreviewEntryText(L"", *layout, pickers::PreviewEntryUse::ShowOnly).c_str());
    CMFCPopupMenu* popup = Show();
    ASSERT_NE(popup, nullptr);
    auto* first = ItemAt<CLayoutPreviewMenuButton>(popup, 0);
    auto* second = ItemAt<CLayoutPreviewMenuButton>(popup, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->m_strText, L"One");
    EXPECT_NE(first->GetLayout(), nullptr);
    EXPECT_FALSE(second->IsChoosable());
    // The bar lays the items out with the heights the entries calculate, so the named and the
    // nameless entry differ in height within one menu.
    EXPECT_EQ(first->Rect().Height(), pickers::GetPreviewEntryHeight(true));
    EXPECT_EQ(second->Rect().Height(), pickers::GetPreviewEntryHeight(false));
    EXPECT_TRUE(popup->GetMenuBar()->m_bDisableSideBarInXPMode);
    SaveScreenWhenAsked("layout-preview-entries.png");
}

TEST_F(PreviewMenuEntries, AShowOnlyEntryClosesTheMenuAndDeliversItsCommand)
{
    const auto layout = entrytest::SampleLayout(L"One", 1);
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Enter" : "a click");
        frame->commands.clear();
        // Each pass starts with a fresh menu and an empty command list. Otherwise the second pass
        // would show two entries and could pass on the command left by the first.
        menu.DestroyMenu();
        menu.CreatePopupMenu();
        menu.AppendMenu(
            MF_STRING, kEntryCommand,
            pickers::FormatLayoutPreviewEntryText(L"", *layout, pickers::PreviewEntryUse::ShowOnly).c_str());
        CMFCPopupMenu* popup = Show();
        ASSERT_NE(popup, nullptr);
        if (byKey) {
            // Down selects the first item, as nothing is selected when the popup opens, and Enter
            // then acts on it.
            Keys({VK_DOWN, VK_RETURN});
        } else {
            qvtest::InjectClick(qvtest::ItemCentreOf(popup, 0));
            qvtest::PumpWithPopups();
        }
        EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
        // Comparing the whole list also catches a command delivered twice.
        EXPECT_EQ(frame->commands, (std::vector<UINT>{kEntryCommand}));
    }
}

// Where an entry drawn unhighlighted into a white surface of its own size has ink, and how much
// of it lies in the name line above the preview.
struct EntryInk {
    RECT box{};
    int nameLineBottom = 0;
    int nameLineInk = 0;
};

// Measures the entry before drawing, since the surface must have exactly the entry's size for the
// positions of the ink to be meaningful. An entry without a layout has no size and is not suited
// to this.
EntryInk DrawnInk(CLayoutPreviewMenuButton& entry)
{
    const CSize size = entry.OnCalculateSize(nullptr, CSize{16, 16}, TRUE);
    gditest::MemorySurface surface(size.cx, size.cy, RGB(255, 255, 255));
    CDC dc;
    EXPECT_TRUE(dc.Attach(surface.Dc()));
    entry.OnDraw(&dc, CRect(0, 0, size.cx, size.cy), nullptr);
    // The device context belongs to the surface. Without this the CDC would delete it when it goes
    // out of scope.
    dc.Detach();
    const double scale = GetGlobalData().GetInterfaceScale();
    EntryInk ink;
    ink.box = surface.InkedBox(RGB(255, 255, 255));
    // The name line is as high as the text, but at least the scaled margin: with a margin of 10 at
    // scale 1 and a text height of 16 it is 16.
    ink.nameLineBottom =
        std::max(pickers::GetPreviewEntryTextHeight(), static_cast<int>(Settings::GetLayoutMarginInButton() * scale));
    ink.nameLineInk =
        size.cx * ink.nameLineBottom - surface.Count(RGB(255, 255, 255), RECT{0, 0, size.cx, ink.nameLineBottom});
    return ink;
}

TEST_F(PreviewMenuEntries, TheNameIsDrawnAboveThePreview)
{
    const auto layout = entrytest::SampleLayout(L"One", 1);
    auto named = CopiedItem<CLayoutPreviewMenuButton>(
        pickers::FormatLayoutPreviewEntryText(L"WWWW", *layout, pickers::PreviewEntryUse::Choose));
    const EntryInk withName = DrawnInk(*named);
    EXPECT_GT(withName.nameLineInk, 0) << "no name drawn";
    EXPECT_GT(withName.box.bottom, withName.nameLineBottom) << "no preview below the name";

    auto unnamed = CopiedItem<CLayoutPreviewMenuButton>(
        pickers::FormatLayoutPreviewEntryText(L"", *layout, pickers::PreviewEntryUse::Choose));
    // The nameless entry is checked against a strip of the same height, so the ink found in the
    // named one can only come from its name.
    const EntryInk withoutName = DrawnInk(*unnamed);
    EXPECT_EQ(withoutName.nameLineInk, 0) << "ink above the preview without a name";
    EXPECT_GE(withoutName.box.top, withoutName.nameLineBottom);
}

TEST_F(PreviewMenuEntries, EachThreadHasItsOwnEntryFont)
{
    CFont* mine = pickers::GetPreviewEntryFont();
    ASSERT_NE(mine, nullptr);
    // Asking again on the same thread answers the same object, so callers share the font and must
    // not delete it.
    EXPECT_EQ(pickers::GetPreviewEntryFont(), mine);
    EXPECT_NE(mine->GetSafeHandle(), nullptr);
    LOGFONTW description{};
    ASSERT_NE(mine->GetLogFont(&description), 0);
    EXPECT_EQ(description.lfEscapement, 0);
    // The line is a third higher than the font, in integer arithmetic: a font height of -12 gives
    // 16, and -11 gives 14. The height is negative when it means character height, hence the
    // absolute value.
    EXPECT_EQ(pickers::GetPreviewEntryTextHeight(), std::abs(4 * description.lfHeight / 3));

    CFont* other = nullptr;
    HGDIOBJ otherHandle = nullptr;
    // The handle is read while the other thread still runs, because its font may go when the
    // thread ends. Afterwards only the pointer's value is compared, and the join makes both
    // results ready to read.
    std::thread([&] {
        other = pickers::GetPreviewEntryFont();
        otherHandle = other->GetSafeHandle();
    }).join();
    EXPECT_NE(other, mine);
    EXPECT_NE(otherHandle, mine->GetSafeHandle());
}

TEST_F(PreviewMenuEntries, OnlyEnterChoosesAnEntry)
{
    const auto layout = entrytest::SampleLayout(L"One", 1);
    auto entry = CopiedItem<CLayoutPreviewMenuButton>(
        pickers::FormatLayoutPreviewEntryText(L"", *layout, pickers::PreviewEntryUse::ShowOnly));
    // Enter on a show-only entry is the bar's, as for a plain item.
    EXPECT_FALSE(entry->OnItemKey(VK_RETURN));
    // A text without a flag counts as choosable even if its number finds no layout, so this entry
    // handles Enter itself.
    auto choosable =
        CopiedItem<CLayoutPreviewMenuButton>(L"Forged" + std::wstring{pickers::kLayoutPreviewMarker} + L"#999999");
    EXPECT_TRUE(choosable->OnItemKey(VK_RETURN));
    EXPECT_FALSE(entry->OnItemKey(VK_SPACE));
    EXPECT_FALSE(entry->OnItemKey(VK_DOWN));
}

TEST_F(PreviewMenuEntries, AProtocolEntryWithoutAProtocolOrMainFrameDoesNothing)
{
    auto none = CopiedItem<CHPPreviewMenuButton>(L"Forged" + std::wstring{pickers::kHPPreviewMarker} + L"#123456");
    EXPECT_EQ(none->m_strText, L"Forged");
    EXPECT_EQ(none->GetProtocol(), nullptr);
    EXPECT_EQ(none->GetLayout(), nullptr);
    // Here the answer is false, whereas a layout entry without a layout answers true and lets the
    // menu finish the click.
    EXPECT_FALSE(none->OnBeforeSendCommand());

    // This thread's main window is the test's frame, not a main frame.
    int protocolStandIn = 0;
    // The address is only stored and compared. It may stand for a protocol as long as nothing
    // reads through it, which holds here because the command stops without a main frame.
    auto* protocol = reinterpret_cast<CHangingProtocol*>(&protocolStandIn);
    auto entry = CopiedItem<CHPPreviewMenuButton>(pickers::FormatHPPreviewEntryText(L"P", protocol));
    EXPECT_EQ(entry->GetProtocol(), protocol);
    EXPECT_FALSE(entry->OnBeforeSendCommand());
}

}
