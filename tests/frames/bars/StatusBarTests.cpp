// The frames' status bar: its elements by frame kind as accessibility clients see them, the
// view-mode pane's texts by view mode, the scope selector, the film navigator and the images the
// groups take when the look changes.
#include "app/core/CViewContext.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "frames/bars/CMFCRibbonEditEx.h"
#include "frames/bars/CMFCRibbonSpacer.h"
#include "frames/bars/CMFCRibbonStatusBarPaneEx.h"
#include "frames/bars/CQuenryStatusBar.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/CurvedReformation.h"
#include "frames/neighbours/PrintingExport.h"
#include "frames/neighbours/Registration.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/WorkingAreas.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/access/Variant.h"
#include "platform/mfc/bars/CMFCRibbonButtonsGroup.h"
#include "platform/mfc/bars/CMFCRibbonComboBox.h"
#include "platform/mfc/bars/CMFCRibbonRichEditCtrl.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/bars/ToolBarResource.h"
#include "platform/resources/StringTable.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/GeneralTextSettings.h"
#include "settings/Profile.h"
#include "studies/ApplicationFrames.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"
#include "tests/AccessibleChild.h"
#include "tests/TestProgramPaths.h"
#include "tests/app/automation/TakenText.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/frames/bars/WindowedWorkingAreas.h"
#include "tests/frames/fakes/FakeImageView.h"
#include "tests/frames/fakes/FakeScopeManager.h"
#include "tests/frames/fakes/FakeScreenSegments.h"
#include "tests/frames/fakes/FakeSegmentManager.h"
#include "tests/frames/main/OrderTestSeries.h"
#include "tests/studies/StudyTestSupport.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The neighbours' objects the bar reaches, as far as these tests need them.
class CEmbeddedWorkingAreaWnd {};
class CSectionView {};

