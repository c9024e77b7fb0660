// The series selection button's selection as it shows it besides its face: the tooltip of the
// selected series (its control's settings and texts), and its items and open menu towards
// accessibility clients, over Doe^Peter's CT study.
#include "tests/browser/series/SeriesButtonScene.h"

#include "platform/access/Variant.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/core/CGlobalData.h"
#include "tests/AccessibleChild.h"
#include "tests/MenuScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace seriesbuttontest {
namespace {

// An empty result stands both for a null name and for an empty one, so a caller that must tell a
// refusal from an empty name passes `result` and looks at the HRESULT.
std::wstring NameOf(CSeriesSelectionCtrl& control, LONG child, HRESULT* result = nullptr)
{
    BSTR name = nullptr;
    const HRESULT answer = control.get_accName(qvtest::Child(child), &name);
    if (result != nullptr)
        *result = answer;
    std::wstring text = name != nullptr ? std::wstring(name) : std::wstring();
    // The text was copied above, so the BSTR can go; SysFreeString takes null, which covers a call
    // that gave no name.
    SysFreeString(name);
    return text;
}

LONG ChildCountOf(CSeriesSelectionCtrl& control)
{
    // Starts at -1 so that a call that leaves the count unwritten can't pass for a control without
    // items.
    LONG count = -1;
    EXPECT_EQ(control.get_accChildCount(&count), S_OK);
    return count;
}

// --- Tooltip -----------------------------------------------------------------------------------------

TEST_F(SeriesButtonScene, TheSelectedSeriesGetsATooltipOfItsFieldsWithTheControlsSettings)
{
    DoeOpenStudies& studies = Open({""});
    const SeriesPtr scout = studies.Series("", 4);
    const SeriesPtr other = studies.Series("", 5);
    const std::wstring longDescription(300, L'd');
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::wstring text; // empty: no tooltip
    };
    // The texts pin the layout: modality, space, number, space, line break, patient name, space,
    // line break, description. An empty modality or name keeps its space, while a number of -1
    // drops together with its own. In the long case the part before the description takes 19
    // characters, so the cut at 255 leaves 236 of the 300 letters.
    const std::vector<Case> cases = {
        {"series 4", [] {}, L"CT 4 \r\nDoe^Peter \r\nScout"},
        {"no series number", [&] { scout->SetSeriesNumber(-1); }, L"CT \r\nDoe^Peter \r\nScout"},
        {"a description beyond 255 characters", [&] { scout->SetSeriesDescription(longDescription); },
         (L"CT 4 \r\nDoe^Peter \r\n" + longDescription).substr(0, 255)},
        {"empty fields",
         [&] {
             scout->SetModality("");
             scout->SetPatientName(L"");
             scout->SetSeriesDescription(L"");
         },
         L" 4 \r\n \r\n"},
        {"empty fields and no series number",
         [&] {
             scout->SetSeriesNumber(-1);
             scout->SetModality("");
             scout->SetPatientName(L"");
             scout->SetSeriesDescription(L"");
         },
         L" \r\n \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share the one series object, so each starts by restoring the four fields that
        // an earlier `prepare` may have changed.
        scout->SetSeriesNumber(4);
        scout->SetModality("CT");
        scout->SetPatientName(L"Doe^Peter");
        scout->SetSeriesDescription(L"Scout");
        c.prepare();
        button->ResetContent();
        button->InsertSeriesItem(0, L"None", nullptr);
        // Filled only after the fields are final; with "None" at 0 the selected series lands at
        // item 1.
        Fill({scout, other}, scout);
        ASSERT_EQ(button->GetCurSel(), 1);
        CToolTipCtrl* tooltip = button->GetSeriesToolTip();
        ASSERT_NE(tooltip, nullptr);
        ASSERT_NE(tooltip->GetSafeHwnd(), nullptr);
        // The mask keeps the low byte, where the tooltip styles tested here lie, and drops the
        // general window styles. Equality also rules out others in that byte, such as TTS_BALLOON.
        // TTS_NOPREFIX keeps an ampersand in a name or description from being stripped.
        EXPECT_EQ(tooltip->GetStyle() & 0xFF, TTS_ALWAYSTIP | TTS_NOPREFIX);
        EXPECT_EQ(tooltip->GetDelayTime(TTDT_INITIAL), 300);
        EXPECT_EQ(tooltip->GetDelayTime(TTDT_RESHOW), 10);
        // A tooltip control breaks lines at \r\n only once a maximum width is set, so the
        // three-line text depends on this value.
        EXPECT_EQ(tooltip->GetMaxTipWidth(), 3000);
        EXPECT_EQ(tooltip->SendMessage(WM_GETFONT, 0, 0),
                  reinterpret_cast<LRESULT>(GetGlobalData().fontRegular.GetSafeHandle()));
        EXPECT_EQ(tooltip->GetToolCount(), 1);
        TOOLINFOW info{};
        ASSERT_TRUE(tooltip->GetToolInfo(info, button.get(), 1)) << "one tool of identifier 1";
        CRect client;
        button->GetClientRect(&client);
        // The tool is registered by identifier with a rectangle, so the tip reacts only where that
        // rectangle covers the button.
        EXPECT_EQ(CRect(info.rect), client);
        std::wstring text;
        tooltip->GetText(text, button.get(), 1);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(SeriesButtonScene, TheTooltipGoesWithASelectionThatIsNoSeries)
{
    DoeOpenStudies& studies = Open({""});
    const SeriesPtr scout = studies.Series("", 4);
    button->InsertSeriesItem(0, L"None", nullptr);
    Fill({scout}, scout);
    // Without a tooltip to begin with, the first case would pass without showing that anything was
    // removed.
    ASSERT_NE(button->GetSeriesToolTip(), nullptr);
    struct Case {
        const char* name;
        int index;
        bool tooltip;
    };
    // The order matters: choosing the series again brings the tooltip back, so the "no selection"
    // case again starts with one to remove. Index 7 lies beyond the two items, 0 and 1.
    const Case cases[] = {
        {"the none item", 0, false},
        {"the series again", 1, true},
        {"no selection", -1, false},
        {"outside the items", 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button->SetCurSel(c.index);
        EXPECT_EQ(button->GetSeriesToolTip() != nullptr, c.tooltip);
    }
}

// --- Accessibility -----------------------------------------------------------------------------------

TEST_F(SeriesButtonScene, AccessibilityListsTheItemsTheFilterTakesAndTheEntriesOfAnOpenMenu)
{
    DoeOpenStudies& studies = Open({""});
    const SeriesPtr scout = studies.Series("", 4);
    const SeriesPtr other = studies.Series("", 5);
    button->InsertSeriesItem(0, L"None", nullptr);
    // The series are offered first, then the filter turns series 5 down.
    bool rejectOther = false;
    // The filter captures `rejectOther` by reference, so flipping the flag later changes its
    // answer without filling the button again.
    Fill({scout, other}, scout, [&](const browser::SeriesRef& series) { return !(rejectOther && series == other); });
    ASSERT_EQ(button->GetCount(), 3);
    EXPECT_EQ(ChildCountOf(*button), 3);
    rejectOther = true;
    EXPECT_EQ(ChildCountOf(*button), 2) << "none and series 4";
    // Child identifiers count from 1 and items from 0, so child 2 is item 1.
    EXPECT_EQ(NameOf(*button, 1), L"None");
    EXPECT_EQ(NameOf(*button, 2), button->GetLBText(1));

    LONG shownCount = -1;
    std::vector<std::wstring> names;
    // Starts as S_OK so that the E_FAIL expected below can only come from the control's answer.
    HRESULT beyond = S_OK;
    qvtest::MenuScript script({[&](HWND) {
        CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
        ASSERT_NE(popup, nullptr);
        shownCount = ChildCountOf(*button);
        for (LONG child = 1; child <= shownCount; ++child)
            names.push_back(NameOf(*button, child));
        // One past the last entry, here child 3, must be refused although the button was filled
        // with three items.
        NameOf(*button, shownCount + 1, &beyond);
        qvtest::InjectKey(VK_ESCAPE);
    }});
    ClickButton();
    EXPECT_EQ(shownCount, 2) << "the menu's entries: none and series 4";
    EXPECT_EQ(names, (std::vector<std::wstring>{L"None", scout->GetListText(false)}));
    EXPECT_EQ(beyond, E_FAIL);
}

}
}
