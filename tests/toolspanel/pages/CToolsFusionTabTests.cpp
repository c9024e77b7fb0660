// The fusion page over a fusion segment of the frame's real segment manager, fusing Doe^Peter's
// MR series 700 over his CT series 5 (imported at test time) in a fusion view the test answers
// for: the series lists and "none", the level texts and the slider, the display types with flip
// and region editing, changes reaching the linked segments, the contour type of a 3D view showing
// a fused projection, the graph of a third series, the colour maps' default entries and the
// shared mode, and the interface library's questions about the page.
#include "app/notify/NotificationCode.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/CurvedReformation.h"
#include "frames/neighbours/Registration.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/neighbours/ThreeDViews.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/TrackbarMessages.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/GeneralSwitchSettings.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/fakes/FakeView.h"
#include "tests/objectmodel/IdentityCorrelation.h"
#include "tests/imagedata/TestViewProvider.h"
#include "tests/toolspanel/ToolsTestScene.h"
#include "tests/toolspanel/pages/DoeSeriesScene.h"
#include "tests/toolspanel/pages/PageFrameScene.h"
#include "tests/workspace/PinnedViewStandIns.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"
#include "workspace/neighbours/Views.h"
#include "toolspanel/FusionPageQueries.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CToolsFusionTab.h"
#include "toolspanel/panel/SubDialogMakers.h"
#include "toolspanel/panel/ToolsPageTable.h"
#include "ui/neighbours/ToolsPanel.h"
#include "workspace/neighbours/Sections.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/CSegment_Fusion_Image.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"
#include "imagedata/ColorMaps.h"
#include "imagedata/SettingsColorMaps.h"
#include "objectmodel/HistogramView.h"
#include "objectmodel/ImageList_C.h"
#include "settings/FusionSettings.h"
#include "settings/ModalitySettings.h"
#include "ui/controls/CColorMapSelector.h"
#include "app/core/OpenStudies.h"
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "browser/series/CSeriesSelectionCtrl.h"
#include "frames/neighbours/ScreenSegments.h"
#include "objectmodel/CorrelationBase_C.h"
#include "studies/CDICOMServices.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "tests/WindowScreenshot.h"
#include "tests/studies/ImportTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fusiontabtest {

using P = CToolsFusionTab;

// The page with what it last read in view.
class FusionTabProbe final : public CToolsFusionTab {
public:
    using CToolsFusionTab::GetGraph;
    using CToolsFusionTab::GetHistograms;
    using CToolsFusionTab::GetLevelText;
    using CToolsFusionTab::GetState;
};
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

using FusionFrame = toolstest::ActiveViewFrame;

// A fusion segment whose record the test fills directly.
class RecordSegment : public CSegment_Fusion_Image {
public:
    // Hands out the settings by reference, so a test's change goes straight into the segment's own
    // record. The tests follow such a change with a new page or with ReadViewState, which makes
    // the page read it.
    FusionSettings& Record() { return m_fusionSettings; }
    // Links both ways: the segment lists the pane and the pane names its segment.
    // SharingFusionSide::GetSegment goes by the pane's half. The pane belongs to the caller.
    void AddPane(ISegmentPane& pane)
    {
        m_panes.push_back(&pane);
        pane.SetSegment(this);
    }
};

// Declared ahead because FusionView holds a pointer to it; GetFrameSegment, which calls into it,
// is defined once the class is complete.
class SharingFusionSide;

// A fusion view whose pixel values are written with one decimal; with a segments' side, its
// segment is the one the segments give that side.
class FusionView : public framestest::FakeView {
public:
    IFrameSegment* GetFrameSegment() override;
    // Null by default, and then the fixed frameSegment answers. The test that removes the fused
    // series sets it, as its segment may be replaced.
    SharingFusionSide* side = nullptr;
    // Ignores the flags, so the expected texts depend on the value alone: -39.8 is written "-39.8"
    // and 40 is written "40.0".
    std::wstring FormatPixelValue(double value, bool, int, bool, bool) override
    {
        wchar_t text[32];
        std::swprintf(text, std::size(text), L"%.1f", value);
        return text;
    }
};

// Every whole series makes a volume for a fusion image view.
class VolumeSections final : public workspace::SectionStandIn {
public:
    // Refuses a selection without a series, so an empty choice does not count as something a
    // fusion view could show.
    bool CanBuildVolumeFromSelection(std::int32_t, const odm::SeriesSubset& selection) override
    {
        return selection.series != nullptr;
    }
};

// The fused window of every fusion view: 40/400 unless the test gives another.
class FusedWindow final : public RegistrationStandIn {
public:
    FusedWindow()
    {
        window.centre = 40;
        window.width = 400;
    }
    // Answers for the fused series alone: for the base it returns false and leaves the preset
    // untouched.
    bool GetFusionWindowLevel(IFrameView&, bool base, ImageData::WindowLevelPreset& preset) override
    {
        if (base)
            return false;
        preset = window;
        return true;
    }
    // Public so that the level text test can put another window here before it makes the page.
    ImageData::WindowLevelPreset window;
};

// The segments' side of the fusion view, which says whether it follows the shared colour map.
class SharingFusionSide final : public pinnedtest::BareView, public pinnedtest::FusionSide {
public:
    bool FollowsSharedColorMap() const override { return shared; }
    // In a pane, the pane's segment: the one that took the pane when the fusion was left.
    CSegment* GetSegment() const override { return pane != nullptr ? pane->GetSegment() : BareView::GetSegment(); }
    bool shared = false;
};

// Asks the side at each call instead of keeping a segment, so that the answer follows the pane
// when another segment takes it.
IFrameSegment* FusionView::GetFrameSegment()
{
    return side != nullptr ? side->GetSegment() : frameSegment;
}

// The views' answers with the frame view's segment side the test gives.
class SegmentSideViews final : public workspace::ViewStandIn {
public:
    // The same side for whichever frame view is asked about, so one `shared` flag speaks for all
    // of them.
    ISegmentView* AsSegmentView(IFrameView&) override { return &side; }
    SharingFusionSide side;
};