namespace {

using automationtest::TakeText;
using framestest::FrameTest;
using framestest::TestFrame;

// What the fakes answer; owned by the fakes, reached by the test through a pointer.
struct StatusBarWorld {
    // Null until a test points it at a context. The world does not own it, so the context must
    // live as long as the frame may ask the view for it.
    CViewContext* context = nullptr;
    bool fusionView = false;
    // Starts set, so making the view a fusion view is not enough to change the probe's text. A
    // test must also clear this flag.
    bool fusionFlag = true;
    bool currentObjectFlag = false;
    bool sectionView = false;
    bool inCurvedArea = false;
    // An index from 0, so 0 is a highlighted point and -1 means that none is highlighted.
    int highlightedPoint = -1;
    // Empty means that no registration links the two series. A value is returned as it stands,
    // whatever point was asked about.
    std::optional<zolib::Point3> transformed;
    // The frame's managers.
    framefakes::FakeSegmentManager segmentManager;
    // Handed by address to FakeScreenSegments in SetUp, so a scope written here is what the bar
    // finds at its next reading.
    framefakes::FakeScopeManager scopeManager;
    std::wstring filmText;
    CEmbeddedWorkingAreaWnd curvedArea;
    CSectionView section;
};

// Gives the bar the fixture's two panes, whose addresses SetUp puts into `panes`, and decides by
// one switch whether a view lies in a curved area.
class StatusBarAreas final : public WindowedWorkingAreas {
public:
    explicit StatusBarAreas(StatusBarWorld& world) : m_world(world) {}
    CEmbeddedWorkingAreaWnd* GetEmbeddedWorkingAreaOfView(IFrameView&) override
    {
        // The area is an empty object of the world. Only whether the pointer is null carries
        // meaning, and the curved MPR texts depend on that.
        return m_world.inCurvedArea ? &m_world.curvedArea : nullptr;
    }

private:
    StatusBarWorld& m_world;
};

// The selected view: its view context and its fusion answers are the world's.
class StatusBarView final : public framestest::FakeView {
public:
    // Reads through `world` without a check, so SetUp must set that pointer before a frame can ask
    // the view anything.
    CViewContext* GetViewContext() override { return world->context; }
    bool IsFusionView() override { return world->fusionView; }
    bool IsFusionFlagSet() override { return world->fusionFlag; }
    StatusBarWorld* world = nullptr;
};

// Gives the same answer for every context. The flag decides whether a selected point is shown in
// its own series' coordinates without a registration.
class StatusBarViews final : public ViewBaseStandIn {
public:
    explicit StatusBarViews(StatusBarWorld& world) : m_world(world) {}
    bool IsCurrentObjectFlagSet(CViewContext&) override { return m_world.currentObjectFlag; }

private:
    StatusBarWorld& m_world;
};

// Ignores both series and the point. A test thus proves that the bar asked for a transformation by
// finding the world's coordinates in the text instead of the selected ones.
class StatusBarRegistrations final : public RegistrationStandIn {
public:
    explicit StatusBarRegistrations(StatusBarWorld& world) : m_world(world) {}
    std::optional<zolib::Point3> TransformPointBetweenSeries(const odm::Series&, const odm::Series&,
                                                             const zolib::Point3&) override
    {
        return m_world.transformed;
    }

private:
    StatusBarWorld& m_world;
};

// Treats every view alike: all are section views or none is, as the world's switch says at the
// moment of the call.
class StatusBarSections final : public SectionViewStandIn {
public:
    explicit StatusBarSections(StatusBarWorld& world) : m_world(world) {}
    CSectionView* AsSectionView(IFrameView&) override { return m_world.sectionView ? &m_world.section : nullptr; }

private:
    StatusBarWorld& m_world;
};

// Passes on the highlighted index from the world on each call, so a test can change it between two
// updates of the same frame.
class StatusBarCurvedPaths final : public CurvedReformationStandIn {
public:
    explicit StatusBarCurvedPaths(StatusBarWorld& world) : m_world(world) {}
    int GetHighlightedPointIndex(CEmbeddedWorkingAreaWnd&) override { return m_world.highlightedPoint; }

private:
    StatusBarWorld& m_world;
};

// Answers by the kind of the asking frame: a print frame gets the world's text, another frame an
// empty one even when the world has a text.
class StatusBarFilm final : public PrintingExportStandIn {
public:
    explicit StatusBarFilm(StatusBarWorld& world) : m_world(world) {}
    std::wstring GetFilmText(CGenericFrameWnd& frame) override
    {
        return frame.GetFrameKind() == frames::kDicomPrintFrameKind ? m_world.filmText : std::wstring();
    }

private:
    StatusBarWorld& m_world;
};

// The frame of the calling thread is the test's frame.
class StatusBarFrames final : public ApplicationFrames {
public:
    // Null until StatusBarTest::Load has its frame, so code that runs while the first frame is
    // still being loaded gets no thread frame here.
    IFrameWindow* GetThreadFrameWnd() override { return frame; }
    IMainFrame* GetMainFrame() override { return nullptr; }
    void ShowStudiesExplorer(IFrameWindow*, std::int32_t, std::int32_t) override {}
    CGenericFrameWnd* frame = nullptr;
};

// A context with a series but no image. The series may be null, and it is compared with the series
// of the selected point.
class FakeViewContext final : public CViewContext {
public:
    utility::intrusive_ptr<odm::Image> GetCurrentImage() override { return nullptr; }
    utility::intrusive_ptr<odm::Series> GetCurrentSeries() override { return series; }
    utility::intrusive_ptr<odm::Series> series;
};

using qvtest::Child;

// Reads from the current resource handle, so it gives the pack's texts only after SetUp has
// switched that handle. An unknown id gives an empty string, which would equal a hidden pane's
// text. That is why some tests first assert that a text is not empty. Texts are cut at 511
// characters.
std::wstring PackText(UINT id)
{
    wchar_t buffer[512] = {};
    const int length = LoadStringW(AfxGetResourceHandle(), id, buffer, 512);
    return std::wstring(buffer, static_cast<std::size_t>(std::max(length, 0)));
}

// Puts one StatusBarWorld behind all the services the bar asks. A test changes the world, lets the
// bar update by a direct call or a notification, and then reads the bar's elements.
class StatusBarTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The bar reads its texts and images from the English pack, as the program does.
        AfxSetResourceHandle(m_texts);
        auto world = std::make_unique<StatusBarWorld>();
        // The services below keep references to this object, so it is made before them and stays
        // owned by the fixture until after TearDown.
        m_world = world.get();
        m_worldOwner = std::move(world);
        auto areas = std::make_unique<StatusBarAreas>(*m_world);
        areas->panes = {&m_panes[0], &m_panes[1]};
        SetWorkingAreaServices(std::move(areas));
        SetViewBaseServices(std::make_unique<StatusBarViews>(*m_world));
        m_view.world = m_world;
        SetRegistrationServices(std::make_unique<StatusBarRegistrations>(*m_world));
        SetSectionViewServices(std::make_unique<StatusBarSections>(*m_world));
        SetCurvedReformationServices(std::make_unique<StatusBarCurvedPaths>(*m_world));
        // Takes plain pointers to the world's two managers, which remain part of the world.
        SetScreenSegmentServices(
            std::make_unique<framefakes::FakeScreenSegments>(&m_world->segmentManager, &m_world->scopeManager));
        SetPrintingExportServices(std::make_unique<StatusBarFilm>(*m_world));
        // Kept as a shared pointer so that the earlier registration stays alive while it is
        // replaced and TearDown can put it back.
        m_previousFrames = ApplicationFrames::Get();
        auto frames = std::make_shared<StatusBarFrames>();
        // The plain pointer outlives the local shared pointer. It is valid only while the
        // registration keeps the object, so it must not be used after TearDown registers the
        // previous frames.
        m_frames = frames.get();
        ApplicationFrames::Register(frames);
    }
    void TearDown() override
    {
        // The base's teardown comes first, while this suite's services and frames are still in
        // place for whatever it calls. They are taken out afterwards, before the world they refer
        // to is destroyed.
        FrameTest::TearDown();
        ApplicationFrames::Register(m_previousFrames);
        SetPrintingExportServices(nullptr);
        SetCurvedReformationServices(nullptr);
        SetSectionViewServices(nullptr);
        SetRegistrationServices(nullptr);
    }

    // Returns null when loading fails, and then leaves the thread's frame as it was. The tests
    // assert on the result before they touch the bar.
    TestFrame* Load(int kind)
    {
        TestFrame* frame = LoadTestFrame(128, kind);
        if (frame != nullptr)
            m_frames->frame = frame;
        return frame;
    }
    // Runs one of the bar's numeric queries through a member pointer, so role and state share the
    // same checks. An answer that is not a VT_I4 becomes -12345, which matches no expected role or
    // state and makes the caller's comparison fail.
    static LONG Number(CQuenryStatusBar& bar, HRESULT (CQuenryStatusBar::*query)(VARIANT, VARIANT*), LONG child)
    {
        VARIANT answer;
        VariantInit(&answer);
        EXPECT_EQ((bar.*query)(Child(child), &answer), S_OK) << child;
        return answer.vt == VT_I4 ? answer.lVal : -12345;
    }
    // The expected result is a parameter because a missing text is reported as S_FALSE, not as an
    // error. The string starts as null, so a query that sets nothing compares equal to L"".
    static std::wstring Text(CQuenryStatusBar& bar, HRESULT (CQuenryStatusBar::*query)(VARIANT, BSTR*), LONG child,
                             HRESULT expected = S_OK)
    {
        BSTR text = nullptr;
        EXPECT_EQ((bar.*query)(Child(child), &text), expected) << child;
        return TakeText(text);
    }
    CMFCRibbonStatusBarPaneEx& ViewModePane(CQuenryStatusBar& bar)
    {
        auto* pane = dynamic_cast<CMFCRibbonStatusBarPaneEx*>(bar.FindByID(ID_INDICATOR_VIEWMODE_TEXT));
        EXPECT_NE(pane, nullptr);
        return *pane;
    }
    // The pane's text after the frame entered `mode`; empty while the pane is hidden.
    std::wstring TextInMode(TestFrame& frame, int mode)
    {
        // The mode must be set before the update, because the text is worked out from the mode the
        // frame has at that moment.
        frame.SetFrameViewMode(mode);
        frame.GetStatusBar().UpdateViewModeText();
        CMFCRibbonStatusBarPaneEx& pane = ViewModePane(frame.GetStatusBar());
        // Checked on every call: the pane is visible exactly when it has a text. An expected L""
        // in a test therefore also proves that the pane is hidden.
        EXPECT_EQ(pane.IsVisible() != FALSE, !pane.GetText().empty());
        return pane.GetText();
    }

    StatusBarWorld* m_world = nullptr;
    std::unique_ptr<StatusBarWorld> m_worldOwner;
    StatusBarFrames* m_frames = nullptr;
    std::shared_ptr<ApplicationFrames> m_previousFrames;
    // The view becomes the selected view of the first pane.
    void Select(IFrameView& view)
    {
        // Replaces the pane's whole list with this one view, so index 0 is always the selected
        // one. The view is not owned and must outlive its use by the pane.
        m_panes[0].views = {&view};
        m_panes[0].selected = 0;
    }

    // There are two panes because the synchronisation texts depend on what both of them say.
    // StatusBarAreas holds their addresses.
    framestest::FakePane m_panes[2];
    StatusBarView m_view;
};

