// The study block's tooltip as the palette's pointer moves and the palette's control asks for the
// text: the text of each zone, one tool per rectangle with a fresh identifier for each new one,
// requests for an older tool left unanswered, texts cut to what the control takes, the
// signatures row silent while a signature's source is still to come, the annotations button
// telling what a click does, inserts with percent signs shown as written, and the tip the control
// shows once the pointer rests.
#include "tests/measurements/groups/PointGroupTestSupport.h"
#include "tests/measurements/manager/RegisteredMeasurements.h"
#include "tests/WindowScreenshot.h"
#include "tests/thumbnails/tooltips/BlockTooltipScene.h"

#include "app/core/LanguagePacks.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/controls/TooltipControl.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "views/drawers/ResourceText.h"

#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace tooltipstest {
namespace {

using thumbnailstest::OnDemandSignature;

// What the palette answers the control's request for the tool `id`: the text it points at, or
// null when no block answered.
const wchar_t* PaletteAnswer(CThumbnailPaletteWnd& palette, std::uint64_t id)
{
    NMTTDISPINFOW request{};
    request.hdr.hwndFrom = palette.m_tooltipCtrl->GetSafeHwnd();
    request.hdr.idFrom = static_cast<UINT_PTR>(id);
    request.hdr.code = TTN_NEEDTEXTW;
    ::SendMessageW(palette.m_hWnd, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&request));
    return request.lpszText;
}

class BlockTooltips : public BlockTooltipScene {};

TEST_F(BlockTooltips, EachZoneTellsItsTextThroughThePalettesRequest)
{
    const RECT studyLines = block->GetHeaderRectInPalette(false, true);
    struct Case {
        const char* where;
        std::function<POINT()> point;
        std::int32_t zone;
        std::wstring text;
        // What the block reads before the pointer moves.
        std::function<void()> prepare = [] {};
    };
    const std::vector<Case> cases = {
        {"study lines",
         [&] {
             return POINT{studyLines.left + 4, CentreOf(studyLines).y};
         },
         Zone::kStudyHeaderZone, study->GetPatientName() + L"\n" + StudyDateText()},
        {"reports row", [&] { return CentreOf(block->GetReportsRowInPalette(false, true)); }, Zone::kReportsRowZone,
         L"3 reports"},
        {"signatures row", [&] { return CentreOf(block->GetSignaturesRowInPalette(false, true)); },
         Zone::kSignaturesRowZone, L"2 signatures"},
        {"described series strip", [&] { return CentreOf(StripOf(SeriesGrid(first))); }, Zone::kSeriesGridStripZone,
         L"CT 1\n2 images\nDescription: Chest"},
        {"plain series strip", [&] { return CentreOf(StripOf(SeriesGrid(second))); }, Zone::kSeriesGridStripZone,
         L"CT 2\n1 images"},
        {"key-object strip", [&] { return CentreOf(StripOf(keyObjectGrid)); }, Zone::kKeyObjectGridStripZone,
         L"Key object selection For surgery\n" + StudyDateText() + L"   Who^Dr"},
        // Without a date the name stands alone, with no line break after it.
        {"study lines without a date",
         [&] {
             return POINT{studyLines.left + 4, CentreOf(studyLines).y};
         },
         Zone::kStudyHeaderZone, L"Short^Name",
         [&] {
             block->m_studyName = L"Short^Name";
             block->m_studyDateTime.clear();
         }},
    };
    ASSERT_FALSE(study->GetPatientName().empty());
    ASSERT_FALSE(StudyDateText().empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        c.prepare();
        MoveTo(c.point());
        EXPECT_EQ(block->m_toolTip.m_zone, c.zone);
        EXPECT_EQ(ToolCount(), 1);
        EXPECT_EQ(ShownText(), c.text);
    }
}

