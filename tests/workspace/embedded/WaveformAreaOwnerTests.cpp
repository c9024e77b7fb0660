// The waveform working area opened over the real main frame: the working-area services name its
// inner working area's kind, and that area's palettes stay parked whatever the setting says.
#include "frames/neighbours/WorkingAreas.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "studies/StudyContainers.h"
#include "tests/workspace/embedded/EmbeddedAreaScene.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/IColorPaletteView.h"
#include "workspace/embedded/CWaveformWorkingArea.h"
#include "workspace/embedded/EmbeddedWorkingAreaOwner.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class WaveformOwnerWaveform final : public IWaveform {
public:
    utility::intrusive_ptr<LocalStudies::IDicomObject> GetDicomObject() override { return nullptr; }
    std::wstring GetTitle() const override { return L"ECG"; }
};

constexpr const wchar_t* kWaveformOwnerPaletteKey = L"Settings\\WorkingArea\\ColorPalette";

class WaveformAreaOwnerTest : public embeddedscene::EmbeddedAreaScene {
protected:
    void SetUp() override
    {
        Profile::WriteInt(kWaveformOwnerPaletteKey, L"ShowColorPalette", 1);
        Settings::ResetCache();
        EmbeddedAreaScene::SetUp();
    }
    void TearDown() override
    {
        EmbeddedAreaScene::TearDown();
        Profile::DeleteValue(kWaveformOwnerPaletteKey, L"ShowColorPalette");
        Settings::ResetCache();
    }
};

TEST_F(WaveformAreaOwnerTest, TheInnerWorkingAreaIsOfTheWaveformKindAndKeepsItsPalettesParked)
{
    CWaveformWorkingArea* area =
        OpenWaveform(MainFrame(), utility::intrusive_ptr<IWaveform>(new WaveformOwnerWaveform()));
    ASSERT_NE(area, nullptr);
    CWorkingAreaWnd* inner = area->GetInnerWorkingArea();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(MainWorkingArea()->GetEmbeddedKind(), 0);

    inner->RecalcLayout(false, false, true);
    const std::vector<CMultipleViewPane*> panes = PanesOf(inner);
    ASSERT_FALSE(panes.empty());
    for (CMultipleViewPane* pane : panes) {
        IColorPaletteView* palette = inner->GetColorPalette(pane, false);
        if (palette == nullptr)
            continue;
        RECT rect{};
        palette->GetWnd().GetWindowRect(&rect);
        inner->ScreenToClient(&rect);
        EXPECT_LT(rect.right, 0);
        EXPECT_LT(rect.bottom, 0);
    }
    // The kind is found through the owner of the frame that holds the inner working area's panes.
    ASSERT_NE(CWorkingAreaWnd::GetEmbeddedWorkingAreaOwner(inner), nullptr);
    EXPECT_EQ(inner->GetEmbeddedKind(), 5);
}

}