TEST_F(StatusBarTest, TheMainFrameShowsFifteenChildrenWithTheirNamesAndRoles)
{
    TestFrame* frame = Load(frames::kMainFrameKind);
    ASSERT_NE(frame, nullptr);
    CQuenryStatusBar& bar = frame->GetStatusBar();
    LONG count = 0;
    ASSERT_EQ(bar.get_accChildCount(&count), S_OK);
    // The buttons of a group count singly and the group itself does not: the mode pane is 1, the
    // scope selector 2, a spacer 3, the view settings 4 to 12, a spacer 13 and the two panel
    // buttons 14 and 15.
    EXPECT_EQ(count, 15);

    const struct {
        LONG child;
        const wchar_t* name;
        LONG role;
    } cases[] = {
        {0, L"StatusBar", 23},
        {1, L"ID_INDICATOR_VIEWMODE_TEXT", ROLE_SYSTEM_STATICTEXT},
        {2, L"ID_STATUSBAR_SCOPE", ROLE_SYSTEM_COMBOBOX},
        {4, L"ID_SHOW_POINT_SELECTION", ROLE_SYSTEM_CHECKBUTTON},
        {12, L"ID_SHOW_COLOR_PALETTE", ROLE_SYSTEM_CHECKBUTTON},
        {14, L"ID_VIEW_TOOLSPANEL", ROLE_SYSTEM_CHECKBUTTON},
        {15, L"ID_VIEW_MAINTHUMBNAILPALETTE", ROLE_SYSTEM_CHECKBUTTON},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.child);
        EXPECT_EQ(Text(bar, &CQuenryStatusBar::get_accName, c.child), c.name);
        EXPECT_EQ(Number(bar, &CQuenryStatusBar::get_accRole, c.child), c.role);
    }
    // The spacers have no name and the separator's role.
    for (const LONG spacer : {3, 13}) {
        SCOPED_TRACE(spacer);
        EXPECT_EQ(Text(bar, &CQuenryStatusBar::get_accName, spacer, S_FALSE), L"");
        EXPECT_EQ(Number(bar, &CQuenryStatusBar::get_accRole, spacer), ROLE_SYSTEM_SEPARATOR);
        EXPECT_EQ(Number(bar, &CQuenryStatusBar::get_accState, spacer), STATE_SYSTEM_UNAVAILABLE);
        EXPECT_EQ(Text(bar, &CQuenryStatusBar::get_accDefaultAction, spacer, S_FALSE), L"");
    }
    EXPECT_EQ(Text(bar, &CQuenryStatusBar::get_accDefaultAction, 4), L"Press");
    // The state is masked, since a toggle may also carry other bits. Only these two are required.
    EXPECT_EQ(Number(bar, &CQuenryStatusBar::get_accState, 4) & (STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE),
              STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE);

    // The right elements in order from the right end: the panels, a spacer, the view settings, a
    // spacer and the scope selector.
    ASSERT_EQ(bar.GetExCount(), 5);
    // The index runs from left to right here, opposite to the list above: 0 is the scope selector
    // and 4 the panels at the far right.
    EXPECT_EQ(bar.GetExElement(0)->GetID(), static_cast<UINT>(ID_STATUSBAR_SCOPE));
    EXPECT_EQ(dynamic_cast<CMFCRibbonSpacer*>(bar.GetExElement(1))->GetWidth(), 8);
    EXPECT_EQ(bar.GetExElement(2)->GetID(), static_cast<UINT>(ID_VIEW_SETTINGS));
    EXPECT_EQ(dynamic_cast<CMFCRibbonSpacer*>(bar.GetExElement(3))->GetWidth(), 6);
    EXPECT_EQ(bar.GetExElement(4)->GetID(), static_cast<UINT>(ID_INDICATOR_PANELS));
    EXPECT_EQ(bar.GetLabel(bar.GetExElement(0)), PackText(IDS_SCOPE));
    // No mode text has been asked for yet, and a pane without a text stays hidden although it
    // still counts as child 1.
    EXPECT_FALSE(ViewModePane(bar).IsVisible());
}

