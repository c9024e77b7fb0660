// The waveform working area: its caption naming the waveform, its information button, its
// built-in layout, and its panes keeping their palettes parked.
#include "core/dicomtext/DicomDateTime.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/docking/CMFCCaptionButton.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "settings/ThumbnailPaneSettings.h"
#include "studies/StudyContainers.h"
#include "tests/HeadlessScreen.h"
#include "tests/workspace/WindowCellViews.h"
#include "tests/workspace/embedded/EmbeddedWindowTestArea.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/IColorPaletteView.h"
#include "workspace/segments/IWaveformView.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"
#include "workspace/embedded/CWaveformWorkingArea.h"
#include "workspace/layouts/LayoutContent.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives CWaveformWorkingArea through fakes: a waveform with fixed texts, an information pane that
// stores its collapsed state through Settings, and a view that hands out whatever the test put in
// it. The plain tests give a bare area its view with SetWaveformView and then read the caption,
// the buttons or the layouts. The window tests derive from a fixture that installs a headless
// screen, neighbour services and palette settings before a scene is created. Profile values and
// the settings cache are shared between tests, so a stored value is deleted and the cache reset
// once its test ends.
class WaveformAreaWaveform final : public IWaveform {
public:
    WaveformAreaWaveform(std::wstring title, std::wstring description, double dateTime)
        : m_title(std::move(title)), m_description(std::move(description)), m_dateTime(dateTime)
    {
    }
    utility::intrusive_ptr<LocalStudies::IDicomObject> GetDicomObject() override { return nullptr; }
    std::wstring GetTitle() const override { return m_title; }
    std::wstring GetDescription() const override { return m_description; }
    double GetDateTime() const override { return m_dateTime; }

private:
    std::wstring m_title;
    std::wstring m_description;
    // Seconds on the date-time scale. The tests pass -1.0 for a waveform without a date, whose
    // caption then ends after the texts.
    double m_dateTime;
};

// The information pane stores its state as the waveform view's pane does.
class WaveformAreaInfoPane final : public CWaveFormInfoPane {
public:
    bool IsCollapsed() const override { return collapsed; }
    // The counter rises even if the value stays the same, so it shows how often the button called
    // the pane. The setting is written in the same call, which lets a test compare pane and
    // setting after each click.
    void SetCollapsed(bool value) override
    {
        collapsed = value;
        ++calls;
        Settings::SetWaveformInfoCollapsed(value);
    }
    // Read when the pane is constructed, so the wanted value must be stored and the cache reset
    // before a test makes its pane.
    bool collapsed = Settings::GetWaveformInfoCollapsed();
    int calls = 0;
};

// Both members start out null, which is the state the tests without a waveform or a pane rely on.
class WaveformAreaView final : public IWaveformView {
public:
    bool GetObjectStudyInstanceUid(std::string&) const override { return false; }
    utility::intrusive_ptr<IWaveform> GetWaveForm() const override { return waveform; }
    CWaveFormInfoPane* GetInfoPane() const override { return pane; }

    utility::intrusive_ptr<IWaveform> waveform;
    // Not owned: the pane lives in the test and is declared before the view that points to it.
    CWaveFormInfoPane* pane = nullptr;
};

// 2024-03-05 14:07:09 as seconds of the date-time scale.
double WaveformAreaDateTime()
{
    return DicomDateTime::ParseDTW(L"20240305140709");
}

// The %x date depends on the locale, so the expected text is formatted at run time instead of
// being written out. The leading blank belongs to the format.
std::wstring WaveformAreaDatePart(double dateTime)
{
    std::array<wchar_t, 50> text{};
    DicomDateTime::FormatDateTimeW(dateTime, L" (%x %H:%M:%S)", text.size(), text.data());
    return text.data();
}

// The name becomes the suffix of the test's name, so it must be unique and hold no blanks or
// punctuation. expectedStart is the caption up to the date part, which the test appends when dated
// is set.
struct WaveformCaptionCase {
    const char* name;
    const wchar_t* title;
    const wchar_t* description;
    bool dated;
    const wchar_t* expectedStart;
};

class WaveformCaptionTest : public ::testing::TestWithParam<WaveformCaptionCase> {};

