// The fusion page over a fusion segment of the frame's real segment manager and a fusion view
// the test answers for: the level texts and the slider, the display types with flip and region
// editing, changes reaching the linked segments, the contour type of a 3D view showing a fused
// projection, and the interface library's questions about the page.
#include "app/notify/NotificationCode.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/Registration.h"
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
#include "tests/toolspanel/ToolsTestScene.h"
#include "toolspanel/pages/CToolsFusionTab.h"
#include "ui/neighbours/ToolsPanel.h"
#include "workspace/neighbours/Sections.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/CSegment_Fusion_Image.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace fusiontabtest {

using P = CToolsFusionTab;
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

class FusionFrame : public CMainFrame {
public:
    IFrameView* GetActiveView() override { return activeView; }
    IFrameView* activeView = nullptr;
};

// A fusion segment whose record the test fills directly.
class RecordSegment : public CSegment_Fusion_Image {
public:
    FusionSettings& Record() { return m_fusionSettings; }
};

// A fusion view whose pixel values are written with one decimal.
class FusionView : public framestest::FakeView {
public:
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
    bool CanBuildVolumeFromSelection(std::int32_t, const odm::SeriesSubset& selection) override
    {
        return selection.series != nullptr;
    }
};

// The fused window 40/400 of every fusion view; a view's editing state the test sets.
class FusedWindow final : public RegistrationStandIn {
public:
    bool GetFusionWindowLevel(IFrameView&, bool base, ImageData::WindowLevelPreset& preset) override
    {
        if (base)
            return false;
        preset.centre = 40;
        preset.width = 400;
        return true;
    }
    bool IsRegionEditing(IFrameView&) override { return editing; }
    bool editing = false;
};

// A 3D view showing what `flags` says, with a fused series.
class FlagViews final : public ThreeDViewStandIn {
public:
    std::uint32_t GetDisplayFlags(C3DView&) override { return flags; }
    bool IsFusionAvailable(C3DView&, bool) override { return true; }
    std::uint32_t flags = 0;
};

SeriesPtr MakeSeries(const std::string& uid, const std::string& modality)
{
    SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    series->SetSeriesUID(uid);
    series->SetModality(modality);
    return series;
}

class FusionTab : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        framestest::MainFrameTest::SetUp();
        UseScreen({{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, true}});
        AfxSetResourceHandle(m_texts);
        frames::RegisterFrameServices();
        RegisterScreenSegmentServices();
        toolstest::ClearSettings();
        m_frame = LoadFrameFrom<FusionFrame>(kMainFrameResourceId);
        ASSERT_NE(m_frame, nullptr);
        m_manager = dynamic_cast<CSegmentManager*>(m_frame->GetSegmentManager());
        ASSERT_NE(m_manager, nullptr);
        m_base = MakeSeries("1.2.826.0.1.3680043.10.543.209.1", "CT");
        m_fused = MakeSeries("1.2.826.0.1.3680043.10.543.209.2", "MR");
        m_segment = AddFusionSegment();
        m_view.fusion = true;
        m_view.frameSegment = m_segment;
        m_view.series = m_base;
        m_frame->activeView = &m_view;
    }
    void TearDown() override
    {
        if (m_page && m_page->GetSafeHwnd() != nullptr)
            m_page->DestroyWindow();
        m_page.reset();
        if (m_host.GetSafeHwnd() != nullptr)
            m_host.DestroyWindow();
        if (m_frame != nullptr)
            m_frame->activeView = nullptr;
        framestest::MainFrameTest::TearDown();
        RegisterMainFrameMaker(nullptr);
        toolstest::ClearSettings();
    }

    // A fusion segment of the manager fusing MR over CT with a valid correlation, display type 1.
    RecordSegment* AddFusionSegment()
    {
        auto* segment = static_cast<RecordSegment*>(m_manager->AddSegment(std::make_unique<RecordSegment>()));
        segment->Record().SetSeriesPair({m_base, {}}, {m_fused, {}},
                                        correlationtest::Correlate(m_base->GetSeriesUID(), m_fused->GetSeriesUID()));
        segment->Record().SetDisplayType(FusionSettings::kTypeVertical);
        segment->Record().SetFusionMethod(1);
        return segment;
    }

    ::testing::AssertionResult MakePage()
    {
        if (m_host.GetSafeHwnd() == nullptr &&
            !m_host.CreateEx(0, AfxRegisterWndClass(0), L"fusion page", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 700,
                             100, 300, 500, nullptr, nullptr))
            return ::testing::AssertionFailure() << "no host";
        m_page = std::make_unique<CToolsFusionTab>();
        if (m_page->Create(IDD_TOOLS_FUSION_TAB, &m_host) == FALSE)
            return ::testing::AssertionFailure() << "the page's window is not made from its template";
        m_page->ShowWindow(SW_SHOW);
        return ::testing::AssertionSuccess();
    }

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
    FusionFrame* m_frame = nullptr;
    CSegmentManager* m_manager = nullptr;
    SeriesPtr m_base;
    SeriesPtr m_fused;
    RecordSegment* m_segment = nullptr;
    FusionView m_view;
    CWnd m_host;
    std::unique_ptr<CToolsFusionTab> m_page;
};