TEST_F(StatusBarTest, BadChildrenAreInvalidAndChildZeroHasANullDescription)
{
    TestFrame* frame = Load(frames::kMainFrameKind);
    ASSERT_NE(frame, nullptr);
    CQuenryStatusBar& bar = frame->GetStatusBar();
    BSTR text = nullptr;
    // The main frame's bar has children 1 to 15, so 16 is the first number past the end and -1
    // lies before the bar's own 0.
    EXPECT_EQ(bar.get_accName(Child(16), &text), E_INVALIDARG);
    EXPECT_EQ(bar.get_accName(Child(-1), &text), E_INVALIDARG);
    VARIANT notANumber;
    VariantInit(&notANumber);
    // Only the type tag is changed and no string is stored, so this variant must be neither read
    // as a string nor cleared.
    notANumber.vt = VT_BSTR;
    EXPECT_EQ(bar.get_accRole(notANumber, nullptr), E_INVALIDARG);
    EXPECT_EQ(bar.get_accName(Child(1), nullptr), E_INVALIDARG);
    // The bar itself answers S_OK with a null text, unlike a spacer's missing name, which is
    // reported as S_FALSE.
    EXPECT_EQ(bar.get_accDescription(Child(0), &text), S_OK);
    EXPECT_EQ(text, nullptr);
    IDispatch* object = nullptr;
    // Child 0 is the bar itself and so not a valid child to fetch. Child 2 exists but has no
    // accessible object of its own, hence S_FALSE: clients reach it through the bar and its
    // number.
    EXPECT_EQ(bar.get_accChild(Child(0), &object), E_INVALIDARG);
    EXPECT_EQ(bar.get_accChild(Child(2), &object), S_FALSE);
    VARIANT end;
    VariantInit(&end);
    EXPECT_EQ(bar.accNavigate(NAVDIR_NEXT, Child(2), &end), S_FALSE);
    EXPECT_EQ(end.vt, VT_EMPTY);
    EXPECT_EQ(bar.get_accSelection(&end), S_FALSE);
    // The bar cannot be selected, while an element accepts an empty selection request. Taking the
    // focus is refused with S_FALSE, which is not an error code.
    EXPECT_EQ(bar.accSelect(SELFLAG_NONE, Child(0)), E_INVALIDARG);
    EXPECT_EQ(bar.accSelect(SELFLAG_NONE, Child(2)), S_OK);
    EXPECT_EQ(bar.accSelect(SELFLAG_TAKEFOCUS, Child(2)), S_FALSE);

    // While a modal window disables the frame every element is unavailable and does nothing.
    frame->EnableWindow(FALSE);
    // The whole state is compared, not masked: the focusable and selectable bits that this toggle
    // has on an enabled frame must be gone.
    EXPECT_EQ(Number(bar, &CQuenryStatusBar::get_accState, 4), STATE_SYSTEM_UNAVAILABLE);
    EXPECT_EQ(bar.accDoDefaultAction(Child(4)), S_FALSE);
    EXPECT_EQ(bar.accSelect(SELFLAG_NONE, Child(2)), S_FALSE);
    frame->EnableWindow(TRUE);
}

TEST_F(StatusBarTest, APrintFrameShowsTheFilmNavigatorAsEightChildren)
{
    m_world->filmText = L"2/5";
    TestFrame* frame = Load(frames::kDicomPrintFrameKind);
    ASSERT_NE(frame, nullptr);
    CQuenryStatusBar& bar = frame->GetStatusBar();
    LONG count = 0;
    ASSERT_EQ(bar.get_accChildCount(&count), S_OK);
    // Child 1 is an unnamed text, 2 to 6 are the navigator's five elements, 7 is a separator and 8
    // the mode pane. With no right-hand elements on this frame, the mode pane comes last instead
    // of first.
    EXPECT_EQ(count, 8);
    EXPECT_EQ(bar.GetExCount(), 0);

    const struct {
        LONG child;
        const wchar_t* name;
        LONG role;
        // The result expected from the name query: S_FALSE for the two elements without a name.
        HRESULT named;
    } cases[] = {
        {1, L"", ROLE_SYSTEM_STATICTEXT, S_FALSE},
        {2, L"ID_FILM_FIRST", ROLE_SYSTEM_CHECKBUTTON, S_OK},
        {3, L"ID_FILM_PREVIOUS", ROLE_SYSTEM_CHECKBUTTON, S_OK},
        {4, L"ID_INDICATOR_FILM", ROLE_SYSTEM_STATICTEXT, S_OK},
        {5, L"ID_FILM_NEXT", ROLE_SYSTEM_CHECKBUTTON, S_OK},
        {6, L"ID_FILM_LAST", ROLE_SYSTEM_CHECKBUTTON, S_OK},
        {7, L"", ROLE_SYSTEM_SEPARATOR, S_FALSE},
        {8, L"ID_INDICATOR_VIEWMODE_TEXT", ROLE_SYSTEM_STATICTEXT, S_OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.child);
        EXPECT_EQ(Text(bar, &CQuenryStatusBar::get_accName, c.child, c.named), c.name);
        EXPECT_EQ(Number(bar, &CQuenryStatusBar::get_accRole, c.child), c.role);
    }

    // The film text goes into the read-only, centred edit.
    bar.UpdateFilmText();
    // The id finds the group, not the edit. Within the group the edit is button 2, counted from 0
    // after the first and previous buttons, which makes it child 4 of the bar.
    auto* edit = dynamic_cast<CMFCRibbonEditEx*>(
        dynamic_cast<CMFCRibbonButtonsGroup*>(bar.FindByID(ID_INDICATOR_FILM))->GetButton(2));
    ASSERT_NE(edit, nullptr);
    // These are the styles remembered for the edit's window, so they can be compared exactly
    // before that window exists. The window itself has further styles, so below only the two bits
    // are tested.
    EXPECT_EQ(edit->GetExtraStyles(), static_cast<DWORD>(ES_READONLY | ES_CENTER));
    EXPECT_EQ(edit->GetEditText(), L"2/5");
    EXPECT_EQ(Text(bar, &CQuenryStatusBar::get_accValue, 4), L"2/5");
    // Needed before the next checks, because the edit has no window until the bar has been laid
    // out.
    frame->RecalcLayout();
    ASSERT_NE(edit->GetEditCtrl(), nullptr) << "the edit window is made at the bar's layout";
    EXPECT_NE(edit->GetEditCtrl()->GetStyle() & ES_READONLY, 0u);
    EXPECT_NE(edit->GetEditCtrl()->GetStyle() & ES_CENTER, 0u);
    // The film images come from the light looks' resource, four of the standard size.
    EXPECT_EQ(bar.GetFilmImages().GetCount(), 4);
    EXPECT_EQ(bar.GetFilmImages().GetImageSize(), CSize(16, 16));
}

TEST_F(StatusBarTest, TheFilmTextIsLeftAloneOnOtherFrames)
{
    m_world->filmText = L"2/5";
    TestFrame* frame = Load(frames::kMainFrameKind);
    ASSERT_NE(frame, nullptr);
    // The main frame's bar has no film group, so the update must cope with finding nothing and
    // must not add one.
    frame->GetStatusBar().UpdateFilmText();
    EXPECT_EQ(frame->GetStatusBar().FindByID(ID_INDICATOR_FILM), nullptr);
}