// A 3D view showing what `flags` says, with a fused series.
class FlagViews final : public ThreeDViewStandIn {
public:
    // Plain bits the test sets between two reads of the page; the view passed in plays no part.
    std::uint32_t GetDisplayFlags(C3DView&) override { return flags; }
    bool IsFusionAvailable(C3DView&, bool) override { return true; }
    std::uint32_t flags = 0;
};

// The page's scene; the series pair is the derived fixture's.
class FusionTab : public toolstest::PageFrameScene {
protected:
    // The order matters: the frame gives the segment manager, the derived fixture the series, and
    // the segment needs both. A failed ASSERT in the base leaves only the base's SetUp, hence the
    // check for a fatal failure after it.
    void SetUp() override
    {
        toolstest::PageFrameScene::SetUp();
        if (HasFatalFailure())
            return;
        // The frame gives its manager by a more general type; AddSegment and the fusion segment
        // need the real one, so anything else ends the set-up here.
        m_manager = dynamic_cast<CSegmentManager*>(m_frame->GetSegmentManager());
        ASSERT_NE(m_manager, nullptr);
        MakeSeriesPair();
        ASSERT_TRUE(m_base && m_fused);
        m_segment = AddFusionSegment();
        m_view.fusion = true;
        // A plain pointer: the manager owns the segment, and the view just refers to it.
        m_view.frameSegment = m_segment;
        m_view.series = m_base;
        m_view.provider = &m_provider;
        m_frame->activeView = &m_view;
    }
    // Takes the windows down from the inside out: the page, then its host, and last the frame with
    // the segments the page works on. The handles are checked because a test may have destroyed
    // the page itself or made none.
    void TearDown() override
    {
        if (m_page && m_page->GetSafeHwnd() != nullptr)
            m_page->DestroyWindow();
        m_page.reset();
        if (m_host.GetSafeHwnd() != nullptr)
            m_host.DestroyWindow();
        toolstest::PageFrameScene::TearDown();
    }

    // The base CT and the fused MR series.
    virtual void MakeSeriesPair() = 0;

    // A fusion segment of the manager fusing MR over CT with a valid correlation, display type 1.
    RecordSegment* AddFusionSegment()
    {
        // The manager takes ownership and returns a base pointer; the cast back holds because the
        // object just handed over is a RecordSegment. The pointer is good as long as the manager
        // keeps the segment.
        auto* segment = static_cast<RecordSegment*>(m_manager->AddSegment(std::make_unique<RecordSegment>()));
        segment->Record().SetSeriesPair({m_base, {}}, {m_fused, {}},
                                        correlationtest::Correlate(m_base->GetSeriesUID(), m_fused->GetSeriesUID()));
        segment->Record().SetDisplayType(FusionSettings::kTypeVertical);
        // Method 1 is a translucency type, so a fresh page labels its slider "Translucency". The
        // level itself is not set here; the tests count on it being 30.
        segment->Record().SetFusionMethod(1);
        return segment;
    }

    ::testing::AssertionResult MakePage()
    {
        // The host is made at the first call and kept, so a test can make one page after another
        // in it. It is visible because a child window counts as visible only when its parents are,
        // which the graph's test asks about.
        if (m_host.GetSafeHwnd() == nullptr &&
            !m_host.CreateEx(0, AfxRegisterWndClass(0), L"fusion page", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 700,
                             100, 300, 500, nullptr, nullptr))
            return ::testing::AssertionFailure() << "no host";
        // Replaces the page object of an earlier call. Tests that make a page for each case
        // destroy the old window first, so the object let go here has none.
        m_page = std::make_unique<FusionTabProbe>();
        if (m_page->Create(IDD_TOOLS_FUSION_TAB, &m_host) == FALSE)
            return ::testing::AssertionFailure() << "the page's window is not made from its template";
        m_page->ShowWindow(SW_SHOW);
        return ::testing::AssertionSuccess();
    }

    // Needs a page made by MakePage and an identifier of its template, as the result of GetDlgItem
    // is used without a check.
    CWnd& Control(int id) { return *m_page->GetDlgItem(id); }
    std::wstring TextOf(int id)
    {
        std::wstring text;
        Control(id).GetWindowText(text);
        return text;
    }
    bool IsEnabled(int id) { return Control(id).IsWindowEnabled() != FALSE; }
    bool IsChecked(int id) { return Control(id).SendMessage(BM_GETCHECK) == BST_CHECKED; }
    // As a click of the button: a check box of the page changes its check first.
    void Click(int id) { Control(id).SendMessage(BM_CLICK); }
    // Sets the slider first and sends the scroll message with 0 in its position half, so the new
    // level can come from the slider alone. The slider's handle in the last parameter tells the
    // page which control scrolled.
    void Scroll(int code, int position)
    {
        Control(P::IDC_SLIDER_TRANS).SendMessage(TBM_SETPOS, TRUE, position);
        m_page->SendMessage(WM_HSCROLL, MAKELONG(code, 0),
                            reinterpret_cast<LPARAM>(Control(P::IDC_SLIDER_TRANS).GetSafeHwnd()));
    }

    VolumeSections m_sections;
    app::ServiceOverride<workspace::SectionServices> m_sectionsOverride =
        workspace::OverrideSectionServices(m_sections);
    FusedWindow m_registration;
    app::ServiceOverride<RegistrationServices> m_registrationOverride = OverrideRegistrationServices(m_registration);
    CSegmentManager* m_manager = nullptr;
    SeriesPtr m_base;
    SeriesPtr m_fused;
    RecordSegment* m_segment = nullptr;
    ImageDataTests::TestViewProvider m_provider;
    FusionView m_view;
    CWnd m_host;
    // Declared last, so it is the first member destroyed, before the host and the view, should
    // TearDown not have let it go already.
    std::unique_ptr<FusionTabProbe> m_page;
};

// --- On Doe^Peter's CT series 5 and MR series 700 -----------------------------------------------

using toolstest::ListedCorrelations;

// The process's open studies, which the import fills, as the application's.
class ImportedOpenStudies final : public IOpenStudies {
public:
    bool HasOpenStudies() override { return !OpenStudies().GetStudies()->empty(); }
    StudiesContainer_C* GetStudiesContainer() override { return &OpenStudies(); }
};