TEST_F(BlockTooltips, OneToolPerRectangleEachNewOneWithANewIdentifierAndOlderOnesUnanswered)
{
    const RECT firstStrip = StripOf(SeriesGrid(first));
    const RECT secondStrip = StripOf(SeriesGrid(second));
    ASSERT_FALSE(CRect(firstStrip).IsRectEmpty());
    ASSERT_NE(CRect(firstStrip), CRect(secondStrip));

    MoveTo(CentreOf(firstStrip));
    const std::uint64_t firstId = block->m_toolTip.m_toolId;
    EXPECT_EQ(firstId, Zone::kFirstLastId + 1);
    MoveTo(POINT{firstStrip.left + 2, firstStrip.top + 1});
    EXPECT_EQ(block->m_toolTip.m_toolId, firstId);
    EXPECT_EQ(ToolCount(), 1);

    MoveTo(CentreOf(secondStrip));
    const std::uint64_t secondId = block->m_toolTip.m_toolId;
    EXPECT_EQ(secondId, firstId + 1);
    EXPECT_EQ(ToolCount(), 1);
    EXPECT_EQ(CRect(block->m_toolTip.m_rcTool), CRect(secondStrip));

    // A request for the removed tool, still on its way, finds no block to answer it.
    EXPECT_EQ(PaletteAnswer(*palette, firstId), nullptr);
    NMTTDISPINFOW stale{};
    stale.hdr.idFrom = static_cast<UINT_PTR>(firstId);
    EXPECT_FALSE(block->m_toolTip.GetText(stale));
    const wchar_t* answer = PaletteAnswer(*palette, secondId);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(std::wstring(answer), L"CT 2\n1 images");

    // Over the grid's cells no strip tells anything.
    MoveTo(CentreOf(block->GetGridBodyRectInPalette(SeriesGrid(second), false)));
    EXPECT_EQ(block->m_toolTip.m_toolId, 0u);
    EXPECT_EQ(ToolCount(), 0);
    EXPECT_EQ(PaletteAnswer(*palette, secondId), nullptr);
}

// Scrolled, the tools lie where the strips and the shifted header rows are seen in the window.
TEST_F(BlockTooltips, ScrolledTheToolsLieWhereTheStripsAndRowsAreSeen)
{
    AddSeries(study, 3, 40);
    palette->SyncBlocks(Listed({study}), false);
    ASSERT_EQ(palette->FindBlock(study), block);
    block->m_seriesDisplayMode = CThmbStudyInfo::kSeparatedMode;
    block->m_reportsCount = 3;
    palette->m_anchorStudy = nullptr;
    palette->m_scrollPos = 120;
    palette->RecalcLayout();
    ASSERT_EQ(palette->m_scrollPos, 120) << "the scroll range allows the position";
    ASSERT_GT(block->GetHeaderShift().y, 0) << "the header band is shifted";

    struct Case {
        const char* where;
        RECT rect;
        std::int32_t zone;
    };
    const Case cases[] = {
        {"plain series strip", StripOf(SeriesGrid(second)), Zone::kSeriesGridStripZone},
        {"signatures row", block->GetSignaturesRowInPalette(false, true), Zone::kSignaturesRowZone},
        {"reports row", block->GetReportsRowInPalette(false, true), Zone::kReportsRowZone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_FALSE(CRect(c.rect).IsRectEmpty());
        MoveTo(CentreOf(c.rect));
        EXPECT_EQ(block->m_toolTip.m_zone, c.zone);
        EXPECT_EQ(CRect(block->m_toolTip.m_rcTool), CRect(c.rect));
        EXPECT_EQ(ToolCount(), 1);
    }
}

TEST_F(BlockTooltips, TextIsMadeWhenAskedAndCutTo255Characters)
{
    const RECT studyLines = block->GetHeaderRectInPalette(false, true);
    MoveTo(POINT{studyLines.left + 4, CentreOf(studyLines).y});
    ASSERT_EQ(block->m_toolTip.m_zone, Zone::kStudyHeaderZone);
    block->m_studyName = std::wstring(300, L'N');
    block->m_studyDateTime.clear();
    EXPECT_EQ(ShownText(), std::wstring(255, L'N'));
    EXPECT_EQ(block->m_toolTip.m_text.size(), 255u);
}

TEST_F(BlockTooltips, SignaturesRowIsSilentWhileASignatureVerifiedOnDemandWaitsForItsSource)
{
    constexpr int kVerifiedOnDemand = 4;
    constexpr int kSourceRead = 2;
    struct Case {
        const char* what;
        int status;
        int state;
        bool silent;
    };
    const Case cases[] = {
        {"source being fetched", OnDemandSignature::kSourceBeingFetched, kVerifiedOnDemand, true},
        {"source not asked for yet", OnDemandSignature::kSourceNotRequested, kVerifiedOnDemand, true},
        {"source read", kSourceRead, kVerifiedOnDemand, false},
        {"fetching but in another state", OnDemandSignature::kSourceBeingFetched, 0, false},
    };
    const POINT row = CentreOf(block->GetSignaturesRowInPalette(false, true));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const utility::intrusive_ptr<OnDemandSignature> onDemand(new OnDemandSignature());
        onDemand->status = c.status;
        index.signatures = {utility::intrusive_ptr<sig::Signature>(new thumbnailstest::FilterSignature()), onDemand};
        index.states = {{onDemand.get(), c.state}};
        block->m_toolTip.Hide(0);
        MoveTo(row);
        EXPECT_EQ(block->m_toolTip.m_zone, c.silent ? 0 : Zone::kSignaturesRowZone);
        EXPECT_EQ(ToolCount(), c.silent ? 0 : 1);
        if (c.silent) {
            // Once the source is read the row tells its count at the next move.
            onDemand->status = kSourceRead;
            MoveTo(row);
            EXPECT_EQ(block->m_toolTip.m_zone, Zone::kSignaturesRowZone);
        }
        EXPECT_EQ(ShownText(), L"2 signatures");
    }
}