TEST_F(StatusBarTest, TheScopeSelectorMirrorsTheMainFramesScope)
{
    TestFrame* frame = Load(frames::kMainFrameKind);
    ASSERT_NE(frame, nullptr);
    auto* combo = dynamic_cast<CMFCRibbonComboBox*>(frame->GetStatusBar().FindByID(ID_STATUSBAR_SCOPE));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 4);
    EXPECT_EQ(combo->GetItem(3), PackText(IDS_SCOPE_ALL));
    // Each entry's data is its scope number and equals its place in the list, so a scope can be
    // used as the selection index.
    EXPECT_EQ(combo->GetItemData(2), 2u);
    EXPECT_FALSE(combo->HasEditBox());
    // 7 and -1 lie outside the four entries and must clear the selection. The 2 between them
    // selects an entry again, so that -1 has something to clear.
    for (const int scope : {3, 0, 1, 2, 7, 2, -1}) {
        SCOPED_TRACE(scope);
        m_world->scopeManager.scopeType = static_cast<ScopeType>(scope);
        // The notification makes the bar read the scope manager again. Changing the manager's
        // value alone does not tell the bar.
        NotificationManagerHolder::Get().Send(NotificationCode::ScopeChanged);
        EXPECT_EQ(combo->GetCurSel(), scope >= 0 && scope <= 3 ? scope : -1);
    }
}

TEST_F(StatusBarTest, TheViewModeTextFollowsTheMode)
{
    TestFrame* frame = Load(frames::kMainFrameKind);
    ASSERT_NE(frame, nullptr);
    Select(m_view);
    const std::wstring magnifier = PackText(IDS_MAGNIFY_CTRL_WHEEL) + PackText(IDS_MAGNIFY_TAB);
    // If the pack lacked this text, the expected string would lose a part without notice and the
    // comparisons below would prove less.
    ASSERT_FALSE(PackText(IDS_MAGNIFY_CTRL_WHEEL).empty());

    // Without the magnifier resizing of pre-release builds the Shift text stays out.
    EXPECT_EQ(TextInMode(*frame, frames::VM_MAGNIFY), magnifier);
    EXPECT_EQ(TextInMode(*frame, frames::VM_ROI_SNAKE), PackText(IDS_SNAKE));
    EXPECT_EQ(TextInMode(*frame, frames::VM_PROBE), PackText(ID_MEASURE_PROBE));
    m_world->fusionView = true;
    EXPECT_EQ(TextInMode(*frame, frames::VM_PROBE), PackText(ID_MEASURE_PROBE));
    // The fusion text needs both answers: a fusion view whose flag is set still shows the plain
    // probe text, as the line before checks.
    m_world->fusionFlag = false;
    EXPECT_EQ(TextInMode(*frame, frames::VM_PROBE + 1), PackText(IDS_MEASURE_PROBE_FUSION));
    // A mode with nothing to say hides the pane.
    EXPECT_EQ(TextInMode(*frame, frames::VM_MOVE), L"");

    // While a view runs a button action the mode it returns to counts.
    frame->SetFrameViewMode(frames::VM_MAGNIFY);
    // TextInMode would update the pane as soon as the mode is entered. Here the mode to return to
    // has to be set in between, so the steps are written out.
    frame->SetFrameViewMode(frames::VM_BUTTON);
    frame->SetLastViewMode(frames::VM_MAGNIFY);
    frame->GetStatusBar().UpdateViewModeText();
    EXPECT_EQ(ViewModePane(frame->GetStatusBar()).GetText(), magnifier);
    EXPECT_TRUE(ViewModePane(frame->GetStatusBar()).IsVisible());
}

TEST_F(StatusBarTest, SynchronisationModesTellTheFirstPanesMarker)
{
    TestFrame* frame = Load(frames::kMainFrameKind);
    ASSERT_NE(frame, nullptr);
    // A known marker in the first pane wins over the second pane's text. An unknown one such as
    // #NA_OTHER is passed over, so the second pane decides. If neither pane has a usable text, the
    // mode pane is hidden.
    const struct {
        const wchar_t* first;
        const wchar_t* second;
        UINT expected; // 0: hidden
    } cases[] = {
        {L"", L"", 0},
        {L"#NA_SYNC_SGM_COUNT_MISMATCH", L"", IDS_SYNC_SGM_COUNT_MISMATCH},
        {L"", L" X ", IDS_SYNC_ACTION_CANCEL_SYNC},
        {L"#NA_SYNC_SGM_QA_GRAPH", L" X ", IDS_SYNC_FAILED_QA_GRAPH},
        {L"#NA_OTHER", L"#NA_SYNC_SGM_QA_GRAPH", IDS_SYNC_FAILED_QA_GRAPH},
        {L"#NA_OTHER", L"", 0},
    };
    for (const int mode : {64, 70, 77}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << mode << " " << testing::PrintToString(std::wstring(c.first)));
            // Both texts are written for each case, so nothing from the previous case remains in
            // the other pane.
            m_panes[0].synchronisationText = c.first;
            m_panes[1].synchronisationText = c.second;
            EXPECT_EQ(TextInMode(*frame, mode), c.expected != 0 ? PackText(c.expected) : L"");
        }
    }
}

TEST_F(StatusBarTest, CurvedMprModesShowTheEditingKeys)
{
    TestFrame* frame = Load(frames::kMainFrameKind);
    ASSERT_NE(frame, nullptr);
    Select(m_view);
    m_world->inCurvedArea = true;
    // The spaces belong to the expected text: these parts carry one at their end even when nothing
    // follows, as in the row that expects only Ctrl and Shift.
    const std::wstring ctrl = PackText(IDS_CPR_CTRL) + L" ";
    const std::wstring shift = PackText(IDS_CPR_SHIFT) + L" ";
    const std::wstring single = PackText(IDS_CPR_DELETE_SINGLE_POINT);
    const std::wstring remove = PackText(IDS_CPR_DELETE) + L" ";
    const std::wstring backspace = PackText(IDS_CPR_BACKSPACE);
    // Being in a curved area is not enough: the first row has no section view and shows nothing.
    // With point 0 highlighted in an edit mode, holding Ctrl adds the single-point text, giving
    // shift + single. With no point highlighted, holding Ctrl drops the delete text, so the add
    // mode goes from remove + backspace to backspace alone and the edit mode to nothing.
    const struct {
        int mode;
        bool section;
        int highlighted;
        bool ctrlHeld;
        std::wstring expected;
    } cases[] = {
        {frames::VM_CPR_ADD_POINT, false, 0, false, L""},
        {frames::VM_CPR_ADD_POINT, true, 0, false, ctrl + shift},
        {frames::VM_CPR_ADD_POINT + 1, true, 2, false, ctrl + shift + single},
        {frames::VM_CPR_EDIT_POINT, true, 0, false, shift},
        {frames::VM_CPR_EDIT_POINT + 1, true, 0, true, shift + single},
        {frames::VM_CPR_ADD_POINT, true, -1, false, remove + backspace},
        {frames::VM_CPR_ADD_POINT, true, -1, true, backspace},
        {frames::VM_CPR_EDIT_POINT, true, -1, false, remove},
        {frames::VM_CPR_EDIT_POINT, true, -1, true, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " highlighted " << c.highlighted << " ctrl " << c.ctrlHeld);
        m_world->sectionView = c.section;
        m_world->highlightedPoint = c.highlighted;
        // The key is delivered before the update because the text depends on whether Ctrl is down
        // at that time. Rows without Ctrl send a key up, which ends the hold left by an earlier
        // row.
        qvtest::DeliverKey(c.ctrlHeld ? platform::InputKind::KeyDown : platform::InputKind::KeyUp, VK_LCONTROL);
        EXPECT_EQ(TextInMode(*frame, c.mode), c.expected);
    }
    // The last row leaves Ctrl down. It is released here so that the key state does not reach
    // later tests.
    qvtest::DeliverKey(platform::InputKind::KeyUp, VK_LCONTROL);
}