TEST_F(FusionTab, TheLevelTextsFollowTheFusionTypeAndThresholdsShowTheFusedWindowsPixelValues)
{
    const struct {
        int type;
        const wchar_t* low;
        const wchar_t* high;
        const wchar_t* at30;
    } cases[] = {
        {1, L" 0%", L" 100%", L"Translucency: 30%"},
        {2, L" 0%", L" 100%", L"Translucency: 30%"},
        // 40 - 400 / 2 + 0.5 and 40 + 400 / 2 - 0.5; 30 % of the way is -159.5 + 0.3 * 399.
        {3, L" -159.5", L" 239.5", L"Threshold: -39.8"},
        {5, L" -159.5", L" 239.5", L"Threshold: -39.8"},
        {7, L"", L"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        m_segment->Record().SetFusionMethod(c.type);
        m_segment->Record().SetTranslucency(30);
        ASSERT_TRUE(MakePage());
        EXPECT_EQ(TextOf(P::IDC_STATIC1), c.low);
        EXPECT_EQ(TextOf(P::IDC_STATIC2), c.high);
        EXPECT_EQ(TextOf(P::IDC_TRANS), c.at30);
        EXPECT_EQ(m_page->FormatLevelText(-1), c.type == 7 ? L"" : c.type < 3 ? L"Translucency" : L"Threshold");
        m_page->DestroyWindow();
    }
}

TEST_F(FusionTab, AKeyStepToTheLeftWaitsForTheEndOfTheScroll)
{
    ASSERT_TRUE(MakePage());
    ASSERT_EQ(m_segment->GetFusionSettings().GetTranslucency(), 30);
    Scroll(SB_LINELEFT, 29);
    EXPECT_EQ(m_segment->GetFusionSettings().GetTranslucency(), 30);
    EXPECT_EQ(Settings::GetFusionTranslucency(), 30);
    EXPECT_EQ(m_page->GetLevelText(), L"Translucency: 29%");
    Scroll(SB_ENDSCROLL, 29);
    EXPECT_EQ(m_segment->GetFusionSettings().GetTranslucency(), 29);
    EXPECT_EQ(Settings::GetFusionTranslucency(), 29);
    Scroll(SB_THUMBTRACK, 70);
    EXPECT_EQ(m_segment->GetFusionSettings().GetTranslucency(), 70);
}

TEST_F(FusionTab, TheCurrentDisplayTypeDoesNothingAndTheWholeViewTakesFlipAndEditingAway)
{
    ASSERT_TRUE(MakePage());
    ASSERT_TRUE(IsChecked(P::IDC_VERTICAL));
    Click(P::IDC_FLIP);
    ASSERT_TRUE(m_segment->GetFusionSettings().GetAlternateSide());
    ASSERT_TRUE(IsChecked(P::IDC_FLIP));
    const FusionRegion before = m_segment->GetFusionSettings().GetRegion();

    Click(P::IDC_VERTICAL);
    EXPECT_EQ(m_segment->GetFusionSettings().GetDisplayType(), FusionSettings::kTypeVertical);
    EXPECT_EQ(m_segment->GetFusionSettings().GetRegion(), before);
    EXPECT_TRUE(IsChecked(P::IDC_FLIP));

    Click(P::IDC_WHOLE_VIEW);
    EXPECT_EQ(m_segment->GetFusionSettings().GetDisplayType(), FusionSettings::kTypeWholeView);
    EXPECT_TRUE(IsChecked(P::IDC_WHOLE_VIEW));
    EXPECT_FALSE(IsChecked(P::IDC_VERTICAL));
    EXPECT_FALSE(IsEnabled(P::IDC_FLIP));
    EXPECT_FALSE(IsEnabled(P::IDC_EDIT));
    EXPECT_FALSE(IsChecked(P::IDC_FLIP));

    Click(P::IDC_RECTANGLE);
    EXPECT_EQ(m_segment->GetFusionSettings().GetDisplayType(), FusionSettings::kTypeRectangle);
    EXPECT_EQ(m_segment->GetFusionSettings().GetRegion(), MakeFusionRegion(FusionSettings::kTypeRectangle));
    EXPECT_TRUE(IsEnabled(P::IDC_FLIP));
}

TEST_F(FusionTab, LinkedSegmentsTakeEveryChangeButTheRegionEditingOfTheOwnView)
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
    static_cast<CChoiceButton&>(Control(P::IDC_TYPE_FUSION)).SetCurSel(2);
    m_page->SendMessage(WM_COMMAND, MAKELONG(P::IDC_TYPE_FUSION, 1), 0);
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
        const FusionSettings settings = c.segment->GetFusionSettings();
        EXPECT_EQ(settings.GetAlternateSide(), c.follows);
        EXPECT_EQ(settings.GetDisplayType(),
                  c.follows ? FusionSettings::kTypeRectangle : FusionSettings::kTypeVertical);
        EXPECT_EQ(settings.GetTranslucency(), c.follows ? 55 : 30);
        EXPECT_EQ(settings.GetFusionMethod(), c.follows ? 3 : 1);
        EXPECT_EQ(settings.IsRegionEditing(), c.editing);
    }
}

