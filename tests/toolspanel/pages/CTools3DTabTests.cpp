// The 3D sub-dialog over the frames' fake 3D views and Doe^Peter's CT and MR series: the display
// mode buttons, the section planes and their online switch, the view's switches and reset
// buttons, the clipping list with the marked and correlated structures, the two series lists and
// what closing studies leaves of them, the enabled states, and the layouts menu.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/VolumeRendering.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/controls/ComboBoxMessages.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/InputFunctions.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/ViewToolSettings.h"
#include "tests/MenuScript.h"
#include "tests/frames/fakes/FakePane.h"
#include "tests/WindowScreenshot.h"
#include "tests/ui/controls/ControlPixels.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/toolspanel/pages/ThreeDTabScene.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/ThreeDPageRegistration.h"
#include "toolspanel/panel/SubDialogMakers.h"
#include "ui/UiStartup.h"
#include "ui/menus/MenuPayloadTable.h"
#include "workspace/layouts/Layouts.h"
#include "workspace/pickers/CLayoutPreviewMenuButton.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace threedtabtest {

using Calls = std::vector<std::string>;

class ThreeDTab : public ThreeDTabScene {
protected:
    // The page made for an active 3D view of the CT series with display flags 1; the view, or
    // null when the page could not be made.
    framestest::FakeView* ShowRenderingPage()
    {
        framestest::FakeView& rendering = AddView(m_ct, true);
        m_threeD.Of(rendering).flags = 1;
        Activate(&rendering);
        if (const ::testing::AssertionResult made = MakePage(); !made) {
            ADD_FAILURE() << made.message();
            return nullptr;
        }
        return &rendering;
    }
};

TEST_F(ThreeDTab, IsMadeByItsMakerUnderItsName)
{
    toolspanel::RegisterThreeDPage();
    const toolspanel::SubDialogMaker maker = toolspanel::FindSubDialogMaker(toolspanel::kThreeDSubDialog);
    ASSERT_TRUE(maker);
    const std::unique_ptr<CToolsRollUpSubDialog> page = maker(toolspanel::kThreeDSubDialog);
    ASSERT_NE(dynamic_cast<CTools3DTab*>(page.get()), nullptr);
    EXPECT_EQ(page->GetName(), "3DTab");
    EXPECT_EQ(page->GetTemplateId(), static_cast<UINT>(IDD_TOOLS_3D_TAB));
    EXPECT_EQ(page->GetIdentifier(), 0x400001);
    toolspanel::UnregisterSubDialogMaker(toolspanel::kThreeDSubDialog);
}

// The two command buttons show the first line of their commands' prompts; before any view is read
// the series list and its label are disabled.
TEST_F(ThreeDTab, TheCommandButtonsShowTheirPromptsAndTheSeriesListStartsDisabled)
{
    const auto tooltipOf = [this](int id) {
        std::wstring text;
        auto& button = static_cast<CButtonEx&>(Control(id));
        if (CToolTipCtrl* tip = button.GetToolTip())
            tip->GetText(text, &button);
        return text;
    };
    Activate(nullptr);
    m_page = std::make_unique<Tab>();
    m_pageHost.CreateEx(0, AfxRegisterWndClass(0), L"3D page", WS_POPUP | WS_VISIBLE, 700, 40, 300, 560, nullptr,
                        nullptr);
    ASSERT_TRUE(m_page->Create(IDD_TOOLS_3D_TAB, &m_pageHost));
    EXPECT_FALSE(IsEnabled(Tab::IDC_STATIC_SERIES));
    EXPECT_FALSE(IsEnabled(Tab::IDC_COMBO_SERIESTYPE));
    EXPECT_EQ(tooltipOf(Tab::IDC_CREATE_3D_VIEW), L"Show the series in a 3D view");
    EXPECT_EQ(tooltipOf(Tab::IDC_VOLUME_RENDERING_SETTINGS), L"Show the volume rendering settings");
}

// Each display button on a 3D view showing what `flags` says with projection mode `mode`: the
// flags and mode the view ends with, and the buttons checked afterwards. The fused bit (4) stays.
TEST_F(ThreeDTab, TheDisplayButtonsSwitchBetweenRenderingAndProjectionsAndHideWhatIsShownAgain)
{
    struct Case {
        const char* what;
        std::uint32_t flags;
        int mode;
        int button;
        std::uint32_t flagsAfter;
        int modeAfter;
        int checkedAfter; // 0: none of the four
    };
    const Case cases[] = {
        {"maximum while it is shown", 3, 1, Tab::IDC_VLMRND_IP_MAX, 0, 1, 0},
        {"maximum while average is shown", 3, 2, Tab::IDC_VLMRND_IP_MAX, 3, 1, Tab::IDC_VLMRND_IP_MAX},
        {"minimum over volume rendering", 1, 1, Tab::IDC_VLMRND_IP_MIN, 3, 0, Tab::IDC_VLMRND_IP_MIN},
        {"average with nothing shown", 0, 1, Tab::IDC_VLMRND_IP_AVG, 3, 2, Tab::IDC_VLMRND_IP_AVG},
        {"volume rendering while it is shown", 1, 1, Tab::IDC_VOLUME_RENDERING, 0, 1, 0},
        {"volume rendering over a projection", 3, 0, Tab::IDC_VOLUME_RENDERING, 1, 0, Tab::IDC_VOLUME_RENDERING},
        {"volume rendering with nothing shown", 0, 1, Tab::IDC_VOLUME_RENDERING, 1, 1, Tab::IDC_VOLUME_RENDERING},
        {"maximum with a fused series", 5, 1, Tab::IDC_VLMRND_IP_MAX, 7, 1, Tab::IDC_VLMRND_IP_MAX},
    };
    framestest::FakeView& view = AddView(m_ct, true);
    Activate(&view);
    ASSERT_TRUE(MakePage());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_threeD.Of(view).flags = c.flags;
        m_threeD.Of(view).projectionMode = c.mode;
        Reread();
        Click(c.button);
        EXPECT_EQ(m_threeD.Of(view).flags, c.flagsAfter);
        EXPECT_EQ(m_threeD.Of(view).projectionMode, c.modeAfter);
        for (const int button :
             {Tab::IDC_VOLUME_RENDERING, Tab::IDC_VLMRND_IP_MAX, Tab::IDC_VLMRND_IP_AVG, Tab::IDC_VLMRND_IP_MIN})
            EXPECT_EQ(IsChecked(button), button == c.checkedAfter) << button;
    }
}