// Whether some pixel of the element's rectangle on the bar has exactly `colour`.
bool ShowsColour(const platform::DisplayHeadless& host, CQuenryStatusBar& bar, CMFCRibbonBaseElement& element,
                 COLORREF colour, bool disabled = false)
{
    // The element keeps this state after the call. A later call with the default enables it again.
    element.SetDisabled(disabled ? TRUE : FALSE);
    // RDW_UPDATENOW paints before the call returns. Without it the pixels read below could still
    // show the previous look or state.
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // The rectangle is in the bar's client coordinates, hence the conversion for each point. An
    // empty rectangle gives no pixels and so the answer false, which is why a caller should make
    // sure of the layout first.
    const CRect rect = element.GetRect();
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            COLORREF pixel = 0;
            POINT point{x, y};
            bar.ClientToScreen(&point);
            // Points that cannot be read are skipped, and the colour must match exactly, so a
            // blended edge pixel does not count.
            if (host.ReadScreenPixel(point, pixel) && pixel == colour)
                return true;
        }
    }
    return false;
}

// Each toggle shows its own command's picture: its place among the pictures of toolbar 402,
// which the dark look's 404 keeps, so the index lies inside the group strip in either look.
TEST_F(StatusBarTest, EachToggleTakesItsCommandsPictureInEitherLook)
{
    TestFrame* frame = Load(frames::kMainFrameKind);
    ASSERT_NE(frame, nullptr);
    CQuenryStatusBar& bar = frame->GetStatusBar();
    const std::optional<platform::ToolBarResource> strip = platform::ReadToolBarResource(m_texts, 402);
    ASSERT_TRUE(strip.has_value());
    std::vector<UINT> pictures;
    for (const UINT item : strip->items) {
        // A 0 in a toolbar resource is a separator and has no picture. With items a, 0, b the
        // pictures are a and b, so b has index 1 and not 2.
        if (item != 0)
            pictures.push_back(item);
    }
    const int look = Settings::GetApplicationLook();
    // The look in force is checked first and the dark look second, on the same bar, so the second
    // pass also shows that the change keeps the indexes.
    for (const int shown : {look, frames::kDarkLook}) {
        SCOPED_TRACE(shown);
        Settings::SetApplicationLook(shown);
        NotificationManagerHolder::Get().Send(NotificationCode::ApplicationLookChanged, static_cast<UINT_PTR>(shown));
        for (const UINT groupId : {UINT{ID_VIEW_SETTINGS}, UINT{ID_INDICATOR_PANELS}}) {
            auto* group = dynamic_cast<CMFCRibbonButtonsGroup*>(bar.FindByID(groupId));
            ASSERT_NE(group, nullptr);
            for (int index = 0; index < group->GetCount(); ++index) {
                auto* button = dynamic_cast<CMFCRibbonButton*>(group->GetButton(index));
                ASSERT_NE(button, nullptr);
                const auto at = std::find(pictures.begin(), pictures.end(), button->GetID());
                ASSERT_NE(at, pictures.end()) << button->GetID();
                EXPECT_EQ(button->GetImageIndex(), at - pictures.begin()) << button->GetID();
                // After a look change the count is that of the newly loaded strip. An index at or
                // past it would leave the toggle without a picture.
                EXPECT_LT(button->GetImageIndex(), bar.GetGroupImages().GetCount()) << button->GetID();
            }
        }
    }
    // The look is a setting shared by the whole process, so the earlier value is put back for
    // later tests.
    Settings::SetApplicationLook(look);
}