TEST_P(WaveformCaptionTest, NamesTheWaveformByDescriptionTitleAndDate)
{
    const WaveformCaptionCase& c = GetParam();
    const double dateTime = c.dated ? WaveformAreaDateTime() : -1.0;
    WaveformAreaView view;
    view.waveform = utility::intrusive_ptr<IWaveform>(new WaveformAreaWaveform(c.title, c.description, dateTime));
    CWaveformWorkingArea area;
    area.SetWaveformView(&view);

    const std::wstring expected = std::wstring(c.expectedStart) + (c.dated ? WaveformAreaDatePart(dateTime) : L"");
    const std::wstring title = area.GetTitle();
    EXPECT_EQ(title, expected);
    // The expected text comes from the formatter itself, so the separators and the clock time are
    // also checked against literals. For "Rest - ECG", ten characters long, substr takes
    // characters 10 and 11, the blank and the opening parenthesis.
    if (c.dated) {
        // A blank, then the date and time in parentheses.
        EXPECT_EQ(title.substr(std::wstring(c.expectedStart).size(), 2), L" (");
        EXPECT_EQ(title.back(), L')');
        EXPECT_NE(title.find(L"14:07:09"), std::wstring::npos);
    }
}

// The separator " - " appears only between two texts: with an empty description the title stands
// alone, and with nothing set the caption is empty.
INSTANTIATE_TEST_SUITE_P(
    WaveformArea, WaveformCaptionTest,
    ::testing::Values(WaveformCaptionCase{"DescriptionAndTitle", L"ECG", L"Rest", true, L"Rest - ECG"},
                      WaveformCaptionCase{"TitleAlone", L"ECG", L"", true, L"ECG"},
                      WaveformCaptionCase{"WithoutDate", L"ECG", L"Rest", false, L"Rest - ECG"},
                      WaveformCaptionCase{"NothingAtAll", L"", L"", false, L""}),
    [](const ::testing::TestParamInfo<WaveformCaptionCase>& caseInfo) { return std::string(caseInfo.param.name); });

// Covers two different gaps: no view at all, and a view whose waveform is null.
TEST(WaveformArea, HasNoCaptionWithoutViewOrWaveform)
{
    CWaveformWorkingArea area;
    EXPECT_EQ(area.GetTitle(), L"");
    EXPECT_EQ(area.GetWaveform(), nullptr);
    WaveformAreaView view;
    area.SetWaveformView(&view);
    EXPECT_EQ(area.GetTitle(), L"");
}

TEST(WaveformArea, AddsALeftAlignedInformationButtonWithoutTooltipAfterTheCloseButton)
{
    CWaveformWorkingArea area;
    const auto& buttons = area.GetCaptionButtons();
    // Fatal, because the checks below index both entries. Other tests reach the information button
    // as entry 1, so they depend on this order too.
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].button->GetHit(), CEmbeddedWorkingAreaWnd::kCloseHit);
    EXPECT_EQ(buttons[1].button->GetHit(), 8u);
    EXPECT_TRUE(buttons[1].button->m_bLeftAlign);
    EXPECT_TRUE(buttons[1].tooltip.empty());
    EXPECT_TRUE(buttons[1].paint);
    EXPECT_TRUE(buttons[1].click);
    EXPECT_EQ(area.GetKind(), 5);
    EXPECT_EQ(area.GetInitialLayoutIndex(), 0);
    EXPECT_EQ(area.GetContextMenuId(), 889u);
}

// "WaveformInfoCollapsed" as stored now; removed again after the test.
class WaveformInfoSettingScope {
public:
    // The cache is reset after the write, so that a value read earlier cannot hide the new one.
    explicit WaveformInfoSettingScope(int value)
    {
        Profile::WriteInt(L"Settings", L"WaveformInfoCollapsed", value);
        Settings::ResetCache();
    }
    // Runs also when a fatal assertion leaves the test early, so the value does not leak into
    // later tests.
    ~WaveformInfoSettingScope()
    {
        Profile::DeleteValue(L"Settings", L"WaveformInfoCollapsed");
        Settings::ResetCache();
    }
    // A copy's destructor would delete the value while the first scope still needs it.
    WaveformInfoSettingScope(const WaveformInfoSettingScope&) = delete;
    WaveformInfoSettingScope& operator=(const WaveformInfoSettingScope&) = delete;
};