TEST_F(BlockTooltips, AnnotationsButtonTellsWhatAClickDoesAndTheStudyLinesEndBeforeIt)
{
    managertest::RegisteredMeasurements registered;
    const utility::intrusive_ptr<CMeasurement> measurement(new grouptest::GroupOwner(frames::DISTANCE, study));
    measurement->SetLinkState(kMeasurementLinked);
    registered.manager->AddMeasurement(measurement);
    ASSERT_TRUE(block->HasAnnotations());

    // The box sits at the end of the study lines: their right end in a vertical palette, their
    // top in a horizontal one, whose header texts run upwards.
    for (const bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        palette->SetVertical(vertical);
        palette->RecalcLayout();
        block->m_toolTip.Hide(0);
        const CRect box = block->GetAnnotationsBoxRect(false);
        ASSERT_FALSE(box.IsRectEmpty());

        MoveTo(CentreOf(box));
        EXPECT_EQ(block->m_toolTip.m_zone, Zone::kAnnotationsFilterZone);
        EXPECT_EQ(ShownText(), LoadResourceStringPart(IDS_ANNOT_FILTER_ON, -1));
        EXPECT_EQ(ShownText(), L"Show only the annotated images");
        block->m_annotationsFilter = true;
        EXPECT_EQ(ShownText(), L"Show all images");
        block->m_annotationsFilter = false;

        // Just before the box the study lines tell the study; their tool ends where the box begins.
        MoveTo(vertical ? POINT{box.left - 2, box.top + 2} : POINT{box.left + 2, box.bottom + 2});
        EXPECT_EQ(block->m_toolTip.m_zone, Zone::kStudyHeaderZone);
        const CRect lines = block->m_toolTip.m_rcTool;
        if (vertical)
            EXPECT_EQ(lines.right, box.left);
        else
            EXPECT_EQ(lines.top, box.bottom);
        CRect overlap;
        EXPECT_FALSE(overlap.IntersectRect(&lines, &box));
        EXPECT_EQ(ToolCount(), 1);
    }
}

TEST_F(BlockTooltips, InsertsWithPercentSignsAreShownAsWritten)
{
    first->SetSeriesDescription(L"50% %s %1 %d");
    kos::KeyObjectSelection::Contents contents;
    contents.description = L"%2 %n";
    contents.observerName = L"%%";
    selection->StoreContents(std::move(contents));

    MoveTo(CentreOf(StripOf(SeriesGrid(first))));
    EXPECT_EQ(ShownText(), L"CT 1\n2 images\nDescription: 50% %s %1 %d");
    MoveTo(CentreOf(StripOf(keyObjectGrid)));
    EXPECT_EQ(ShownText(), L"Key object selection %2 %n\n   %%");

    // A translator's text that asks for an insert it is not given shows that insert as written.
    const std::wstring format = LoadResourceStringPart(IDS_KOS_X_AUTHOR_X_DT_X, -1) + L" %3 %s";
    EXPECT_EQ(views::resourcetext::FormatMessageText(format, {L"A", L"B"}), L"Key object selection A\nB %3 %s");
}

// The whole way of a tip: the move reaches the control through the palette, the control's rest
// timer shows the tip, and the text it shows is the one its request got from the block.
TEST_F(BlockTooltips, TheControlShowsTheStripsTextOnceThePointerRests)
{
    ::SetActiveWindow(parent.m_hWnd);
    ASSERT_EQ(::GetActiveWindow(), parent.m_hWnd);
    MoveTo(CentreOf(StripOf(SeriesGrid(first))));
    const HWND tip = palette->m_tooltipCtrl->GetSafeHwnd();
    EXPECT_FALSE(::IsWindowVisible(tip));
    ::SendMessageW(tip, WM_TIMER, platform::TooltipControl::kInitialTimer, 0);
    EXPECT_TRUE(::IsWindowVisible(tip));

    std::wstring shown(1024, L'\0');
    TOOLINFOW current{};
    current.cbSize = sizeof(current);
    current.lpszText = shown.data();
    ASSERT_TRUE(palette->m_tooltipCtrl->GetCurrentTool(&current));
    EXPECT_EQ(current.uId, static_cast<UINT_PTR>(block->m_toolTip.m_toolId));
    shown.resize(std::wcslen(shown.c_str()));
    EXPECT_EQ(shown, L"CT 1\n2 images\nDescription: Chest");
    // Painted, the tip can be looked at.
    qvtest::DrainQueue();
    qvtest::SaveWhenAsked(tip, "BlockTooltipOverSeriesStrip.png");
}
}
}
