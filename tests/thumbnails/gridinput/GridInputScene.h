#pragma once
// A series grid taking injected mouse input on the headless screen: the item scene's study and
// series of CT_small images, a pane at the screen's origin whose one cell holds a real image view
// of the views' own factory, the grid as a child of a window that stands in for its palette and
// records what the grid sends it, a frame of a chosen kind that is the thread's frame and the
// pane's owner, and drop services that record what the drop and the click ask of the frames.
#include "app/state/Global_C.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputRecord.h"
#include "tests/MenuScript.h"
#include "tests/MessageQueue.h"
#include "tests/thumbnails/grid/GridTestItems.h"
#include "tests/thumbnails/items/ItemScene.h"
#include "tests/workspace/ThreadFrame.h"
#include "tests/workspace/WindowCellViews.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"
#include "thumbnails/windows/CThumbGrid.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"
#include "views/base/CBaseView.h"
#include "views/base/ViewMouseHooks.h"
#include "views/services/ViewWorkspaceServices.h"
#include "workspace/neighbours/ThumbnailDrops.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gridinputtest {

// A frame of a chosen kind whose active view the test names.
class InputFrame final : public CGenericFrameWnd {
public:
    explicit InputFrame(int kind) : CGenericFrameWnd(1, 0), m_kind(kind) {}
    int GetFrameKind() const override { return m_kind; }
    IFrameView* GetActiveView() override { return active; }
    IFrameView* active = nullptr;

private:
    const int m_kind;
};