// The planes follow their check boxes: axial is section 0, sagittal 1, coronal 2, each added with
// the online value and removed when unchecked; a linked 3D view is acted on too.
TEST_F(ThreeDTab, ThePlaneChecksAddAndRemoveTheirSectionsWithTheOnlineValue)
{
    framestest::FakeView& rendering = AddView(m_ct, true);
    framestest::FakeView& image = AddView(m_ct, false);
    m_threeD.linked[&image] = &rendering;
    struct Case {
        framestest::FakeView* active;
        int plane;
        bool online;
        Calls calls;
    };
    const Case cases[] = {
        {&rendering, Tab::IDC_CHECKAXIAL, false, {"add section 0", "remove section 0"}},
        {&rendering, Tab::IDC_CHECKSAGITTAL, true, {"add section 1 online", "remove section 1"}},
        {&image, Tab::IDC_CHECKCORONAL, false, {"add section 2", "remove section 2"}},
    };
    Activate(&rendering);
    ASSERT_TRUE(MakePage());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plane);
        Activate(c.active);
        Reread();
        if (c.online != IsChecked(Tab::IDC_CHECKONLINE)) {
            // The online switch is enabled only with a plane: it is set in the view first.
            Control(Tab::IDC_CHECKONLINE).SendMessage(BM_SETCHECK, c.online ? BST_CHECKED : BST_UNCHECKED);
        }
        m_threeD.calls.clear();
        Click(c.plane);
        Click(c.plane);
        EXPECT_EQ(m_threeD.calls, c.calls);
        EXPECT_TRUE(m_threeD.Of(rendering).sections.empty());
    }
}