TEST_F(StatusBarTest, ALookChangeReloadsTheGroupImages)
{
    TestFrame* frame = Load(frames::kMainFrameKind);
    ASSERT_NE(frame, nullptr);
    CQuenryStatusBar& bar = frame->GetStatusBar();
    // The text toggle draws the first image of its group, in the light looks' dark blue ink and
    // the dark look's light grey.
    auto* textToggle = dynamic_cast<CMFCRibbonButton*>(bar.FindByID(ID_SHOW_TEXT));
    ASSERT_NE(textToggle, nullptr);
    // The toggle is given image 0 so that what it draws can be compared with pixel data of image 0
    // below, whatever its own index is.
    textToggle->SetImageIndex(0);
    bar.RecalcLayout();
    // Without this check an empty rectangle would make the later expectations of an absent colour
    // pass without a pixel being looked at.
    ASSERT_FALSE(textToggle->GetRect().IsRectEmpty());
    constexpr COLORREF kLightInk = RGB(31, 61, 115);
    constexpr COLORREF kDarkInk = RGB(217, 217, 217);
    EXPECT_TRUE(ShowsColour(*m_host, bar, *textToggle, kLightInk));
    EXPECT_FALSE(ShowsColour(*m_host, bar, *textToggle, kDarkInk));
    // Disabled, it draws its image greyed.
    EXPECT_FALSE(ShowsColour(*m_host, bar, *textToggle, kLightInk, true));
    // Both strips are also loaded directly, apart from the bar, to have pixels that the bar's own
    // images can be compared with before and after the change.
    CMFCToolBarImages light;
    light.SetImageSize(CSize(16, 16));
    ASSERT_TRUE(light.Load(402));
    CMFCToolBarImages dark;
    dark.SetImageSize(CSize(16, 16));
    ASSERT_TRUE(dark.Load(404));
    // A pixel inside the first command image, drawn in ink in both strips.
    POINT ink{};
    // A column of 0 also stands for "nothing found yet", so a hit in column 0 ends only its own
    // row and the search goes on with the next one.
    for (int y = 0; y < 16 && ink.x == 0; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The top byte is the pixel's opacity. Asking for 0xFF in both strips passes over soft
            // edges, where the ink is only partly drawn.
            if ((light.GetImagePixel(0, x, y) >> 24) == 0xFF && (dark.GetImagePixel(0, x, y) >> 24) == 0xFF) {
                ink = POINT{x, y};
                break;
            }
        }
    }
    ASSERT_NE(ink.x, 0);
    // If the two strips agreed at this pixel, the comparisons around the look change could not
    // tell which one the bar had loaded.
    ASSERT_NE(light.GetImagePixel(0, ink.x, ink.y), dark.GetImagePixel(0, ink.x, ink.y));
    EXPECT_EQ(bar.GetGroupImages().GetImagePixel(0, ink.x, ink.y), light.GetImagePixel(0, ink.x, ink.y));

    const int look = Settings::GetApplicationLook();
    Settings::SetApplicationLook(frames::kDarkLook);
    NotificationManagerHolder::Get().Send(NotificationCode::ApplicationLookChanged,
                                          static_cast<UINT_PTR>(frames::kDarkLook));
    // The setting is put back at once, so a failed assertion below cannot leave the dark look
    // behind. The bar keeps the dark images, since it loads them on the notification and no second
    // one is sent.
    Settings::SetApplicationLook(look);
    EXPECT_EQ(bar.GetGroupImages().GetImagePixel(0, ink.x, ink.y), dark.GetImagePixel(0, ink.x, ink.y));
    EXPECT_TRUE(ShowsColour(*m_host, bar, *textToggle, kDarkInk));
    EXPECT_FALSE(ShowsColour(*m_host, bar, *textToggle, kLightInk));
    auto* settings = dynamic_cast<CMFCRibbonButtonsGroup*>(bar.FindByID(ID_VIEW_SETTINGS));
    ASSERT_NE(settings, nullptr);
    auto* button = dynamic_cast<CMFCRibbonButton*>(settings->GetButton(0));
    ASSERT_NE(button, nullptr);
    bool greyed = false;
    button->SetDisabled(TRUE);
    // The call returns the images to draw from and reports through `greyed` whether they must be
    // greyed. For a disabled button it returns the same normal images with the flag set.
    EXPECT_EQ(settings->GetImagesFor(*button, greyed), &bar.GetGroupImages());
    EXPECT_TRUE(greyed) << "without disabled images the normal ones are drawn grey";
}

TEST_F(StatusBarTest, AScreenshotShowsTheModeTextAtTheLeftAndTheGroupsAtTheRight)
{
    TestFrame* frame = Load(frames::kMainFrameKind);
    ASSERT_NE(frame, nullptr);
    m_world->scopeManager.scopeType = ScopeType::Series;
    // Called directly instead of through a notification: it reads the scope manager in the same
    // way and fills the selector before the picture is taken.
    frame->GetStatusBar().UpdateScopeSelection();
    EXPECT_EQ(TextInMode(*frame, frames::VM_MAGNIFY), PackText(IDS_MAGNIFY_CTRL_WHEEL) + PackText(IDS_MAGNIFY_TAB));
    // Wide enough for the magnifier's text beside the groups.
    frame->MoveWindow(0, 0, 800, 480);
    // The layout runs after the text is set and the frame has its new width, because the
    // rectangles compared below depend on both.
    frame->RecalcLayout();
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    CQuenryStatusBar& bar = frame->GetStatusBar();
    const CRect pane = ViewModePane(bar).GetRect();
    EXPECT_FALSE(pane.IsRectEmpty()) << pane.left << " " << pane.right;
    const CRect scope = bar.FindByID(ID_STATUSBAR_SCOPE)->GetRect();
    const CRect panels = bar.GetExElement(4)->GetRect();
    // Together these checks prove that nothing overlaps: the mode text ends before the scope
    // selector, which ends before the panels, and those stay inside the bar.
    EXPECT_LT(pane.right, scope.left);
    EXPECT_LT(scope.right, panels.left);
    CRect client;
    bar.GetClientRect(&client);
    EXPECT_LE(panels.right, client.right);
    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(frame->m_hWnd, qvtest::BesideThisProgram("status-bar.png"), error))
        << error;
}

// The magnifier's resizing is a pre-release switch read once per process: a suite of its own, run
// alone, that stores it before the first read.
class StatusBarMagnifierResizing : public StatusBarTest {
protected:
    void TearDown() override
    {
        // The value is written to the stored profile and would otherwise outlast this process and
        // switch the feature on for later runs.
        Profile::DeleteValue(L"Experimental", L"MagnifierResizing");
        StatusBarTest::TearDown();
    }
};

TEST_F(StatusBarMagnifierResizing, TheShiftTextStandsBetweenTheMagnifierTexts)
{
    // Both the pre-release mark and the stored value are set before the frame is loaded. Since the
    // switch is read only once, a later change would have no effect.
    framestest::TheTestApplication().preRelease = true;
    ASSERT_TRUE(Profile::WriteInt(L"Experimental", L"MagnifierResizing", 1));
    TestFrame* frame = Load(frames::kMainFrameKind);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(TextInMode(*frame, frames::VM_MAGNIFY),
              PackText(IDS_MAGNIFY_CTRL_WHEEL) + PackText(IDS_MAGNIFY_SHIFT_WHEEL) + PackText(IDS_MAGNIFY_TAB));
}

// The selected point's coordinates read the application state's point selection: a suite of its
// own, run alone (the state stays for the rest of the process once made).
class StatusBarPointSelection : public StatusBarTest {
protected:
    void TearDown() override
    {
        // The selection lives in the process-wide state and refers to a series of this test, so it
        // is cleared before the base's teardown and before the fixture's series are released.
        Global_C::Instance().ClearPointSelection();
        StatusBarTest::TearDown();
    }
    // Each call makes a separate series without a study. The fixture keeps a reference, so two
    // series of one test are different objects for as long as it runs.
    utility::intrusive_ptr<odm::Series> NewSeries()
    {
        auto series = odm::SeriesBase_C::Create(nullptr);
        m_series.push_back(series);
        return series;
    }
    std::vector<utility::intrusive_ptr<odm::SeriesBase_C>> m_series;
    // A member, not a local, because the world holds a plain pointer to it that must stay valid
    // until the frame is gone.
    FakeViewContext m_context;
};