// A fusion image view makes a volume of every series but the one the test names.
class VolumesBut final : public workspace::SectionStandIn {
public:
    // With `refused` left null it refuses just a missing series, as VolumeSections does.
    bool CanBuildVolumeFromSelection(std::int32_t, const odm::SeriesSubset& selection) override
    {
        return selection.series != nullptr && selection.series != refused;
    }
    SeriesPtr refused;
};

// CT series 5 (five 16 x 16 slices) as the base and MR series 700 (seven radial planes) as the
// fused series, imported into a store made at test time, with a correlation from CT to MR; MR
// series 2 open beside them, correlated with nothing.
class FusionTabOnDoe : public FusionTab {
protected:
    // Points the state at the sample store before SetUp runs, as the imports there store their
    // files in it.
    FusionTabOnDoe() { m_guard.state->localStudies = m_store.GetStore(); }
    void SetUp() override
    {
        // The state made anew first: letting the old one go closes the open studies.
        Global_C::Destroy();
        // Registered between letting the old state go and making the new one, so that the new
        // state gets its registrations from this maker.
        state::MemberMaker<state::Registrations>::Register([] { return std::make_unique<ListedCorrelations>(); });
        Global_C::Instance();
        // Import gives null when the files do not yield their series; the check below then ends
        // the set-up before a null series can reach a segment.
        m_ct = Import("98892001/CT5N/", {"2062", "2392", "2693", "3023", "3353"});
        m_mr = Import("98892003/MR700/", {"4467", "4528", "4558", "4588", "4618", "4648", "4678"});
        m_other = Import("98892003/MR2/", {"4950", "4981", "5011"});
        ASSERT_TRUE(m_ct && m_mr && m_other);
        // One pair, from CT to MR. MR series 2 stands in none, so the fused selector can offer
        // just MR 700, and the selector for a third series starts empty.
        ListedCorrelations::known = {{m_ct, m_mr}};
        // Kept so that TearDown can give the application back the open studies it had before.
        m_openBefore = GetOpenStudies();
        RegisterOpenStudies(&m_open);
        // Last, because it calls MakeSeriesPair, which reads the series imported above, and then
        // builds the segment from them.
        ASSERT_NO_FATAL_FAILURE(FusionTab::SetUp());
    }
    // The page and the frame go first, while the open studies and the state they work with are
    // still in place; after that the process-wide settings are put back.
    void TearDown() override
    {
        FusionTab::TearDown();
        SetScreenSegmentServices(nullptr);
        RegisterOpenStudies(m_openBefore);
        // The list is static and holds the series by counted pointers; left filled, it would keep
        // them alive beyond this test.
        ListedCorrelations::known.clear();
        Global_C::Destroy();
        // Takes the maker away again, so that a state made by a later test does not get these
        // listed correlations.
        state::MemberMaker<state::Registrations>::Register(nullptr);
    }
    void MakeSeriesPair() override
    {
        m_base = m_ct;
        m_fused = m_mr;
    }

    // The files of one folder of Doe^Peter's studies stored and loaded; their one series, or null.
    SeriesPtr Import(const std::string& folder, const std::vector<std::string>& names)
    {
        return toolstest::ImportDoeSeries(m_store, folder, names);
    }

    // The series of the selector's items, null for "none".
    std::vector<SeriesPtr> ItemsOf(int id)
    {
        // The cast needs an identifier whose control is a series selector of the page, such as
        // IDC_SERIES_BASE or IDC_SERIES_FUSION; nothing checks it at run time.
        auto& selector = static_cast<CSeriesSelectionCtrl&>(Control(id));
        std::vector<SeriesPtr> items;
        for (int index = 0; index < selector.GetCount(); ++index)
            items.push_back(selector.GetSeriesAt(index));
        return items;
    }

    // A pane of the fusion segment holding the view as the segments know it; both outlive the
    // segments, which go with the frame.
    SegmentSideViews m_segmentSide;
    // Filled and linked to the segment just in the test that removes the fused series; the other
    // tests work with m_view's fixed segment.
    workspacetest::StandInPane m_pane;
    importtest::CleanImportState m_clean;
    studytest::GlobalStateGuard m_guard;
    studytest::SampleStore m_store;
    ImportedOpenStudies m_open;
    IOpenStudies* m_openBefore = nullptr;
    SeriesPtr m_ct;
    SeriesPtr m_mr;
    SeriesPtr m_other;
};