// With no plane the clipping list is empty and disabled; a plane fills it from the series'
// structures in the structure order, the first of RT type 1 marked, each item in its colour; a
// structure the correlated MR series holds too is listed once, the MR's own after the CT's.
TEST_F(ThreeDTab, TheClippingListNeedsAPlaneAndListsEachStructureOnceTheFirstOfType1Marked)
{
    auto liver = m_structures.Add(m_ct, L"Liver", 0x112233, 0, 2);
    auto body = m_structures.Add(m_ct, L"Body", 0xAA0000, 1, 1);
    auto skin = m_structures.Add(m_ct, L"Skin", 0x00BB00, 1, 3);
    auto brain = m_structures.Add(m_mr, L"Brain", 0x0000CC, 0, 0);
    m_structures.bySeries[m_mr.get()].push_back(liver);
    Settings::Set3DViewShowVoisFromCorrelatedSeries(true);
    framestest::FakeView& view = AddView(m_ct, true);
    m_threeD.Of(view).flags = 1;
    m_threeD.Of(view).clipping = skin;
    Activate(&view);
    ASSERT_TRUE(MakePage());
    EXPECT_TRUE(ClipTexts().empty());
    EXPECT_FALSE(IsEnabled(Tab::IDC_CMB_CLIP_VOI));

    m_threeD.Of(view).sections[0] = false;
    Reread();
    const std::wstring ct = odm::SeriesBase_C::FormatLabel(m_ct.get(), 5, L" ");
    const std::wstring mr = odm::SeriesBase_C::FormatLabel(m_mr.get(), 5, L" ");
    EXPECT_EQ(ClipTexts(), (std::vector<std::wstring>{L"None", L"* Body (" + ct + L")", L"Liver (" + ct + L")",
                                                      L"Skin (" + ct + L")", L"Brain (" + mr + L")"}));
    EXPECT_TRUE(IsEnabled(Tab::IDC_CMB_CLIP_VOI));
    uitest::PaintWhole(m_pageHost.GetSafeHwnd());
    qvtest::SaveWhenAsked(m_pageHost.GetSafeHwnd(), "3d-page.png");
    auto& clip = static_cast<CColoredChoiceButton&>(Control(Tab::IDC_CMB_CLIP_VOI));
    EXPECT_EQ(clip.GetCurSel(), 3) << "the view's clipping structure";
    COLORREF colour = 0;
    ASSERT_TRUE(clip.GetItemColor(1, colour));
    EXPECT_EQ(colour, RGB(0xAA, 0x00, 0x00));
    ASSERT_TRUE(clip.GetItemColor(4, colour));
    EXPECT_EQ(colour, RGB(0x00, 0x00, 0xCC));

    // Choosing an item clips with its structure; "None" with none.
    clip.SetCurSel(2);
    m_page->SendMessage(WM_COMMAND, MAKELONG(Tab::IDC_CMB_CLIP_VOI, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(clip.GetSafeHwnd()));
    EXPECT_EQ(m_threeD.Of(view).clipping, liver);
    clip.SetCurSel(0);
    m_page->SendMessage(WM_COMMAND, MAKELONG(Tab::IDC_CMB_CLIP_VOI, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(clip.GetSafeHwnd()));
    EXPECT_EQ(m_threeD.Of(view).clipping, nullptr);
    EXPECT_EQ(m_threeD.Of(view).redrawMarks, 2);

    // A projection shown disables the list; no plane empties it.
    m_threeD.Of(view).flags = 3;
    Reread();
    EXPECT_FALSE(IsEnabled(Tab::IDC_CMB_CLIP_VOI));
    m_threeD.Of(view).flags = 1;
    m_threeD.Of(view).sections.clear();
    Reread();
    EXPECT_TRUE(ClipTexts().empty());
    EXPECT_FALSE(IsEnabled(Tab::IDC_CMB_CLIP_VOI));
    static_cast<void>(body);
    static_cast<void>(brain);
}

// The view's switches and the two reset buttons: what each does to a 3D view shown directly and
// to one an image view is linked with (outline and orbit only act directly), the settings they
// store and the notifications they send.
TEST_F(ThreeDTab, TheViewSwitchesAndResetButtonsActOnTheDirectOrLinked3DView)
{
    struct Case {
        const char* what;
        int control;
        Calls direct;
        Calls linked;
        NotificationCode sent; // ActiveViewChanged: none expected
    };
    const Case cases[] = {
        {"outline", Tab::IDC_VOLUME, {"outline on", "redraw"}, {}, NotificationCode::ActiveViewChanged},
        {"cropping cube",
         Tab::IDC_CROPPING_VOLUME,
         {"cube shown", "redraw"},
         {"cube shown", "redraw"},
         NotificationCode::ActiveViewChanged},
        {"crop", Tab::IDC_CROP, {"cropping on"}, {"cropping on"}, NotificationCode::ActiveViewChanged},
        {"orbit", Tab::IDC_ORBIT_VISIBLE, {"orbit on", "redraw"}, {}, NotificationCode::ActiveViewChanged},
        {"reset cropping",
         Tab::IDC_RESET_CROPPING,
         {"reset cropping"},
         {"reset cropping"},
         NotificationCode::ViewModeChanged},
        {"reset zoom",
         Tab::IDC_RESET_ZOOM_AND_PAN,
         {"reset zoom and pan"},
         {"reset zoom and pan"},
         NotificationCode::ViewModeChanged},
        {"correlated structures", Tab::IDC_CORRELATED_VOIS, {}, {}, NotificationCode::RoiToolChanged},
    };
    framestest::FakeView& rendering = AddView(m_ct, true);
    framestest::FakeView& image = AddView(m_ct, false);
    m_threeD.linked[&image] = &rendering;
    Activate(&rendering);
    ASSERT_TRUE(MakePage());
    for (const Case& c : cases) {
        for (framestest::FakeView* active : {&rendering, &image}) {
            SCOPED_TRACE(std::string(c.what) + (active == &image ? ", linked" : ", direct"));
            toolstest::ClearSettings();
            m_threeD.Of(rendering) = framefakes::FakeThreeDViews::View{};
            m_threeD.Of(rendering).series = m_ct;
            m_threeD.Of(rendering).flags = 1;
            Activate(active);
            Reread();
            // Every switch is enabled for the test: the enabled states have a test of their own.
            Control(c.control).EnableWindow(TRUE);
            framestest::NotificationRecorder<NotificationCode::ViewModeChanged> viewChanges;
            framestest::NotificationRecorder<NotificationCode::RoiToolChanged> toolChanges;
            m_threeD.calls.clear();
            Click(c.control);
            EXPECT_EQ(m_threeD.calls, active == &image ? c.linked : c.direct);
            EXPECT_EQ(viewChanges.received.size(), c.sent == NotificationCode::ViewModeChanged ? 1u : 0u);
            EXPECT_EQ(toolChanges.received.size(), c.sent == NotificationCode::RoiToolChanged ? 1u : 0u);
            if (!viewChanges.received.empty()) {
                EXPECT_EQ(viewChanges.received[0].first, reinterpret_cast<UINT_PTR>(m_page.get()));
                EXPECT_EQ(viewChanges.received[0].second, GetViewBaseServices().ViewToMessageValue(&rendering))
                    << "the 3D view acted on, also when reached through the image view";
            }
        }
    }
}

// The settings the switches store: the cropping cube's and the correlated structures'.
TEST_F(ThreeDTab, TheCubeAndCorrelatedSwitchesStoreTheirSettings)
{
    ASSERT_NE(ShowRenderingPage(), nullptr);
    Click(Tab::IDC_CROPPING_VOLUME);
    Click(Tab::IDC_CORRELATED_VOIS);
    EXPECT_TRUE(Settings::Get3DViewCroppingCubeVisible());
    EXPECT_TRUE(Settings::Get3DViewShowVoisFromCorrelatedSeries());
    Click(Tab::IDC_CROPPING_VOLUME);
    Click(Tab::IDC_CORRELATED_VOIS);
    EXPECT_FALSE(Settings::Get3DViewCroppingCubeVisible());
    EXPECT_FALSE(Settings::Get3DViewShowVoisFromCorrelatedSeries());
}

// Switching online on moves the sections present to the selected point (notification 81); with
// no section there is nothing to move.
TEST_F(ThreeDTab, OnlineOnWithASectionSendsThePointSelectionNotification)
{
    framestest::FakeView* shown = ShowRenderingPage();
    ASSERT_NE(shown, nullptr);
    framestest::FakeView& rendering = *shown;
    struct Case {
        bool withSection;
        std::size_t notifications;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.withSection);
        m_threeD.Of(rendering).sections.clear();
        if (c.withSection)
            m_threeD.Of(rendering).sections[1] = false;
        Reread();
        Control(Tab::IDC_CHECKONLINE).EnableWindow(TRUE);
        framestest::NotificationRecorder<NotificationCode::PointSelectionChanged> points;
        Click(Tab::IDC_CHECKONLINE);
        EXPECT_EQ(points.received.size(), c.notifications);
        if (c.withSection) {
            EXPECT_TRUE(m_threeD.Of(rendering).sections[1]) << "the section follows the point";
        }
    }
}

// The nine values read from the 3D view: the planes and online only outside a projection, the
// outline only for a 3D view shown directly, the cube from the drawer's on/off state or its cube
// flag; a view without a drawer gives neither, a 3D view without a live window nothing at all.
TEST_F(ThreeDTab, ReadingTheViewTakesThePlanesOutsideProjectionsAndTheOutlineOnlyDirectly)
{
    framestest::FakeView& rendering = AddView(m_ct, true);
    framestest::FakeView& image = AddView(m_ct, false);
    framestest::FakeView& closed = AddView(m_ct, true);
    m_threeD.linked[&image] = &rendering;
    enum class Active { Direct, Linked, WithoutWindow };
    struct Drawer {
        bool present;
        bool enabled;
        bool outline;
        bool cube;
    };
    struct Case {
        const char* what;
        Active active;
        std::uint32_t flags;
        Drawer drawer;
        std::vector<int> checked; // in the order of the page's values
    };
    const Case cases[] = {
        {"direct", Active::Direct, 1, {true, false, true, true}, {1, 1, 0, 1, 1, 1, 1, 0, 0}},
        {"direct, projecting", Active::Direct, 3, {true, false, true, true}, {0, 0, 0, 0, 1, 1, 1, 0, 0}},
        {"linked", Active::Linked, 1, {true, false, true, true}, {1, 1, 0, 1, 0, 1, 1, 0, 0}},
        {"drawer on alone", Active::Direct, 1, {true, true, false, false}, {1, 1, 0, 1, 0, 1, 1, 0, 0}},
        {"drawer off, no flags", Active::Direct, 1, {true, false, false, false}, {1, 1, 0, 1, 0, 0, 1, 0, 0}},
        {"no drawer", Active::Direct, 1, {false, true, true, true}, {1, 1, 0, 1, 0, 0, 1, 0, 0}},
        {"no live window", Active::WithoutWindow, 1, {true, true, true, true}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    Activate(&rendering);
    ASSERT_TRUE(MakePage());
    closed.window->DestroyWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        framestest::FakeView& active = c.active == Active::Direct   ? rendering
                                       : c.active == Active::Linked ? image
                                                                    : closed;
        auto& record = m_threeD.Of(c.active == Active::WithoutWindow ? closed : rendering);
        record.flags = c.flags;
        record.sections = {{0, false}, {2, true}};
        record.cropping = true;
        record.hasDrawer = c.drawer.present;
        record.drawer = {c.drawer.enabled, c.drawer.outline, c.drawer.cube, false};
        Activate(&active);
        m_page->ReadViewState(&active);
        std::vector<int> values;
        values.reserve(Tab::kCheckValueCount);
        for (int value = 0; value < Tab::kCheckValueCount; ++value)
            values.push_back(m_page->GetCheckValue(static_cast<Tab::CheckValue>(value)));
        EXPECT_EQ(values, c.checked);
        EXPECT_EQ(IsChecked(Tab::IDC_CHECKCORONAL), c.checked[Tab::kCoronal] != 0);
    }
}

// The enabled state of every control the enable rules name and the checks of the four display
// buttons, for each kind of active view, display flags, segment and view mode. The columns of
// `enabled`, in order: layouts, 3D view, the four display buttons, settings, the three planes,
// online, view separator, clip label, correlated, outline, orbit, cube, crop, rendering separator,
// sections separator, series label, fused label; of `checked`: volume rendering, maximum,
// average, minimum. 'x' enabled or checked, '.' not.
TEST_F(ThreeDTab, TheControlsAreEnabledAsTheViewItsSegmentAndItsVolumeAllow)
{
    const int columns[] = {
        Tab::IDC_3D_LAYOUTS,
        Tab::IDC_CREATE_3D_VIEW,
        Tab::IDC_VOLUME_RENDERING,
        Tab::IDC_VLMRND_IP_MAX,
        Tab::IDC_VLMRND_IP_AVG,
        Tab::IDC_VLMRND_IP_MIN,
        Tab::IDC_VOLUME_RENDERING_SETTINGS,
        Tab::IDC_CHECKAXIAL,
        Tab::IDC_CHECKSAGITTAL,
        Tab::IDC_CHECKCORONAL,
        Tab::IDC_CHECKONLINE,
        Tab::IDC_STATIC_VIEW,
        Tab::IDC_STATIC_CLIP,
        Tab::IDC_CORRELATED_VOIS,
        Tab::IDC_VOLUME,
        Tab::IDC_ORBIT_VISIBLE,
        Tab::IDC_CROPPING_VOLUME,
        Tab::IDC_CROP,
        Tab::IDC_STATIC_VR,
        Tab::IDC_STATIC_MPR,
        Tab::IDC_STATIC_SERIES,
        Tab::IDC_STATIC_SERIES_FUSED,
    };
    const int checkColumns[] = {Tab::IDC_VOLUME_RENDERING, Tab::IDC_VLMRND_IP_MAX, Tab::IDC_VLMRND_IP_AVG,
                                Tab::IDC_VLMRND_IP_MIN};
    enum class Kind { Direct, Linked, Image, ImageWithoutVolume, Section };
    enum class Pairing { Plain, LinkedPair, PairFlag, NoSegment };
    struct Case {
        const char* what;
        Kind kind;
        std::uint32_t flags;
        Pairing pairing;
        int viewMode;
        bool section;
        const char* enabled;
        const char* checked;
    };
    const Case cases[] = {
        {"3D view rendering", Kind::Direct, 1, Pairing::Plain, 0, false, "xxxxxxxxxx.xxxxxxxxxxx", "x..."},
        {"3D view with a plane", Kind::Direct, 1, Pairing::Plain, 0, true, "xxxxxxxxxxxxxxxxxxxxxx", "x..."},
        {"3D view projecting", Kind::Direct, 3, Pairing::Plain, 0, true, "xxxxxxx....x.xxxxxx.xx", ".x.."},
        {"3D view showing nothing", Kind::Direct, 0, Pairing::Plain, 0, false, "xxxxxx.xxx.xxxxxxxxxxx", "...."},
        {"3D view of a linked pair", Kind::Direct, 1, Pairing::LinkedPair, 0, false, "...........xxxxx.....x", "...."},
        {"3D view with the pair flag", Kind::Direct, 1, Pairing::PairFlag, 0, false, ".xxxxxxxxx.xxxxxxxxxxx", "x..."},
        {"3D view without a segment", Kind::Direct, 1, Pairing::NoSegment, 0, false, "...........xxxxx.....x", "...."},
        {"3D view moving the cube", Kind::Direct, 1, Pairing::Plain, 82, false, "xxxxxxxxxx.xxxxx..xxxx", "x..."},
        {"3D view moving the cube, active", Kind::Direct, 1, Pairing::Plain, 83, false, "xxxxxxxxxx.xxxxx..xxxx",
         "x..."},
        {"3D view turning the cube", Kind::Direct, 1, Pairing::Plain, 92, false, "xxxxxxxxxx.xxxxx..xxxx", "x..."},
        {"image view linked to a 3D view", Kind::Linked, 1, Pairing::Plain, 0, false, "xxxxxx.xxx.x....xxxxx.", "...."},
        {"image view linked to a projecting 3D view", Kind::Linked, 3, Pairing::Plain, 0, false,
         "xxxxxx.....x....xxx.x.", "...."},
        {"image view", Kind::Image, 0, Pairing::Plain, 0, false, "xxxxxx............x.x.", "...."},
        {"image view of no volume", Kind::ImageWithoutVolume, 0, Pairing::Plain, 0, false, "....................x.",
         "...."},
        {"section view linked to a 3D view", Kind::Section, 1, Pairing::Plain, 0, false, ".......xxx.x....xx.xx.",
         "...."},
    };
    framestest::FakeView& rendering = AddView(m_ct, true);
    framestest::FakeView& linking = AddView(m_ct, false);
    m_threeD.linked[&linking] = &rendering;
    framestest::FakeView& image = AddView(m_ct, false);
    framestest::FakeView& flat = AddView(m_mr, false);
    framefakes::FakeSegment sectionSegment;
    SectionView section(sectionSegment);
    Linked3DView sectionThreeD;
    LinkedSections sections(section, sectionThreeD);
    const auto sectionsInPlace = views::OverrideSectionServices(sections);
    m_volumes->volumes = {m_ct.get()};
    Activate(&rendering);
    ASSERT_TRUE(MakePage());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IFrameView& active = c.kind == Kind::Direct    ? static_cast<IFrameView&>(rendering)
                             : c.kind == Kind::Linked  ? linking
                             : c.kind == Kind::Image   ? image
                             : c.kind == Kind::Section ? static_cast<IFrameView&>(section)
                                                       : flat;
        IFrameView& target = c.kind == Kind::Section ? static_cast<IFrameView&>(sectionThreeD) : rendering;
        framefakes::FakeSegment& segment =
            c.kind == Kind::Section ? sectionSegment : SegmentOf(static_cast<framestest::FakeView&>(active));
        segment.linkedPair = c.pairing == Pairing::LinkedPair;
        segment.pairFlags = c.pairing == Pairing::LinkedPair ? 3 : c.pairing == Pairing::PairFlag ? 1 : 0;
        if (c.kind != Kind::Section)
            static_cast<framestest::FakeView&>(active).frameSegment =
                c.pairing == Pairing::NoSegment ? nullptr : &segment;
        auto& record = m_threeD.Of(target);
        record.flags = c.flags;
        record.sections.clear();
        if (c.section)
            record.sections[0] = false;
        rendering.viewMode = c.viewMode;
        m_frame->activeView = &active;
        Reread();
        std::string states;
        for (const int control : columns)
            states += IsEnabled(control) ? 'x' : '.';
        EXPECT_EQ(states, c.enabled);
        std::string checks;
        for (const int control : checkColumns)
            checks += IsChecked(control) ? 'x' : '.';
        EXPECT_EQ(checks, c.checked);
        if (c.kind != Kind::Section)
            static_cast<framestest::FakeView&>(active).frameSegment = &segment;
    }
    m_frame->activeView = nullptr;
    m_page->ReadViewState(nullptr);
}

// The series list holds every open series that makes a volume for a 3D view, the one the 3D view
// shows selected; the fused list offers "None" while the view has a fused series and the series
// registered with its own. Closing a study takes its series out of both lists and the selection
// with them; a fused series of the closing study leaves the view's fusion. Closing all studies
// empties and disables both.
TEST_F(ThreeDTab, ClosingAStudyTakesItsSeriesOutOfBothListsAndClosingAllEmptiesThem)
{
    framestest::FakeView& rendering = AddView(m_ct, true);
    m_threeD.Of(rendering).flags = 5;
    m_threeD.Of(rendering).fusionAvailable = true;
    m_threeD.Of(rendering).fused = m_mr;
    Activate(&rendering);
    ASSERT_TRUE(MakePage());
    EXPECT_EQ(ItemsOf(Tab::IDC_COMBO_SERIESTYPE), (std::vector<SeriesPtr>{m_ct, m_mr}));
    EXPECT_EQ(Selector(Tab::IDC_COMBO_SERIESTYPE).GetCurSel(), 0);
    EXPECT_EQ(ItemsOf(Tab::IDC_COMBO_SERIES_FUSED), (std::vector<SeriesPtr>{nullptr, m_mr}));
    EXPECT_EQ(Selector(Tab::IDC_COMBO_SERIES_FUSED).GetCurSel(), 1);
    EXPECT_TRUE(IsEnabled(Tab::IDC_COMBO_SERIES_FUSED));
    for (const int list : {Tab::IDC_COMBO_SERIESTYPE, Tab::IDC_COMBO_SERIES_FUSED})
        EXPECT_EQ(Selector(list).GetCaption(), L"Series") << "the prompt without its access-key mark";

    // The MR's study closes: the selected fused series goes, and with it the view's fusion.
    Selector(Tab::IDC_COMBO_SERIESTYPE).SetCurSel(1);
    std::string mrStudy;
    {
        const std::lock_guard lock(m_mr->GetLock());
        mrStudy = m_mr->GetStudyInstanceUID();
    }
    m_page->OnBeforeCloseStudy(mrStudy);
    EXPECT_EQ(ItemsOf(Tab::IDC_COMBO_SERIESTYPE), std::vector<SeriesPtr>{m_ct});
    EXPECT_EQ(Selector(Tab::IDC_COMBO_SERIESTYPE).GetCurSel(), -1);
    EXPECT_EQ(ItemsOf(Tab::IDC_COMBO_SERIES_FUSED), std::vector<SeriesPtr>{nullptr});
    EXPECT_EQ(Selector(Tab::IDC_COMBO_SERIES_FUSED).GetCurSel(), -1);
    EXPECT_EQ(m_threeD.Of(rendering).fusionResets, 1);
    EXPECT_TRUE(IsEnabled(Tab::IDC_COMBO_SERIESTYPE));

    m_page->OnBeforeCloseStudy(std::nullopt);
    for (const int list : {Tab::IDC_COMBO_SERIESTYPE, Tab::IDC_COMBO_SERIES_FUSED}) {
        EXPECT_TRUE(ItemsOf(list).empty()) << list;
        EXPECT_FALSE(IsEnabled(list)) << list;
    }
    EXPECT_FALSE(IsEnabled(Tab::IDC_STATIC_SERIES));
    EXPECT_FALSE(IsEnabled(Tab::IDC_STATIC_SERIES_FUSED));
}

// Choosing a series: the 3D view shows another series through the frame's segment manager; the
// series it shows already changes nothing. Choosing "None" in the fused list removes the fusion.
TEST_F(ThreeDTab, ChoosingSeriesGoesToTheSegmentManager)
{
    framestest::FakeView& rendering = AddView(m_ct, true);
    m_threeD.Of(rendering).flags = 5;
    m_threeD.Of(rendering).fusionAvailable = true;
    m_threeD.Of(rendering).fused = m_mr;
    Activate(&rendering);
    ASSERT_TRUE(MakePage());
    const auto choose = [this](int id, int item) {
        Selector(id).SetCurSel(item);
        m_page->SendMessage(WM_COMMAND, MAKELONG(id, CBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(Selector(id).GetSafeHwnd()));
    };
    choose(Tab::IDC_COMBO_SERIESTYPE, 0);
    EXPECT_TRUE(m_fakes.segmentManager.seriesShown.empty()) << "the series shown already";
    choose(Tab::IDC_COMBO_SERIESTYPE, 1);
    ASSERT_EQ(m_fakes.segmentManager.seriesShown.size(), 1u);
    EXPECT_EQ(m_fakes.segmentManager.seriesShown[0].series, m_mr);
    choose(Tab::IDC_COMBO_SERIES_FUSED, 0);
    ASSERT_EQ(m_fakes.segmentManager.fusedSeries.size(), 1u);
    EXPECT_EQ(m_fakes.segmentManager.fusedSeries[0].series, nullptr);
}

// On an image view a display button first puts a new 3D view of its series into the view's cell;
// the page then works on that view, which shows what the button asked for. The 3D view button
// does the same and nothing more.
TEST_F(ThreeDTab, OnAnImageViewTheDisplayButtonsAndThe3DViewButtonMakeA3DViewInItsCell)
{
    struct Case {
        int button;
        std::uint32_t flags;
    };
    for (const Case c : {Case{Tab::IDC_VLMRND_IP_MAX, 3}, Case{Tab::IDC_CREATE_3D_VIEW, 0}}) {
        SCOPED_TRACE(c.button);
        framestest::FakeView& image = AddView(m_ct, false);
        framestest::FakeView& rendering = AddView(m_ct, true);
        framestest::FakePane pane("pane");
        pane.views = {&image};
        image.framePane = &pane;
        rendering.framePane = &pane;
        m_threeD.made = &rendering;
        // The new view takes the cell's selection, and with it the frame's active view.
        m_threeD.onMade = [this](IFrameView& made) { m_frame->activeView = &made; };
        Activate(&image);
        if (!m_page) {
            ASSERT_TRUE(MakePage());
        }
        Reread();
        m_threeD.calls.clear();
        Click(c.button);
        EXPECT_EQ(pane.views, std::vector<IFrameView*>{&rendering}) << "the 3D view takes the image view's cell";
        EXPECT_EQ(m_threeD.Of(rendering).flags, c.flags);
        EXPECT_EQ(IsChecked(Tab::IDC_VLMRND_IP_MAX), c.flags == 3) << "the page follows the new view";
        Activate(nullptr);
        m_page->ReadViewState(nullptr);
        m_threeD.onMade = nullptr;
        image.framePane = nullptr;
        rendering.framePane = nullptr;
    }
}

// The layouts menu holds one preview entry per built-in layout, numbered from ID_CHOICE_FIRST,
// each choosable with its layout, in columns of as many entries as the monitor's work area takes
// (a column break at every multiple of that count). Opening it forces the arrow over the page.
TEST_F(ThreeDTab, TheLayoutsMenuHoldsEachBuiltInLayoutInColumnsOfTheMonitorsHeight)
{
    RegisterUserInterface();
    menus::MenuPayloadTable::DropAll();
    UseLayoutRecords();
    auto* frame = dynamic_cast<CMainFrame*>(m_frame);
    ASSERT_NE(frame, nullptr);
    const auto& layouts = frame->GetBuiltInLayouts();
    ASSERT_EQ(layouts.size(), 5u);
    // A nameless preview entry at interface scale 1 is the 64-pixel preview and the 10-pixel
    // margin below it: three entries a column.
    ASSERT_EQ(GetGlobalData().GetInterfaceScale(), 1.0) << "the test's interface scale changed";
    ASSERT_EQ(Settings::GetLayoutMarginInButton(), 10) << "the test's margin changed";
    const int screen = 3 * (64 + 10) + 10;
    ASSERT_TRUE(m_host->SetMonitors({{{0, 0, 1280, screen}, {0, 0, 1280, screen}, true}}));
    framestest::FakeView& rendering = AddView(m_ct, true);
    Activate(&rendering);
    ASSERT_TRUE(MakePage());
    EXPECT_EQ(m_page->GetForcedCursor(), nullptr);

    std::vector<LONG> lefts;
    std::vector<UINT> commands;
    std::vector<std::wstring> names;
    std::vector<bool> choosable;
    {
        qvtest::MenuScript script({[&](HWND) {
            CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
            ASSERT_NE(popup, nullptr);
            CMFCPopupMenuBar* bar = popup->GetMenuBar();
            for (int index = 0; index < bar->GetCount(); ++index) {
                lefts.push_back(qvtest::ItemRectOf(popup, index).left);
                commands.push_back(bar->GetButton(index)->m_nID);
                const auto* entry = dynamic_cast<CLayoutPreviewMenuButton*>(bar->GetButton(index));
                names.push_back(entry != nullptr && entry->GetLayout() != nullptr ? entry->GetLayout()->name : L"?");
                choosable.push_back(entry != nullptr && entry->IsChoosable());
            }
            EndMenu();
        }});
        m_page->DropLayoutMenu();
    }
    ASSERT_EQ(lefts.size(), layouts.size());
    for (std::size_t index = 0; index < layouts.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(commands[index], static_cast<UINT>(ID_CHOICE_FIRST + index));
        EXPECT_EQ(names[index], layouts[index]->name);
        EXPECT_TRUE(choosable[index]);
        if (index > 0) {
            EXPECT_EQ(lefts[index] != lefts[index - 1], index % 3 == 0) << "a column starts at every third entry";
        }
    }
    EXPECT_EQ(m_page->GetForcedCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
    ::SetCursor(nullptr);
    EXPECT_EQ(m_page->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_page->GetSafeHwnd()),
                                  MAKELONG(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW)) << "the page shows the forced arrow";
    qvtest::CloseOpenPopups();
    menus::MenuPayloadTable::DropAll();
}

// The notifications that change what the clipping list holds rebuild it at once (a structure
// taken away is gone); a structure added only refreshes the selection in the list as it is; the
// view-changing ones read the active view again.
TEST_F(ThreeDTab, StructureNotificationsRebuildTheClippingListAndViewNotificationsReadTheViewAgain)
{
    framestest::FakeView& rendering = AddView(m_ct, true);
    m_threeD.Of(rendering).flags = 1;
    m_threeD.Of(rendering).sections[0] = false;
    Activate(&rendering);
    ASSERT_TRUE(MakePage());
    const std::wstring label = L" (" + odm::SeriesBase_C::FormatLabel(m_ct.get(), 5, L" ") + L")";
    struct Case {
        NotificationCode code;
        bool rebuilt;
    };
    const Case cases[] = {
        {NotificationCode::ViewReset, true},
        {NotificationCode::VolumeRoiChanged, true},
        {NotificationCode::StructureContoursChanged, true},
        {NotificationCode::StructureDeleted, true},
        {NotificationCode::RoiToolChanged, true},
        {NotificationCode::StructureTypeChanged, true},
        {NotificationCode::StructurePropertiesChanged, true},
        {NotificationCode::StudyContentChanged, true},
        {NotificationCode::CorrelationsChanged, true},
        {NotificationCode::ActiveViewChanged, true},
        {NotificationCode::StructureAdded, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        m_structures.bySeries.clear();
        m_structures.Add(m_ct, L"Liver", 0x112233);
        Reread();
        m_page->FillClipStructures(false);
        ASSERT_EQ(ClipTexts(), (std::vector<std::wstring>{L"None", L"Liver" + label}));
        m_structures.bySeries.clear();
        NotificationManagerHolder::Get().Send(c.code, 0, 0);
        qvtest::DrainQueue();
        EXPECT_EQ(ClipTexts().size(), c.rebuilt ? 1u : 2u);
    }

    // Another active view: notifications 3 and 23 read it, and the planes follow its 3D view.
    framestest::FakeView& other = AddView(m_ct, true);
    m_threeD.Of(other).flags = 1;
    m_threeD.Of(other).sections[2] = false;
    for (const NotificationCode code : {NotificationCode::ActiveViewChanged, NotificationCode::ViewModeChanged}) {
        SCOPED_TRACE(static_cast<int>(code));
        Activate(&rendering);
        Reread();
        ASSERT_TRUE(IsChecked(Tab::IDC_CHECKAXIAL));
        Activate(&other);
        NotificationManagerHolder::Get().Send(code, 0, 0);
        qvtest::DrainQueue();
        EXPECT_FALSE(IsChecked(Tab::IDC_CHECKAXIAL));
        EXPECT_TRUE(IsChecked(Tab::IDC_CHECKCORONAL));
    }
}

// Over the page's own window: the forced cursor first; then, only while the page has its resizing
// frame, the arrow over the caption parts and the sizing arrows over the borders; anything else
// takes the default handling, which leaves the caption parts and the client area alone here.
TEST_F(ThreeDTab, TheCursorOverThePageFollowsTheHitTestCodeWhileThePageHasItsResizingFrame)
{
    framestest::FakeView& rendering = AddView(m_ct, true);
    Activate(&rendering);
    ASSERT_TRUE(MakePage());
    const HCURSOR unchanged = ::LoadCursorW(nullptr, IDC_WAIT);
    const auto cursorAt = [this, unchanged](UINT hitTest) {
        ::SetCursor(unchanged);
        m_page->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_page->GetSafeHwnd()),
                            MAKELONG(hitTest, WM_MOUSEMOVE));
        return ::GetCursor();
    };
    struct Case {
        UINT hitTest;
        LPCWSTR resizing; // null: unchanged
        LPCWSTR plain;
    };
    const Case cases[] = {
        {HTCAPTION, IDC_ARROW, nullptr},
        {HTSYSMENU, IDC_ARROW, nullptr},
        {HTMINBUTTON, IDC_ARROW, nullptr},
        {HTMAXBUTTON, IDC_ARROW, nullptr},
        {HTCLOSE, IDC_ARROW, nullptr},
        {HTLEFT, IDC_SIZEWE, IDC_SIZEWE},
        {HTRIGHT, IDC_SIZEWE, IDC_SIZEWE},
        {HTTOP, IDC_SIZENS, IDC_SIZENS},
        {HTBOTTOM, IDC_SIZENS, IDC_SIZENS},
        {HTTOPLEFT, IDC_SIZENWSE, IDC_SIZENWSE},
        {HTBOTTOMRIGHT, IDC_SIZENWSE, IDC_SIZENWSE},
        {HTTOPRIGHT, IDC_SIZENESW, IDC_SIZENESW},
        {HTBOTTOMLEFT, IDC_SIZENESW, IDC_SIZENESW},
        {HTBORDER, nullptr, nullptr},
    };
    const auto expected = [unchanged](LPCWSTR shape) {
        return shape != nullptr ? ::LoadCursorW(nullptr, shape) : unchanged;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hitTest);
        EXPECT_EQ(cursorAt(c.hitTest), expected(c.plain)) << "without the resizing frame";
    }
    m_page->EnableResizing(false);
    ASSERT_TRUE(static_cast<const CSkinnedDialog&>(*m_page).IsResizing());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hitTest);
        EXPECT_EQ(cursorAt(c.hitTest), expected(c.resizing)) << "with the resizing frame";
    }
    ::SetCursor(nullptr);
}