TEST_F(StatusBarPointSelection, ThePointOfTheViewsSeriesShowsWithOneDecimal)
{
    TestFrame* frame = Load(frames::kMainFrameKind);
    ASSERT_NE(frame, nullptr);
    Select(m_view);
    m_world->context = &m_context;
    const auto series = NewSeries();
    m_context.series = series;
    // The arguments are the optional 2D point, the optional 3D point and their series. This is the
    // same series object as the context's, so the coordinates are shown without a registration.
    Global_C::Instance().SetPointSelection(std::nullopt, zolib::Point3(0, 0, 0), series);
    const std::wstring point = PackText(ID_INDICATOR_CURR_POINT);
    ASSERT_FALSE(point.empty());
    EXPECT_EQ(TextInMode(*frame, frames::VM_POINT_SELECTION), point + L": X=0.0mm Y=0.0mm Z=0.0mm");
    CMFCRibbonStatusBarPaneEx& pane = ViewModePane(frame->GetStatusBar());
    EXPECT_EQ(pane.GetToolTipText(), point) << "the tip names the point, not the text";
    EXPECT_EQ(pane.GetDescription(), L"X=0.0mm\nY=0.0mm\nZ=0.0mm");
    // The accessible description is one JSON object with the keys in alphabetical order and a line
    // break after it. The breaks between the coordinates appear escaped inside the string, where
    // the pane's own description has real ones.
    EXPECT_EQ(Text(frame->GetStatusBar(), &CQuenryStatusBar::get_accDescription, 1),
              L"{\"description\":\"X=0.0mm\\nY=0.0mm\\nZ=0.0mm\",\"text\":\"" + point +
                  L": X=0.0mm Y=0.0mm Z=0.0mm\",\"tooltip\":\"" + point + L"\"}\n");
    EXPECT_EQ(Text(frame->GetStatusBar(), &CQuenryStatusBar::get_accValue, 1), pane.GetText());

    // The values are rounded, not cut off: 12.34 becomes 12.3, -5.06 becomes -5.1, and 100 still
    // gets its decimal as 100.0.
    Global_C::Instance().SetPointSelection(std::nullopt, zolib::Point3(12.34, -5.06, 100), series);
    EXPECT_EQ(TextInMode(*frame, frames::VM_ACTIVE_POINT_SELECTION), point + L": X=12.3mm Y=-5.1mm Z=100.0mm");
    // A point without its 3D position says nothing.
    Global_C::Instance().SetPointSelection(zolib::Point2(1, 2), std::nullopt, series);
    EXPECT_EQ(TextInMode(*frame, frames::VM_POINT_SELECTION), L"");
}

TEST_F(StatusBarPointSelection, APointOfAnotherSeriesNeedsARegistration)
{
    TestFrame* frame = Load(frames::kMainFrameKind);
    ASSERT_NE(frame, nullptr);
    Select(m_view);
    m_world->context = &m_context;
    const auto pointSeries = NewSeries();
    // A second series, different from the point's, so the coordinates cannot be shown directly.
    m_context.series = NewSeries();
    Global_C::Instance().SetPointSelection(std::nullopt, zolib::Point3(1, 2, 3), pointSeries);
    EXPECT_EQ(TextInMode(*frame, frames::VM_POINT_SELECTION), L"") << "no registration between the series";
    // With no series open the registrations are not asked.
    m_world->transformed = zolib::Point3(4, 5, 6);
    EXPECT_EQ(TextInMode(*frame, frames::VM_POINT_SELECTION), L"");
    // The current object's flag ties the point to its own series.
    m_world->currentObjectFlag = true;
    EXPECT_EQ(TextInMode(*frame, frames::VM_POINT_SELECTION),
              PackText(ID_INDICATOR_CURR_POINT) + L": X=1.0mm Y=2.0mm Z=3.0mm");
}

TEST_F(StatusBarPointSelection, WithASeriesOpenARegistrationCarriesThePointIntoTheViewsSeries)
{
    // One open study with one series, so that the registrations are asked.
    studytest::StudyCloser closer;
    ordertest::SeriesMaker maker;
    const auto study = closer.Keep(Study_C::Create(studytest::MakeRecord(studytest::kRoot + "154.9.1"), false));
    // This series serves only to have something open. It is neither the view's series nor the
    // point's, both of which are made separately below.
    const auto open = maker.Series(1, odm::SortMode::kPosition, utility::intrusive_ptr<odm::IStudy>(study.get()));
    open->SetSeriesUID(study->GetStudyInstanceUID() + ".1");
    ASSERT_TRUE(study->GetSeriesDict().Insert(open));
    StudiesContainer_C& studies = Global_C::Instance().GetOpenStudies();
    ASSERT_TRUE(studies.InsertStudy(study));

    TestFrame* frame = Load(frames::kMainFrameKind);
    ASSERT_NE(frame, nullptr);
    Select(m_view);
    m_world->context = &m_context;
    m_context.series = NewSeries();
    // The point's series is made in the call and differs from the context's, while the current
    // object's flag stays clear, so only a registration can give a text.
    Global_C::Instance().SetPointSelection(std::nullopt, zolib::Point3(1, 2, 3), NewSeries());
    EXPECT_EQ(TextInMode(*frame, frames::VM_POINT_SELECTION), L"") << "no registration between the series";
    // The selected point stays at 1, 2, 3, so the expected numbers can come only from the
    // registration. 4.26 rounds to 4.3, and the whole numbers 5 and -6 get one decimal.
    m_world->transformed = zolib::Point3(4.26, 5, -6);
    EXPECT_EQ(TextInMode(*frame, frames::VM_POINT_SELECTION),
              PackText(ID_INDICATOR_CURR_POINT) + L": X=4.3mm Y=5.0mm Z=-6.0mm");
    // The open studies belong to the state that stays for the whole process, so the container is
    // emptied before the test ends.
    studies.RemoveAllStudies();
}

}