// With 0 stored, the first click collapses the pane and stores true, and the second brings both
// back to false; with 1 stored it runs the other way round.
TEST(WaveformArea, TheInformationButtonClickedTwiceLeavesThePaneAndItsSettingAsBefore)
{
    for (const int stored : {0, 1}) {
        SCOPED_TRACE(stored);
        WaveformInfoSettingScope setting(stored);
        WaveformAreaInfoPane pane;
        ASSERT_EQ(pane.collapsed, stored == 1);
        WaveformAreaView view;
        view.pane = &pane;
        CWaveformWorkingArea area;
        area.SetWaveformView(&view);
        const auto& click = area.GetCaptionButtons()[1].click;

        click();
        EXPECT_EQ(pane.collapsed, stored != 1);
        EXPECT_EQ(Settings::GetWaveformInfoCollapsed(), stored != 1);
        click();
        EXPECT_EQ(pane.collapsed, stored == 1);
        // Exactly one SetCollapsed per click.
        EXPECT_EQ(pane.calls, 2);
        // Without this reset the next read could be answered from the cache and say nothing about
        // the stored value.
        Settings::ResetCache();
        EXPECT_EQ(Settings::GetWaveformInfoCollapsed(), stored == 1);
        // The default of -1 tells a missing value from a stored 0.
        EXPECT_EQ(static_cast<int>(Profile::ReadInt(L"Settings", L"WaveformInfoCollapsed", -1)), stored);
    }
}

// Both stored values are tried, so a click that wrote a fixed value would show in one of them.
TEST(WaveformArea, TheInformationButtonDoesNothingWithoutViewOrPane)
{
    for (const int stored : {0, 1}) {
        SCOPED_TRACE(stored);
        WaveformInfoSettingScope setting(stored);
        CWaveformWorkingArea area;
        area.GetCaptionButtons()[1].click();
        WaveformAreaView view;
        area.SetWaveformView(&view);
        area.GetCaptionButtons()[1].click();
        EXPECT_EQ(Settings::GetWaveformInfoCollapsed(), stored == 1);
        Settings::ResetCache();
        EXPECT_EQ(static_cast<int>(Profile::ReadInt(L"Settings", L"WaveformInfoCollapsed", -1)), stored);
    }
}

TEST(WaveformArea, HasTheOneBuiltInLayoutWaveform)
{
    CWaveformWorkingArea area;
    // The list is shared between areas: the last check gets the same address from a temporary
    // area.
    const auto& layouts = area.GetLayouts();
    ASSERT_EQ(layouts.size(), 1u);
    const Layouts::LAYOUTINFO& layout = *layouts.front();
    EXPECT_EQ(layout.name, L"Waveform");
    EXPECT_TRUE(layout.builtIn);
    ASSERT_EQ(layout.screens.size(), 1u);
    const Layouts::SCREEN& screen = *layout.screens.front();
    EXPECT_EQ(screen.kind, 0);
    EXPECT_DOUBLE_EQ(screen.aspectY, 0.76875);
    ASSERT_NE(screen.root, nullptr);
    // The root is a single leaf: no children and one view.
    EXPECT_TRUE(screen.root->children.empty());
    ASSERT_EQ(screen.root->views.size(), 1u);
    EXPECT_EQ(screen.root->views.front()->contentKind, 12);
    // Read once: the same records every time.
    EXPECT_EQ(&CWaveformWorkingArea().GetLayouts(), &layouts);
}

// --- Windows: the palettes of the inner working area and the caption

constexpr const wchar_t* kWaveformPaletteKey = L"Settings\\WorkingArea\\ColorPalette";

class WaveformAreaWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_screen = qvtest::UseHeadlessScreen();
        m_services = std::make_shared<workspacetest::CellViewServices>(m_journal);
        workspacetest::UseWorkspaceNeighbours(m_services);
        // The palette is switched on and aligned right, so one that stays parked does so because
        // of the area and not the setting.
        Profile::WriteInt(kWaveformPaletteKey, L"ShowColorPalette", 1);
        Profile::WriteInt(kWaveformPaletteKey, L"Align", IColorPaletteView::kAlignRight);
        Settings::ResetCache();
    }
    void TearDown() override
    {
        Profile::DeleteValue(kWaveformPaletteKey, L"ShowColorPalette");
        Profile::DeleteValue(kWaveformPaletteKey, L"Align");
        Settings::ResetCache();
        // By now the scenes, being locals of the test body, are destroyed, so no window is left
        // that could ask for these services.
        workspacetest::UseWorkspaceNeighbours(nullptr);
        qvtest::UseStandardHeadlessDisplay();
    }

    // The palette of the inner working area's first pane after a layout pass.
    template <class Area>
    static RECT PlacedPalette(embeddedwindowtest::WindowTestScene<Area>& scene)
    {
        // Over the whole host, so that the inner working area has room for a palette.
        scene.area->SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
        CWorkingAreaWnd* inner = scene.area->GetInnerWorkingArea();
        std::vector<CMultipleViewPane*> panes;
        inner->GetPanes(panes);
        // Emptiness is tested first because front() needs an element. ADD_FAILURE is used since
        // fatal assertions cannot stand in a function that returns a value; the caller goes on
        // with an all-zero rectangle.
        if (panes.empty() || inner->GetColorPalette(panes.front(), false) == nullptr) {
            ADD_FAILURE() << "the inner working area made no pane with a palette";
            return {};
        }
        inner->RecalcLayout(false, false, true);
        RECT rect{};
        inner->GetColorPalette(panes.front(), false)->GetWnd().GetWindowRect(&rect);
        // GetWindowRect gives screen coordinates; the callers compare with positions inside the
        // inner working area.
        inner->ScreenToClient(&rect);
        return rect;
    }

    std::shared_ptr<platform::DisplayHeadless> m_screen;
    workspacetest::CellViewJournal m_journal;
    std::shared_ptr<workspacetest::CellViewServices> m_services;
};

TEST_F(WaveformAreaWindowTest, PalettesStayParkedInAWaveformAreaWhateverTheSettingSays)
{
    embeddedwindowtest::WindowTestScene<CWaveformWorkingArea> waveform;
    ASSERT_TRUE(waveform.created);
    const RECT parked = PlacedPalette(waveform);
    // The client area starts at 0, 0, so this corner lies outside it.
    EXPECT_EQ(parked.left, -100);
    EXPECT_EQ(parked.top, -100);

    // Another kind of area shows the palette beside the pane, as the setting asks.
    embeddedwindowtest::WindowTestScene<> other;
    ASSERT_TRUE(other.created);
    const RECT shown = PlacedPalette(other);
    RECT client{};
    other.area->GetInnerWorkingArea()->GetClientRect(&client);
    // The right edge must lie in the right half of the client area, and the left edge past 0, so
    // the palette does not cover the full width.
    EXPECT_LE(shown.right, client.right);
    EXPECT_GT(shown.right, client.right / 2);
    EXPECT_EQ(shown.top, 0);
    EXPECT_GT(shown.left, 0);
}

TEST_F(WaveformAreaWindowTest, TheCaptionFollowsTheAnnouncedView)
{
    embeddedwindowtest::WindowTestScene<CWaveformWorkingArea> scene;
    ASSERT_TRUE(scene.created);
    WaveformAreaView view;
    view.waveform = utility::intrusive_ptr<IWaveform>(new WaveformAreaWaveform(L"ECG", L"", -1.0));
    scene.area->SetWaveformView(&view);
    EXPECT_EQ(scene.area->GetWaveform(), view.waveform);
    // Nothing is called between SetWaveformView and this read, so setting the view must itself
    // update the window text.
    std::wstring caption;
    scene.area->GetWindowText(caption);
    EXPECT_EQ(caption, L"ECG");
}

TEST_F(WaveformAreaWindowTest, ApplyingALayoutLetsGoOfTheViewItReplaces)
{
    embeddedwindowtest::WindowTestScene<CWaveformWorkingArea> scene;
    ASSERT_TRUE(scene.created);
    WaveformAreaView view;
    view.waveform = utility::intrusive_ptr<IWaveform>(new WaveformAreaWaveform(L"ECG", L"", -1.0));
    scene.area->SetWaveformView(&view);
    // Makes sure the area did take its name from the view, or the empty title at the end would
    // prove nothing.
    ASSERT_EQ(scene.area->GetTitle(), L"ECG");

    // Whether or not the layout could be applied here, the old view no longer names the area.
    scene.area->ApplyLayout(0, LayoutContent{});
    EXPECT_EQ(scene.area->GetWaveformView(), nullptr);
    // The view still holds its waveform here, so null means that the area dropped the view.
    EXPECT_EQ(scene.area->GetWaveform(), nullptr);
    EXPECT_EQ(scene.area->GetTitle(), L"");
}
}