// The volume-rendering settings open only for a 3D view shown directly whose display flags are not
// all clear; a linked 3D view or one showing nothing leaves them closed.
TEST_F(ThreeDTab, TheRenderingSettingsOpenOnlyForADirect3DViewShowingSomething)
{
    class SettingsDialogs final : public VolumeRenderingStandIn {
    public:
        CVlmRndSettingsDlg* CreateSettingsDialog(CWnd&) override
        {
            return reinterpret_cast<CVlmRndSettingsDlg*>(&m_dialog);
        }
        void ShowSettingsDialog(CVlmRndSettingsDlg&, bool show) override { shown.push_back(show); }
        std::vector<bool> shown;

    private:
        int m_dialog = 0;
    };
    SettingsDialogs dialogs;
    const auto dialogsInPlace = OverrideVolumeRenderingServices(dialogs);
    framestest::FakeView& rendering = AddView(m_ct, true);
    framestest::FakeView& image = AddView(m_ct, false);
    m_threeD.linked[&image] = &rendering;
    struct Case {
        const char* what;
        framestest::FakeView* active;
        std::uint32_t flags;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {"direct, volume", &rendering, 1, {true}},
        {"direct, fused series alone", &rendering, 4, {true}},
        {"direct, nothing shown", &rendering, 0, {}},
        {"linked", &image, 1, {}},
    };
    Activate(&rendering);
    ASSERT_TRUE(MakePage());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_threeD.Of(rendering).flags = c.flags;
        Activate(c.active);
        Reread();
        Control(Tab::IDC_VOLUME_RENDERING_SETTINGS).EnableWindow(TRUE);
        dialogs.shown.clear();
        Click(Tab::IDC_VOLUME_RENDERING_SETTINGS);
        EXPECT_EQ(dialogs.shown, c.shown);
    }
}

