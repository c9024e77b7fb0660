// The palette in a main frame's thumbnails bar: the bar makes the real palette through the
// thumbnail services, and the frame forgets the palette while the palette's window goes.
#include "tests/MessageQueue.h"
#include "tests/thumbnails/grid/GridTestItems.h"
#include "tests/workspace/ThreadFrame.h"

#include "frames/docking/CImageThumbnailsBar.h"
#include "frames/docking/CPaneDividerEx.h"
#include "frames/docking/CQuenryDockingManager.h"
#include "frames/docking/DockingBarsPaneServices.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include <gmock/gmock.h>

#include <memory>

namespace palettetest {
namespace {

// The thumbnail services' palette answers with the palette window itself.
class RealPalettes final : public ThumbnailPaletteStandIn {
public:
    CThumbnailPaletteWnd* CreatePalette(CWnd& parent, bool asMain) override
    {
        auto palette = std::make_unique<CThumbnailPaletteWnd>(asMain);
        return palette->Create(&parent) ? palette.release() : nullptr;
    }
    void DeletePalette(CThumbnailPaletteWnd* palette) override { delete palette; }
    CWnd* GetWindowOf(CThumbnailPaletteWnd& palette) override { return &palette; }
    bool IsVertical(CThumbnailPaletteWnd& palette) override { return palette.m_vertical; }
    void SetVertical(CThumbnailPaletteWnd& palette, bool vertical) override { palette.SetVertical(vertical); }
    SIZE GetBlockFrameSize(CThumbnailPaletteWnd& palette) override { return palette.GetTabStripSize(); }
    CAccessibleChild* GetAccessiblePart(CThumbnailPaletteWnd& palette) override
    {
        return static_cast<CAccessibleChildWnd*>(&palette);
    }
};

class MainFrame final : public CGenericFrameWnd {
public:
    MainFrame() : CGenericFrameWnd(1, 0) {}
    int GetFrameKind() const override { return frames::kMainFrameKind; }
};

TEST(PaletteInBar, TheFrameForgetsThePaletteWhenItsWindowGoes)
{
    const gridtest::UnitScale scale;
    SetReplaceableClass(ReplaceableClass::FrameImplementation, RuntimeClassOf<CFrameImpl>());
    SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<CQuenryDockingManager>());
    SetReplaceableClass(ReplaceableClass::PaneDivider, RuntimeClassOf<CPaneDividerEx>());
    SetBarsPaneServices(std::make_unique<DockingBarsPaneServices>());
    RealPalettes palettes;
    const auto realPalettes = OverrideThumbnailPaletteServices(palettes);

    // The frame window goes with its object.
    auto* frame = new MainFrame;
    const workspacetest::ThreadFrame asMain(frame);
    ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 640, 480}));
    qvtest::DrainQueue();

    CImageThumbnailsBar* bar = frame->CreateThumbnailsBar(false, true);
    ASSERT_NE(bar, nullptr);
    CThumbnailPaletteWnd* palette = bar->GetPaletteWnd();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->m_frame, frame);
    EXPECT_EQ(palette->GetThumbnailsBar(), bar);
    EXPECT_EQ(::GetParent(palette->m_hWnd), bar->m_hWnd);
    EXPECT_THAT(frame->GetThumbnailPalettes(), ::testing::ElementsAre(palette));

    frame->RemoveThumbnailsBar(palette, false);
    qvtest::DrainQueue();
    EXPECT_TRUE(frame->GetThumbnailPalettes().empty());

    frame->DestroyWindow();
    qvtest::DrainQueue();
    SetBarsPaneServices(nullptr);
}

}
}