// Each row sets the window, the method and the level before it makes a new page, as the texts are
// read while the page is made.
TEST_F(FusionTabOnDoe, TheLevelTextsFollowTheFusionTypeAndThresholdsShowTheFusedWindowsPixelValues)
{
    using Preset = ImageData::WindowLevelPreset;
    // The row of width 0 needs its own rule: the usual formula would give 40 - 0 + 0.5 = 40.5 as
    // the lower and 39.5 as the upper bound, the wrong way round. Both ends and every position
    // between them show the centre instead.
    const struct {
        int type;
        double width;  // lower bound in the lower/upper form
        double centre; // upper bound in the lower/upper form
        std::int32_t form;
        const wchar_t* low;
        const wchar_t* high;
        const wchar_t* at30;
    } cases[] = {
        {1, 400, 40, Preset::kFormWidthCentre, L" 0%", L" 100%", L"Translucency: 30%"},
        {2, 400, 40, Preset::kFormWidthCentre, L" 0%", L" 100%", L"Translucency: 30%"},
        // 40 - 400 / 2 + 0.5 and 40 + 400 / 2 - 0.5; 30 % of the way is -159.5 + 0.3 * 399.
        {3, 400, 40, Preset::kFormWidthCentre, L" -159.5", L" 239.5", L"Threshold: -39.8"},
        {5, 400, 40, Preset::kFormWidthCentre, L" -159.5", L" 239.5", L"Threshold: -39.8"},
        // A window of width 0 is a step at its centre.
        {4, 0, 40, Preset::kFormWidthCentre, L" 40.0", L" 40.0", L"Threshold: 40.0"},
        // The bounds themselves: -100 + 0.3 * 400.
        {3, -100, 300, Preset::kFormLowerUpper, L" -100.0", L" 300.0", L"Threshold: 20.0"},
        {7, 400, 40, Preset::kFormWidthCentre, L"", L"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << ", window " << c.width << "/" << c.centre);
        // In the lower/upper form these two members carry the bounds themselves, so width -100 and
        // centre 300 are a window from -100 to 300.
        m_registration.window.width = c.width;
        m_registration.window.centre = c.centre;
        m_registration.window.valueForm = c.form;
        m_segment->Record().SetFusionMethod(c.type);
        // One stored number serves both kinds of text: 30 is 30 % for types 1 and 2, and three
        // tenths of the way through the window for the threshold types.
        m_segment->Record().SetTranslucency(30);
        ASSERT_TRUE(MakePage());
        EXPECT_EQ(TextOf(P::IDC_STATIC1), c.low);
        EXPECT_EQ(TextOf(P::IDC_STATIC2), c.high);
        EXPECT_EQ(TextOf(P::IDC_TRANS), c.at30);
        // A level of -1 asks for the bare word without a value. Types below 3 are translucencies,
        // 3 to 5 thresholds, and 7 has no text at all.
        EXPECT_EQ(m_page->FormatLevelText(-1), c.type == 7 ? L"" : c.type < 3 ? L"Translucency" : L"Threshold");
        m_page->DestroyWindow();
    }
}

// A step by key changes the label at once but reaches the segment and the stored setting when the
// scroll ends, while dragging the thumb reaches the segment right away.
TEST_F(FusionTabOnDoe, AKeyStepToTheLeftWaitsForTheEndOfTheScroll)
{
    ASSERT_TRUE(MakePage());
    // The starting level has to differ from 29, or the checks below could not tell a waiting
    // change from one already made.
    ASSERT_EQ(m_segment->GetFusionSettings().GetTranslucency(), 30);
    Scroll(SB_LINELEFT, 29);
    EXPECT_EQ(m_segment->GetFusionSettings().GetTranslucency(), 30);
    EXPECT_EQ(Settings::GetFusionTranslucency(), 30);
    EXPECT_EQ(m_page->GetLevelText(), L"Translucency: 29%");
    Scroll(SB_ENDSCROLL, 29);
    EXPECT_EQ(m_segment->GetFusionSettings().GetTranslucency(), 29);
    EXPECT_EQ(Settings::GetFusionTranslucency(), 29);
    // No SB_ENDSCROLL follows here: the tracked position alone must bring 70 into the segment.
    Scroll(SB_THUMBTRACK, 70);
    EXPECT_EQ(m_segment->GetFusionSettings().GetTranslucency(), 70);
}

// Covers a click on the type already shown, which must leave the segment and the settings alone,
// then the change to the whole view, and the way back to a type with a region.
TEST_F(FusionTabOnDoe, TheCurrentDisplayTypeDoesNothingAndTheWholeViewTakesFlipAndEditingAway)
{
    ASSERT_TRUE(MakePage());
    ASSERT_TRUE(IsChecked(P::IDC_VERTICAL));
    Click(P::IDC_FLIP);
    ASSERT_TRUE(m_segment->GetFusionSettings().GetAlternateSide());
    ASSERT_TRUE(IsChecked(P::IDC_FLIP));
    // A copy taken before the click, so that a region made anew for the same type would show as a
    // difference.
    const FusionRegion before = m_segment->GetFusionSettings().GetRegion();
    // Another display type stored for CT with MR than the view shows: a click that stored the
    // current type would overwrite it.
    ASSERT_TRUE(Settings::SetFusionDisplayType("CT", "MR", "", 2));

    Click(P::IDC_VERTICAL);
    EXPECT_EQ(m_segment->GetFusionSettings().GetDisplayType(), FusionSettings::kTypeVertical);
    EXPECT_EQ(m_segment->GetFusionSettings().GetRegion(), before);
    EXPECT_TRUE(IsChecked(P::IDC_FLIP));
    EXPECT_EQ(Settings::GetFusionDisplayType("CT", "MR", ""), 2) << "nothing stored";

    // With the fused image over the whole view there is no other side to swap to and no region to
    // edit, so both buttons are disabled, and the flip set above no longer shows as checked.
    Click(P::IDC_WHOLE_VIEW);
    EXPECT_EQ(m_segment->GetFusionSettings().GetDisplayType(), FusionSettings::kTypeWholeView);
    EXPECT_TRUE(IsChecked(P::IDC_WHOLE_VIEW));
    EXPECT_FALSE(IsChecked(P::IDC_VERTICAL));
    EXPECT_FALSE(IsEnabled(P::IDC_FLIP));
    EXPECT_FALSE(IsEnabled(P::IDC_EDIT));
    EXPECT_FALSE(IsChecked(P::IDC_FLIP));

    Click(P::IDC_RECTANGLE);
    EXPECT_EQ(m_segment->GetFusionSettings().GetDisplayType(), FusionSettings::kTypeRectangle);
    // The region is the rectangle type's starting one, not what the vertical type left behind.
    EXPECT_EQ(m_segment->GetFusionSettings().GetRegion(), MakeFusionRegion(FusionSettings::kTypeRectangle));
    EXPECT_TRUE(IsEnabled(P::IDC_FLIP));
}

// The button works as a switch. The third click shows that editing can start again after it was
// ended, with the segment and the button's check agreeing each time.
TEST_F(FusionTabOnDoe, RegionEditingGoesOnAndOffAgainWithTheButton)
{
    ASSERT_TRUE(MakePage());
    ASSERT_TRUE(IsEnabled(P::IDC_EDIT));
    for (const bool editing : {true, false, true}) {
        SCOPED_TRACE(editing);
        Click(P::IDC_EDIT);
        EXPECT_EQ(m_segment->GetFusionSettings().IsRegionEditing(), editing);
        EXPECT_EQ(IsChecked(P::IDC_EDIT), editing);
    }
}

// With nothing to choose, the third selector is disabled and has no item, not even "none"; what it
// shows is its prompt, which must be the plain word without an ampersand.
TEST_F(FusionTabOnDoe, TheSeriesPromptShowsWithoutItsAccessKeyMark)
{
    ASSERT_TRUE(MakePage());
    auto& third = static_cast<CSeriesSelectionCtrl&>(Control(P::IDC_SERIES_SUBT));
    ASSERT_EQ(third.GetCount(), 0) << "no series correlated with the fused one";
    EXPECT_FALSE(third.IsWindowEnabled());
    EXPECT_EQ(third.GetCaption(), L"Series");
}

// A curved-MPR area, its window never made.
class CurvedMprArea final : public CEmbeddedWorkingAreaWnd {
public:
    std::wstring GetTitle() override { return L"Curved MPR"; }
    // The kind tells this area from other embedded ones; the window itself is not needed for it.
    int GetKind() const override { return kKindCurvedMPR; }
    // Returns a reference, so the list is a member and lives as long as the area. It stays empty.
    const std::vector<const Layouts::LAYOUTINFO*>& GetLayouts() override { return m_layouts; }
    UINT GetContextMenuId() override { return 0; }

private:
    std::vector<const Layouts::LAYOUTINFO*> m_layouts;
};

// The reformation view lies in the curved-MPR area, whose main view the test names.
class CurvedAreaOfView final : public WorkingAreaStandIn {
public:
    // Goes by the view's address: the reformation view lies in the area, and any other view, the
    // main view included, gets null, which means no embedded area.
    CEmbeddedWorkingAreaWnd* GetEmbeddedWorkingAreaOfView(IFrameView& view) override
    {
        return &view == reformation ? &area : nullptr;
    }
    IFrameView* reformation = nullptr;
    CurvedMprArea area;
};

class CurvedMainView final : public CurvedReformationStandIn {
public:
    // The area is not looked at, as the test has just one.
    IFrameView* GetMainView(CEmbeddedWorkingAreaWnd&) override { return main; }
    IFrameView* main = nullptr;
};

// For a view of the reformation or a transversal view of it, the page reads from and writes to the
// area's main view. A section view in the same area is not replaced, so the area alone does not
// decide; the view's kind does too.
TEST_F(FusionTabOnDoe, AReformationViewOfACurvedMprAreaGivesTheAreasMainViewToWorkOn)
{
    // Has no fusion segment of its own, so a fused series in the page's state can have come from
    // the main view alone.
    framestest::FakeView reformation;
    CurvedAreaOfView areas;
    areas.reformation = &reformation;
    CurvedMainView curved;
    curved.main = &m_view;
    const auto restoreAreas = OverrideWorkingAreaServices(areas);
    const auto restoreCurved = OverrideCurvedReformationServices(curved);
    const struct {
        const char* name;
        frames::ViewType kind;
        bool replaced;
    } cases[] = {
        {"a curved reformation view", frames::ViewType::CurvedReformation, true},
        {"a transversal view of the reformation", frames::ViewType::CprTransversal, true},
        {"a section view", frames::ViewType::Section, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reformation.kind = frames::ToKind(c.kind);
        m_frame->activeView = &reformation;
        m_view.selections = 0;
        // The segment is shared by the rows, and the click below toggles. Without this reset the
        // second row would turn the first row's flip off again and find false where it expects
        // true.
        m_segment->Record().SetAlternateSide(false);
        ASSERT_TRUE(MakePage());
        EXPECT_EQ(m_page->GetState().fusedSeries, c.replaced ? m_mr : nullptr) << "read from the main view";
        // In the section view's row this click has no fusion to work on: the segment stays
        // unflipped and the main view is not selected.
        Click(P::IDC_FLIP);
        EXPECT_EQ(m_segment->GetFusionSettings().GetAlternateSide(), c.replaced);
        EXPECT_EQ(m_view.selections, c.replaced ? 1 : 0) << "a change selects the main view";
        m_page->DestroyWindow();
    }
}

// Three segments with the same series and link flags: the page's own, one with its link number 7,
// and one with number 8. The page's changes must reach the first two and leave the third as it was
// made.
TEST_F(FusionTabOnDoe, LinkedSegmentsTakeEveryChangeButTheRegionEditingOfTheOwnView)
{
    RecordSegment* linked = AddFusionSegment();
    RecordSegment* other = AddFusionSegment();
    for (RecordSegment* segment : {m_segment, linked, other})
        segment->SetLinkFlags(1);
    m_segment->SetLinkNumber(7);
    linked->SetLinkNumber(7);
    other->SetLinkNumber(8);
    ASSERT_TRUE(MakePage());

    Click(P::IDC_FLIP);
    Click(P::IDC_RECTANGLE);
    Scroll(SB_THUMBPOSITION, 55);
    // Index 2 is the third item. The list holds the types 1 to 5 in order, so this chooses type 3,
    // the method checked below.
    static_cast<CChoiceButton&>(Control(P::IDC_TYPE_FUSION)).SetCurSel(2);
    // Sent by hand, in place of the notification a user's choice would bring; the page takes up
    // the new type on this message.
    m_page->SendMessage(WM_COMMAND, MAKELONG(P::IDC_TYPE_FUSION, 1), 0);
    // Done last and checked for each segment: editing is the one change that stays with the page's
    // own segment.
    Click(P::IDC_EDIT);

    const struct {
        const char* name;
        RecordSegment* segment;
        bool follows;
        bool editing;
    } cases[] = {
        {"own", m_segment, true, true}, {"linked", linked, true, false}, {"another link", other, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Values of another link's segment are those of AddFusionSegment: vertical, not flipped,
        // level 30 and method 1.
        const FusionSettings settings = c.segment->GetFusionSettings();
        EXPECT_EQ(settings.GetAlternateSide(), c.follows);
        EXPECT_EQ(settings.GetDisplayType(),
                  c.follows ? FusionSettings::kTypeRectangle : FusionSettings::kTypeVertical);
        EXPECT_EQ(settings.GetTranslucency(), c.follows ? 55 : 30);
        EXPECT_EQ(settings.GetFusionMethod(), c.follows ? 3 : 1);
        EXPECT_EQ(settings.IsRegionEditing(), c.editing);
    }
}

// One page goes through all the rows, so the contour type, item data 5, must be taken out and put
// back as the view changes.
TEST_F(FusionTabOnDoe, AThreeDViewShowingAFusedProjectionOffersNoContourType)
{
    FlagViews views;
    const auto restore = OverrideThreeDViewServices(views);
    // Looks for the item by its data, as the indices shift when an item is missing.
    const auto hasContour = [this] {
        auto& choice = static_cast<CChoiceButton&>(Control(P::IDC_TYPE_FUSION));
        for (int index = 0; index < choice.GetCount(); ++index) {
            if (choice.GetItemData(index) == 5)
                return true;
        }
        return false;
    };
    const auto typeItems = [this] {
        auto& choice = static_cast<CChoiceButton&>(Control(P::IDC_TYPE_FUSION));
        std::vector<DWORD_PTR> types;
        for (int index = 0; index < choice.GetCount(); ++index)
            types.push_back(choice.GetItemData(index));
        return types;
    };
    ASSERT_TRUE(MakePage());
    EXPECT_EQ(typeItems(), (std::vector<DWORD_PTR>{1, 2, 3, 4, 5}));
    // The contour type goes when a 3D view has bit 2 set beside bit 4, whether or not bit 1 is set
    // too: 2 | 4 and 1 | 2 | 4 drop it, 1 | 4 keeps it. In the last row the view is no 3D view, so
    // the same flags have no effect.
    const struct {
        const char* name;
        bool rendering;
        std::uint32_t flags;
        bool contour;
    } cases[] = {
        {"fused projection", true, 2 | 4, false},
        {"fused volume", true, 1 | 4, true},
        {"fused projection again", true, 1 | 2 | 4, false},
        {"a fusion image view", false, 2 | 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_view.rendering = c.rendering;
        views.flags = c.flags;
        m_page->ReadViewState();
        EXPECT_EQ(hasContour(), c.contour);
    }
    // Compares the whole list, so a contour type added twice or put in another place would fail as
    // well.
    EXPECT_EQ(typeItems(), (std::vector<DWORD_PTR>{1, 2, 3, 4, 5})) << "the contour type back at the end";
}

// First what the base and fused selectors offer, then the choice of "none", which may give the
// view another segment.
TEST_F(FusionTabOnDoe, TheSelectorsListWhatAFusionViewCanShowAndNoneRemovesTheFusedSeries)
{
    VolumesBut volumes;
    volumes.refused = m_other;
    const auto restore = workspace::OverrideSectionServices(volumes);
    const std::vector<ColorMaps::ColorMap> maps = ColorMaps::GetColorMapList();
    ASSERT_GE(maps.size(), 3u);
    m_provider.colorMap = maps[1];
    m_provider.fusionColorMap = maps[2];
    ASSERT_TRUE(MakePage());

    // Counts instead of searching, so a series listed twice fails as much as one left out.
    const std::vector<SeriesPtr> base = ItemsOf(P::IDC_SERIES_BASE);
    EXPECT_EQ(std::count(base.begin(), base.end(), m_ct), 1);
    EXPECT_EQ(std::count(base.begin(), base.end(), m_mr), 1);
    EXPECT_EQ(std::count(base.begin(), base.end(), m_other), 0) << "no volume of it for a fusion image view";

    const std::vector<SeriesPtr> fused = ItemsOf(P::IDC_SERIES_FUSION);
    ASSERT_EQ(fused.size(), 2u);
    EXPECT_EQ(fused[0], nullptr) << "\"none\" first";
    EXPECT_EQ(static_cast<CSeriesSelectionCtrl&>(Control(P::IDC_SERIES_FUSION)).GetLBText(0), L"None");
    EXPECT_EQ(fused[1], m_mr) << "the one series correlated with the base";

    // The page as it shows the fused series, for a look.
    m_page->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    qvtest::SaveWhenAsked(m_page->GetSafeHwnd(), "fusion-page.png");

    // The view as the segments know it: a view of the fusion segment, which leaving the fusion
    // may replace.
    m_pane.views = {&m_segmentSide.side};
    m_segmentSide.side.pane = &m_pane;
    // Together with side.pane above this closes the chain from the view to its side, the pane and
    // the segment. From here on GetFrameSegment gives whatever segment the pane is in.
    m_segment->AddPane(m_pane);
    m_view.side = &m_segmentSide.side;
    const auto restoreViews = workspace::OverrideViewServices(m_segmentSide);
    auto& selector = static_cast<CSeriesSelectionCtrl&>(Control(P::IDC_SERIES_FUSION));
    // Index 0 is the "none" item checked above. The command that follows tells the page of the
    // choice.
    selector.SetCurSel(0);
    m_page->SendMessage(WM_COMMAND, MAKELONG(P::IDC_SERIES_FUSION, 1), 0);
    // Asked anew through the pane: leaving the fusion may have moved the pane to another segment,
    // and m_segment need not be the view's any more.
    CSegment* now = m_segmentSide.side.GetSegment();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->GetFusionSettings().GetFusedSeries().series, nullptr);
    EXPECT_EQ(m_page->GetState().fusedSeries, nullptr) << "read again from the view";
}

// A section over the whole series, for computing its value histogram.
class WholeSeriesSection final : public odm::HistogramView {
public:
    // Holds the series by a counted pointer, so its image list stays available while the section
    // is in use.
    explicit WholeSeriesSection(const SeriesPtr& series) : m_series(series) {}
    bool HasSectionDataSource() const override { return true; }
    utility::intrusive_ptr<odm::ImageList_C> GetSectionImageList() const override { return m_series->GetImageList(); }

private:
    SeriesPtr m_series;
};

// The graph needs a third series and a histogram of both the fused and the third one. The test
// supplies these one by one and checks after each read that the page has not grown too early.
TEST_F(FusionTabOnDoe, AThirdSeriesWithBothHistogramsGrowsThePageByTheGraphAndItsEndShrinksIt)
{
    ASSERT_TRUE(MakePage());
    ASSERT_EQ(m_page->GetGraph(), nullptr);
    CRect before;
    m_page->GetWindowRect(&before);
    CRect client;
    m_page->GetClientRect(&client);
    // Half of the client width, rounded down, and a gap of 2: a client 201 wide would add 2 + 100
    // = 102 to the window's height.
    const int grownHeight = before.Height() + 2 + client.Width() / 2;
    const auto height = [this] {
        CRect window;
        m_page->GetWindowRect(&window);
        return window.Height();
    };

    // The correlation runs from the fused series to the third, not from the base. Both are set
    // before the page reads again.
    m_segment->Record().SetThirdSeries({m_other, {}});
    m_segment->Record().SetThirdCorrelation(correlationtest::Correlate(m_mr->GetSeriesUID(), m_other->GetSeriesUID()));
    m_page->ReadViewState();
    ASSERT_EQ(m_page->GetState().thirdSeries, m_other);
    EXPECT_EQ(m_page->GetGraph(), nullptr) << "no histogram of either series yet";
    EXPECT_EQ(height(), before.Height());

    // Computes the histogram so that the page can find it at its next read. The section is a
    // temporary that lives just for this statement.
    ASSERT_NE(m_mr->GetHistogram(std::make_unique<WholeSeriesSection>(m_mr).get()), nullptr);
    m_page->ReadViewState();
    EXPECT_EQ(m_page->GetGraph(), nullptr) << "the third series' histogram is missing";

    ASSERT_NE(m_other->GetHistogram(std::make_unique<WholeSeriesSection>(m_other).get()), nullptr);
    // The second read finds the graph already there and must not add its height again.
    for (const char* pass : {"first", "again"}) {
        SCOPED_TRACE(pass);
        m_page->ReadViewState();
        ASSERT_NE(m_page->GetGraph(), nullptr);
        EXPECT_NE(m_page->GetGraph()->IsWindowVisible(), FALSE);
        EXPECT_EQ(height(), grownHeight) << "grown once, by 2 + width / 2";
    }

    // Without a third series the graph goes and the page returns to its first height, although
    // both histograms still exist.
    m_segment->Record().SetThirdSeries({});
    m_page->ReadViewState();
    EXPECT_EQ(m_page->GetGraph(), nullptr);
    EXPECT_EQ(height(), before.Height());
}

// A 3D view and the shared colour maps each make the page drop the third series, though the
// segment's record still names it; the histogram pointers and the graph must go along with it.
TEST_F(FusionTabOnDoe, TheHistogramsGoWithTheThirdSeriesWhereverItIsDropped)
{
    ASSERT_TRUE(MakePage());
    m_segment->Record().SetThirdSeries({m_other, {}});
    m_segment->Record().SetThirdCorrelation(correlationtest::Correlate(m_mr->GetSeriesUID(), m_other->GetSeriesUID()));
    ASSERT_NE(m_mr->GetHistogram(std::make_unique<WholeSeriesSection>(m_mr).get()), nullptr);
    ASSERT_NE(m_other->GetHistogram(std::make_unique<WholeSeriesSection>(m_other).get()), nullptr);
    using Histograms = std::pair<const odm::SeriesHistogram*, const odm::SeriesHistogram*>;
    m_page->ReadViewState();
    // Makes sure there is something to drop: with both pointers null from the start, the checks
    // below would pass without the page doing anything.
    ASSERT_NE(m_page->GetHistograms(), (Histograms{nullptr, nullptr}));

    SegmentSideViews views;
    const struct {
        const char* name;
        bool threeD;
        bool shared;
    } cases[] = {{"a 3D view", true, false}, {"the shared colour maps", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_view.rendering = c.threeD;
        views.side.shared = c.shared;
        // Made anew in each pass and ended with it. In the 3D row `shared` is false, so there the
        // view's kind alone makes the difference.
        const auto restore = workspace::OverrideViewServices(views);
        m_page->ReadViewState();
        EXPECT_EQ(m_page->GetState().thirdSeries, nullptr);
        EXPECT_EQ(m_page->GetHistograms(), (Histograms{nullptr, nullptr}));
        EXPECT_EQ(m_page->GetGraph(), nullptr);
    }
}

// The entry at index 0 stands for the modality's default. It is the selected one when that default
// is shown and no map is stored for CT with MR; a stored map is selected in the list proper, even
// if it is the same map.
TEST_F(FusionTabOnDoe, TheColourMapSelectorsDefaultEntryIsTheModalitysAndMarkedOnlyForTheStoredDefault)
{
    const std::vector<ColorMaps::ColorMap> maps = ColorMaps::GetColorMapList();
    ASSERT_GE(maps.size(), 4u);
    const ColorMaps::ColorMap& ctDefault = maps[1];
    const ColorMaps::ColorMap& mrDefault = maps[2];
    const ColorMaps::ColorMap& other = maps[3];
    // The maps must be found again by their identifiers, unchanged; if two of them shared one, the
    // comparisons below could not tell them apart.
    for (const ColorMaps::ColorMap& map : {ctDefault, mrDefault, other})
        ASSERT_EQ(ColorMaps::GetColorMap(map.GetIdentifier()), map);
    Settings::SetModalityDefaultColorMap("CT", ColorMaps::ToSettingsColorMap(ctDefault));

    // The last two rows show that the direction counts: a default stored inverted matches the
    // inverted map but not the same map upright.
    const struct {
        const char* name;
        ColorMaps::ColorMap mrDefault;
        ColorMaps::ColorMap stored; // for CT with MR; empty: none
        ColorMaps::ColorMap shown;
        bool markedDefault;
    } cases[] = {
        {"the modality default shown, none stored", mrDefault, {}, mrDefault, true},
        {"another map shown", mrDefault, {}, other, false},
        {"the same map stored for the combination", mrDefault, mrDefault, mrDefault, false},
        {"an inverted default shown inverted", mrDefault.Flipped(), {}, mrDefault.Flipped(), true},
        {"an inverted default shown upright", mrDefault.Flipped(), {}, mrDefault, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::SetModalityDefaultColorMap("MR", ColorMaps::ToSettingsColorMap(c.mrDefault));
        // An empty map clears the entry, which the fourth row needs: the third row has stored one
        // for the same two modalities.
        Settings::SetFusionFusionColorMap("CT", "MR", "", ColorMaps::ToSettingsColorMap(c.stored));
        m_provider.colorMap = ctDefault;
        m_provider.fusionColorMap = c.shown;
        ASSERT_TRUE(MakePage());
        auto& base = static_cast<CColorMapSelector&>(Control(P::IDC_COLOR_MAP_BASE));
        auto& fused = static_cast<CColorMapSelector&>(Control(P::IDC_COLOR_MAP_FUSION));
        ASSERT_TRUE(base.HasDefaultEntry());
        EXPECT_EQ(base.GetDefaultColorMap(), ctDefault);
        ASSERT_TRUE(fused.HasDefaultEntry());
        EXPECT_EQ(fused.GetDefaultColorMap(), c.mrDefault);
        EXPECT_EQ(fused.GetSelectedColorMap(), c.shown);
        // Compares both ways, so a selection wrongly on the default entry fails just as one
        // wrongly off it.
        EXPECT_EQ(fused.GetSelectedIndex() == 0, c.markedDefault);
        m_page->DestroyWindow();
    }
}

// The one map shared by the views is the fused one. A choice for the base is therefore turned into
// its partner before it is shared, while a choice for the fused series is shared as it is.
TEST_F(FusionTabOnDoe, InTheSharedModeTheBaseChoiceSharesItsPartnerAndTheFusedChoiceItself)
{
    SegmentSideViews views;
    views.side.shared = true;
    const auto restore = workspace::OverrideViewServices(views);
    ASSERT_TRUE(MakePage());
    EXPECT_FALSE(IsEnabled(P::IDC_SERIES_BASE)) << "the shared maps hold the series";
    auto& base = static_cast<CColorMapSelector&>(Control(P::IDC_COLOR_MAP_BASE));
    auto& fused = static_cast<CColorMapSelector&>(Control(P::IDC_COLOR_MAP_FUSION));
    ASSERT_TRUE(base.IsWindowEnabled());
    ASSERT_FALSE(base.GetColorMaps().empty());
    ASSERT_FALSE(fused.GetColorMaps().empty());

    // A copy, which stays good whatever the page does to the selector's list after the choice.
    const ColorMaps::ColorMap baseChoice = base.GetColorMaps().front();
    base.SelectColorMap(baseChoice, false);
    m_page->SendMessage(WM_COMMAND, MAKELONG(P::IDC_COLOR_MAP_BASE, BN_CLICKED), 0);
    const ColorMaps::ColorMap partner = ColorMaps::GetPartnerColorMap(baseChoice.GetIdentifier());
    // Without a partner the next comparison would say nothing, so the test stops here if the
    // chosen map has none.
    ASSERT_TRUE(partner);
    EXPECT_EQ(Global_C::Instance().GetSharedColorMap(), partner);

    // Taken from the fused selector's own list and its far end; the shared map must become exactly
    // this one, with no partner looked up.
    const ColorMaps::ColorMap fusedChoice = fused.GetColorMaps().back();
    fused.SelectColorMap(fusedChoice, false);
    m_page->SendMessage(WM_COMMAND, MAKELONG(P::IDC_COLOR_MAP_FUSION, BN_CLICKED), 0);
    EXPECT_EQ(Global_C::Instance().GetSharedColorMap(), fusedChoice);
}

// The questions come with a plain window pointer: the page must be recognised and give its fused
// map's table, while the host around it must not pass for a fusion page.
TEST_F(FusionTabOnDoe, TheInterfaceLibraryFindsThePageAndItsFusedColourMapsTable)
{
    toolspanel::RegisterFusionPageQueries();
    const std::vector<ColorMaps::ColorMap> maps = ColorMaps::GetColorMapList();
    ASSERT_GE(maps.size(), 3u);
    m_provider.colorMap = maps[1];
    m_provider.fusionColorMap = maps[2];
    ASSERT_TRUE(MakePage());
    EXPECT_TRUE(IsFusionPage(m_page.get()));
    EXPECT_FALSE(IsFusionPage(&m_host));
    const ColorMaps::ColorMap fused = m_page->GetFusedColorMap();
    ASSERT_EQ(fused, maps[2]) << "the map the view shows over the base";
    const auto table = GetFusionColorMap(m_page.get());
    // The answer is optional, so its presence is checked before the table is read.
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(*table, fused.GetForm()->table);
    // Takes the services registered at the start away again, as they are process-wide and would
    // otherwise be there for the tests that follow.
    ui::SetToolsPanelServices(nullptr);
}

// Needs no frame or window: the maker gives a page object whose identifier, name and template can
// be asked before anything is created on screen.
TEST(FusionPageRegistration, TheFusionIdentifierMakesTheFusionPageOfTheFusionTab)
{
    toolspanel::RegisterFusionPage();
    // Looked up by identifier, as a caller without knowledge of the page's class would; the type
    // is then checked on the object made.
    const toolspanel::SubDialogMaker maker = toolspanel::FindSubDialogMaker(toolspanel::kFusionSubDialog);
    ASSERT_TRUE(maker);
    const std::unique_ptr<CToolsRollUpSubDialog> page = maker(toolspanel::kFusionSubDialog);
    ASSERT_NE(dynamic_cast<CToolsFusionTab*>(page.get()), nullptr);
    EXPECT_EQ(page->GetIdentifier(), toolspanel::kFusionSubDialog);
    EXPECT_EQ(page->GetName(), "Fusion");
    EXPECT_EQ(page->GetTemplateId(), static_cast<UINT>(IDD_TOOLS_FUSION_TAB));
    // Finds the tab by its name and then its row in the page table. A count of exactly 1 also
    // catches an identifier listed twice in the tab.
    const toolspanel::ToolsPageRow* tab = toolspanel::FindToolsPage(toolspanel::FindToolsPageByName(L"Fusion"));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(std::count(tab->subDialogs.begin(), tab->subDialogs.end(), toolspanel::kFusionSubDialog), 1);
    ui::SetToolsPanelServices(nullptr);
    // The maker is registered for the whole process, so it is removed at the end like the services
    // above.
    toolspanel::UnregisterSubDialogMaker(toolspanel::kFusionSubDialog);
}
}