// The grid's parent in the palette's place: what the grid sends or posts it.
class RecordingPalette final : public CWnd {
public:
    struct Received {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Received> received;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_RBUTTONUP || message == CThumbnailPaletteWnd::kGridDoubleClickMessage ||
            message == CThumbnailPaletteWnd::kClearOtherSelectionsMessage)
            received.push_back({message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// What the drop and the click ask of the frame and the embedded working areas.
class RecordingDrops final : public workspace::ThumbnailDropStandIn {
public:
    void ShowImageInView(CFrameWnd&, ISegmentView& view, const utility::intrusive_ptr<odm::Image>& image,
                         std::int32_t frameNumber, bool flag) override
    {
        calls.push_back("show image " + std::to_string(frameNumber) + (flag ? " true" : " false"));
        shownIn = &view;
        shownImage = image;
    }
    void OpenMPR(CFrameWnd&, const utility::intrusive_ptr<ThumbMPRObject>&) override { calls.emplace_back("open mpr"); }
    void ShowSelectionInView(CFrameWnd&, ISegmentView&, const utility::intrusive_ptr<kos::ObjectSelection>&,
                             const utility::intrusive_ptr<odm::IStudy>&, const odm::VirtualSlice&) override
    {
        calls.emplace_back("show key objects");
    }
    void ShowSelectionInView(CFrameWnd&, ISegmentView&, const utility::intrusive_ptr<odm::SeriesBase_C>&,
                             const utility::intrusive_ptr<odm::Image>&) override
    {
        calls.emplace_back("show series");
    }
    void DisplayImage(CFrameWnd&, ISegmentView&, const utility::intrusive_ptr<odm::VirtualImage_C>&,
                      const utility::intrusive_ptr<odm::SeriesBase_C>&) override
    {
        calls.emplace_back("display placeholder");
    }
    bool IsMainFrame(const CFrameWnd& frame) override { return &frame == mainFrame; }
    void OpenSeries(CFrameWnd&, const utility::intrusive_ptr<IWaveform>&) override
    {
        calls.emplace_back("open waveform");
    }
    std::int32_t GetEmbeddedAreaKindOfView(const ISegmentView&) override { return embeddedKind; }
    std::int32_t GetOwnerEmbeddedAreaKind(const CMultipleViewPane&) override { return ownerAreaKind; }
    ISegmentView* CloseOwnerEmbeddedArea(CMultipleViewPane&) override
    {
        calls.emplace_back("close embedded area");
        ownerAreaKind = 0;
        return closeGives;
    }

    std::vector<std::string> calls;
    ISegmentView* shownIn = nullptr;
    utility::intrusive_ptr<odm::Image> shownImage;
    const CFrameWnd* mainFrame = nullptr;
    std::int32_t embeddedKind = 0;
    std::int32_t ownerAreaKind = 0;
    ISegmentView* closeGives = nullptr;
};

using qvtest::InjectMouse;

// A cursor of the language pack in use.
inline HCURSOR PackCursor(UINT id)
{
    return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(static_cast<WORD>(id)));
}

inline void InjectKey(platform::InputKind kind, UINT key)
{
    platform::InputRecord record;
    record.kind = kind;
    record.virtualKey = key;
    record.time = 100;
    platform::DeliverInput(record);
}

// Holds a modifier key down while it lives.
class HeldKey {
public:
    explicit HeldKey(UINT key) : m_key(key)
    {
        InjectKey(platform::InputKind::KeyDown, key);
        qvtest::DrainQueue();
    }
    ~HeldKey()
    {
        InjectKey(platform::InputKind::KeyUp, m_key);
        qvtest::DrainQueue();
    }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

private:
    UINT m_key;
};

class GridInputScene : public itemstest::ItemScene {
public:
    static constexpr int kCell = 66;
    // The pane's and the palette's places on the screen.
    static constexpr RECT kPaneRect{0, 0, 400, 300};
    static constexpr RECT kPaletteRect{450, 0, 750, 300};
    // The window the panes lie in.
    static constexpr RECT kHostRect{0, 0, 440, 600};

protected:
    explicit GridInputScene(int frameKind = frames::kMainFrameKind) : frame(frameKind)
    {
        workspacetest::UseViewAnswers(viewServices);
        drops.mainFrame = &frame;
        // Beside the palette, so that the host coming to the front after a drop on its view
        // covers no part of it.
        host->window.MoveWindow(kHostRect.left, kHostRect.top, kHostRect.right, kHostRect.bottom);
        pane = host->MakePane(0, 0, kPaneRect.right, kPaneRect.bottom);
        EXPECT_NE(pane, nullptr);
        if (pane != nullptr) {
            pane->SetSegment(segment.get());
            pane->SetOwnerFrame(&frame);
            view = dynamic_cast<CBaseView*>(pane->GetView(0));
        }
        EXPECT_TRUE(palette.CreateEx(0, nullptr, L"Palette", WS_POPUP | WS_VISIBLE, kPaletteRect, nullptr, 0));
        for (int i = 0; i < 4; ++i)
            images.push_back(AddImage());
    }
    ~GridInputScene() override
    {
        Global_C::Instance().ClearDragData();
        if (grid)
            grid->Close();
        grid.reset();
        palette.DestroyWindow();
        if (pane != nullptr)
            pane->SetSegment(nullptr);
        host.reset();
        qvtest::DrainQueue();
        workspacetest::UseViewAnswers(nullptr);
        platform::ResetInputState();
    }

    // A grid over `items` (one group unless `ends` says otherwise), laid out in the palette's
    // width and shown.
    void MakeGrid(CThumbGrid::ItemList items, int imageMode = CThumbGrid::kImageModeAll,
                  std::int32_t kind = CThumbGridInfo::kSeriesGrid, CThumbGrid::GroupEnds ends = {})
    {
        grid =
            gridtest::MakeShownGrid(palette, RECT{0, 0, 300, 300}, std::move(items), imageMode, kind, std::move(ends));
        ASSERT_TRUE(grid);
        qvtest::DrainQueue();
    }
    CThumbGrid::ItemList ImageItems() const { return gridtest::ImageItems(images); }

    // The screen point of a client point of the grid.
    POINT OnScreen(POINT client) const
    {
        ::ClientToScreen(grid->m_hWnd, &client);
        return client;
    }
    // The screen centre of cell `cell` (row-major in rows of `columns` cells).
    POINT CellCentre(int cell) const
    {
        const int columns = grid->GetColumns();
        return OnScreen(POINT{(cell % columns) * kCell + kCell / 2, (cell / columns) * kCell + kCell / 2});
    }
    static POINT ViewCentre() { return POINT{kPaneRect.right / 2, kPaneRect.bottom / 2}; }

    void Press(POINT screen, platform::MouseButton button = platform::MouseButton::Left)
    {
        InjectMouse(platform::InputKind::ButtonDown, screen, button);
        qvtest::DrainQueue();
    }
    void MoveTo(POINT screen)
    {
        InjectMouse(platform::InputKind::MouseMove, screen, platform::MouseButton::None);
        qvtest::DrainQueue();
    }
    void Release(POINT screen, platform::MouseButton button = platform::MouseButton::Left)
    {
        InjectMouse(platform::InputKind::ButtonUp, screen, button);
        qvtest::DrainQueue();
    }
    void Click(POINT screen, platform::MouseButton button = platform::MouseButton::Left)
    {
        Press(screen, button);
        Release(screen, button);
    }
    // Press on `from`, moves half-way and on to `to`, release there.
    void Drag(POINT from, POINT to, platform::MouseButton button = platform::MouseButton::Left)
    {
        Press(from, button);
        MoveTo(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
        MoveTo(to);
        Release(to, button);
    }

    std::vector<int> Selected() const
    {
        std::vector<int> selected;
        for (int item = 0; item < grid->GetItemCount(); ++item) {
            if (grid->IsSelected(item))
                selected.push_back(item);
        }
        return selected;
    }
    std::vector<UINT> ReceivedMessages() const
    {
        std::vector<UINT> messages;
        for (const auto& received : palette.received)
            messages.push_back(received.message);
        return messages;
    }

    gridtest::UnitScale scale;
    InputFrame frame;
    workspacetest::ThreadFrame threadFrame{&frame};
    std::shared_ptr<views::ViewWorkspaceServices> viewServices = std::make_shared<views::ViewWorkspaceServices>();
    RecordingDrops drops;
    app::ServiceOverride<workspace::ThumbnailDropServices> dropsInUse = workspace::OverrideThumbnailDropServices(drops);
    std::unique_ptr<CSegment> segment = CSegmentManager::CreateSegment(CSegmentManager::kImageSegment);
    std::unique_ptr<workspacetest::PaneHost> host = std::make_unique<workspacetest::PaneHost>();
    CMultipleViewPane* pane = nullptr;
    CBaseView* view = nullptr;
    RecordingPalette palette;
    std::vector<itemstest::ImagePtr> images;
    gridtest::GridPtr grid;
};

}