TEST_F(FusionTab, AThreeDViewShowingAFusedProjectionOffersNoContourType)
{
    FlagViews views;
    const auto restore = OverrideThreeDViewServices(views);
    const auto hasContour = [this] {
        auto& choice = static_cast<CChoiceButton&>(Control(P::IDC_TYPE_FUSION));
        for (int index = 0; index < choice.GetCount(); ++index) {
            if (choice.GetItemData(index) == 5)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(MakePage());
    EXPECT_TRUE(hasContour());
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
}

TEST_F(FusionTab, TheInterfaceLibraryFindsThePageAndItsFusedColourMap)
{
    toolspanel::RegisterFusionPage();
    ASSERT_TRUE(MakePage());
    EXPECT_TRUE(IsFusionPage(m_page.get()));
    EXPECT_FALSE(IsFusionPage(&m_host));
    const ColorMaps::ColorMap fused = m_page->GetFusedColorMap();
    const auto table = GetFusionColorMap(m_page.get());
    ASSERT_EQ(table.has_value(), static_cast<bool>(fused));
    if (fused) {
        EXPECT_EQ(*table, fused.GetForm()->table);
    }
    ui::SetToolsPanelServices(nullptr);
    toolspanel::UnregisterSubDialogMaker(toolspanel::kFusionSubDialog);
}

}