// A 3D view that cannot show the volume leaves its volume flag clear (it tells the user itself):
// the page then leaves volume rendering unchecked and the settings disabled.
TEST_F(ThreeDTab, AVolumeThe3DViewRefusesLeavesVolumeRenderingUnchecked)
{
    framestest::FakeView& rendering = AddView(m_ct, true);
    m_threeD.Of(rendering).refusesVolume = true;
    Activate(&rendering);
    ASSERT_TRUE(MakePage());
    for (const int button : {Tab::IDC_VOLUME_RENDERING, Tab::IDC_VLMRND_IP_MAX}) {
        SCOPED_TRACE(button);
        m_threeD.Of(rendering).flags = 0;
        Reread();
        Click(button);
        EXPECT_EQ(m_threeD.Of(rendering).flags & 1u, 0u);
        for (const int display :
             {Tab::IDC_VOLUME_RENDERING, Tab::IDC_VLMRND_IP_MAX, Tab::IDC_VLMRND_IP_AVG, Tab::IDC_VLMRND_IP_MIN})
            EXPECT_FALSE(IsChecked(display)) << display;
        EXPECT_FALSE(IsEnabled(Tab::IDC_VOLUME_RENDERING_SETTINGS));
    }
}

// What each notification does to the page. Before each, the page holds the series list {CT, MR},
// the fused list {MR} and the clipping list {None, Liver}, and its controls show a 3D view showing
// the volume; then the MR stops making a volume, the view gains "None" in its fused choices, the
// structure goes and the view stops showing the volume. A refilled series list drops the MR, a
// refilled fused list gains "None", a rebuilt clipping list holds "None" alone, and a refresh
// disables the settings.
TEST_F(ThreeDTab, EachNotificationRefillsRebuildsOrRefreshesWhatItConcerns)
{
    framestest::FakeView& rendering = AddView(m_ct, true);
    Activate(&rendering);
    ASSERT_TRUE(MakePage());
    struct Case {
        NotificationCode code;
        UINT_PTR first;
        UINT_PTR second;
        bool seriesRefilled;
        bool fusedRefilled;
        bool clipRebuilt;
        bool refreshed;
    };
    using N = NotificationCode;
    const Case cases[] = {
        {N::ActiveViewChanged, 0, 0, false, true, true, true},
        {N::ViewModeChanged, 0, 0, false, false, false, true},
        {N::VolumeRenderingChanged, 1, 1, false, false, false, true},
        {N::ViewReset, 0, 0, false, false, true, true},
        {N::VolumeRoiChanged, 0, 0, false, false, true, true},
        {N::StructureContoursChanged, 0, 0, false, false, true, true},
        {N::StructureDeleted, 0, 0, false, false, true, true},
        {N::RoiToolChanged, 0, 0, false, false, true, true},
        {N::StudyContentChanged, 0, 0, true, true, true, true},
        {N::CorrelationsChanged, 0, 0, false, true, true, true},
        {N::StructureTypeChanged, 0, 0, false, false, true, false},
        {N::StructurePropertiesChanged, 0, 0, false, false, true, false},
        {N::StructureAdded, 0, 0, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        auto& record = m_threeD.Of(rendering);
        record.flags = 1;
        record.fusionAvailable = false;
        record.sections = {{0, false}};
        m_volumes->volumes = {m_ct.get(), m_mr.get()};
        m_structures.bySeries.clear();
        m_structures.Add(m_ct, L"Liver", 0x112233);
        Reread();
        m_page->FillSeries();
        m_page->FillFusedSeries();
        m_page->FillClipStructures(false);
        ASSERT_EQ(ItemsOf(Tab::IDC_COMBO_SERIESTYPE), (std::vector<SeriesPtr>{m_ct, m_mr}));
        ASSERT_EQ(ItemsOf(Tab::IDC_COMBO_SERIES_FUSED), std::vector<SeriesPtr>{m_mr});
        ASSERT_EQ(ClipTexts().size(), 2u);
        ASSERT_TRUE(IsEnabled(Tab::IDC_VOLUME_RENDERING_SETTINGS));

        m_volumes->volumes = {m_ct.get()};
        record.fusionAvailable = true;
        m_structures.bySeries.clear();
        record.flags = 0;
        NotificationManagerHolder::Get().Send(c.code, c.first, c.second);
        qvtest::DrainQueue();
        EXPECT_EQ(ItemsOf(Tab::IDC_COMBO_SERIESTYPE).size(), c.seriesRefilled ? 1u : 2u) << "series list";
        EXPECT_EQ(ItemsOf(Tab::IDC_COMBO_SERIES_FUSED).size(), c.fusedRefilled ? 2u : 1u) << "fused list";
        EXPECT_EQ(ClipTexts().size(), c.clipRebuilt ? 1u : 2u) << "clipping list";
        EXPECT_EQ(IsEnabled(Tab::IDC_VOLUME_RENDERING_SETTINGS), !c.refreshed) << "control states";
    }
}

// A change of the display flags refills the fused list only when the fused-series flag (value 4)
// differs between the old and the new flags; any other change only refreshes the page.
TEST_F(ThreeDTab, ARenderingChangeRefillsTheFusedListOnlyWhenTheFusedFlagChanges)
{
    framestest::FakeView* shown = ShowRenderingPage();
    ASSERT_NE(shown, nullptr);
    framestest::FakeView& rendering = *shown;
    struct Case {
        UINT_PTR before;
        UINT_PTR after;
        bool refilled;
    };
    const Case cases[] = {
        {0, 4, true},  {4, 0, true},  {1, 5, true},  {7, 3, true},     {0, 0, false},
        {1, 3, false}, {5, 7, false}, {4, 4, false}, {0, 0x10, false}, {0x10, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.before << " -> " << c.after);
        m_threeD.Of(rendering).fusionAvailable = false;
        m_page->FillFusedSeries();
        ASSERT_EQ(ItemsOf(Tab::IDC_COMBO_SERIES_FUSED), std::vector<SeriesPtr>{m_mr});
        m_threeD.Of(rendering).fusionAvailable = true;
        NotificationManagerHolder::Get().Send(NotificationCode::VolumeRenderingChanged, c.before, c.after);
        qvtest::DrainQueue();
        EXPECT_EQ(ItemsOf(Tab::IDC_COMBO_SERIES_FUSED).size(), c.refilled ? 2u : 1u);
    }
}

// The view the page read is gone with its cell before any new reading: what reaches the page then
// (a study content change, a rendering change, a structure added) touches it no more, and the
// controls show no view.
TEST_F(ThreeDTab, NotificationsAfterTheReadViewIsDestroyedDoNotReachIt)
{
    m_views.push_back(std::make_unique<SceneView>());
    auto gone = std::move(m_views.back());
    m_views.pop_back();
    gone->view.series = m_ct;
    gone->view.rendering = true;
    gone->view.window = &gone->window;
    ASSERT_TRUE(gone->window.CreateEx(0, AfxRegisterWndClass(0), L"view", WS_POPUP | WS_VISIBLE, 700, 700, 50, 50,
                                      nullptr, nullptr));
    m_threeD.Of(gone->view).series = m_ct;
    m_threeD.Of(gone->view).flags = 1;
    m_threeD.Of(gone->view).sections[0] = false;
    Activate(&gone->view);
    ASSERT_TRUE(MakePage());
    ASSERT_TRUE(IsEnabled(Tab::IDC_VOLUME));
    // The cell's view is destroyed; the frame has no active view until it activates another.
    Activate(nullptr);
    gone->window.DestroyWindow();
    gone.reset();
    for (const NotificationCode code : {NotificationCode::StudyContentChanged, NotificationCode::VolumeRenderingChanged,
                                        NotificationCode::StructureAdded}) {
        SCOPED_TRACE(static_cast<int>(code));
        NotificationManagerHolder::Get().Send(code, 0, 4);
        qvtest::DrainQueue();
        EXPECT_FALSE(IsEnabled(Tab::IDC_VOLUME));
        EXPECT_FALSE(IsEnabled(Tab::IDC_CHECKAXIAL));
    }
    // The buttons that act on the view find none either.
    Control(Tab::IDC_VOLUME_RENDERING).EnableWindow(TRUE);
    Click(Tab::IDC_VOLUME_RENDERING);
    Control(Tab::IDC_CREATE_3D_VIEW).EnableWindow(TRUE);
    Click(Tab::IDC_CREATE_3D_VIEW);
    EXPECT_TRUE(m_threeD.calls.empty());
}

// An empty choice in the fused list (no item selected) is no choice: the fusion stays.
TEST_F(ThreeDTab, NoItemChosenInTheFusedListKeepsTheFusion)
{
    framestest::FakeView& rendering = AddView(m_ct, true);
    m_threeD.Of(rendering).flags = 5;
    m_threeD.Of(rendering).fusionAvailable = true;
    m_threeD.Of(rendering).fused = m_mr;
    Activate(&rendering);
    ASSERT_TRUE(MakePage());
    CSeriesSelectionCtrl& fused = Selector(Tab::IDC_COMBO_SERIES_FUSED);
    fused.SetCurSel(-1);
    m_page->SendMessage(WM_COMMAND, MAKELONG(Tab::IDC_COMBO_SERIES_FUSED, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(fused.GetSafeHwnd()));
    EXPECT_TRUE(m_fakes.segmentManager.fusedSeries.empty());
    EXPECT_EQ(m_threeD.Of(rendering).fused, m_mr);
}

// A closing study whose series is selected in the fused list but is not the view's fused series
// clears the selection and leaves the view's fusion alone.
TEST_F(ThreeDTab, ClosingTheStudyOfASelectedSeriesTheViewDoesNotFuseKeepsItsFusion)
{
    framestest::FakeView& rendering = AddView(m_ct, true);
    m_threeD.Of(rendering).flags = 1;
    m_threeD.Of(rendering).fusionAvailable = true;
    Activate(&rendering);
    ASSERT_TRUE(MakePage());
    ASSERT_EQ(ItemsOf(Tab::IDC_COMBO_SERIES_FUSED), (std::vector<SeriesPtr>{nullptr, m_mr}));
    Selector(Tab::IDC_COMBO_SERIES_FUSED).SetCurSel(1);
    std::string mrStudy;
    {
        const std::lock_guard lock(m_mr->GetLock());
        mrStudy = m_mr->GetStudyInstanceUID();
    }
    m_threeD.calls.clear();
    m_page->OnBeforeCloseStudy(mrStudy);
    EXPECT_EQ(ItemsOf(Tab::IDC_COMBO_SERIES_FUSED), std::vector<SeriesPtr>{nullptr});
    EXPECT_EQ(Selector(Tab::IDC_COMBO_SERIES_FUSED).GetCurSel(), -1);
    EXPECT_EQ(m_threeD.Of(rendering).fusionResets, 0);
    EXPECT_TRUE(m_threeD.calls.empty());
}
}
