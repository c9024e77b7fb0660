#pragma once
// The scene of the image view's window tests: CT_small in a 512 x 512 image view that is the
// selected view of its pane and the thread's current view, with stand-ins for what the later
// folders answer: the image's clickable regions, the measurement under the pointer, the linked
// 3D view with its cropping box, and the cine operations the frames call.
#include "app/core/OpenStudies.h"
#include "app/state/Global_C.h"
#include "platform/mfc/core/CRect.h"
#include "studies/StudiesContainer_C.h"
#include "tests/views/cursors/CursorScene.h"
#include "tests/views/imageview/ImageViewScene.h"
#include "tests/views/ViewNeighbourFakes.h"
#include "views/drawers/CDrawer.h"
#include "views/image/ImageHotRegions.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace imageviewwindowtest {

using imageviewtest::ImagePtr;

// What the stand-ins were told.
struct WindowJournal {
    std::vector<POINT> measurementDoubleClicks;
    std::vector<CImageView*> cineForwards;
    std::vector<std::pair<CImageView*, bool>> cineStops;
    std::vector<std::string> linkedCalls;
};

// A clickable region of the image: its client rectangle in the view and its texts.
struct StandInRegion {
    RECT rect{0, 0, 0, 0};
    std::vector<std::pair<std::wstring, std::wstring>> texts;
};

class StandInHotRegions : public views::ImageHotRegions {
public:
    std::vector<std::pair<std::wstring, std::wstring>> GetTextsAt(CBaseView&, POINT point,
                                                                  bool& highlightChanged) override
    {
        int hit = -1;
        for (std::size_t index = 0; index < regions.size(); ++index)
            if (CRect(regions[index].rect).PtInRect(point))
                hit = static_cast<int>(index);
        highlightChanged = hit != highlighted;
        highlighted = hit;
        return hit >= 0 ? regions[static_cast<std::size_t>(hit)].texts
                        : std::vector<std::pair<std::wstring, std::wstring>>{};
    }
    bool DropHighlight() override { return std::exchange(highlighted, -1) != -1; }

    std::vector<StandInRegion> regions;
    int highlighted = -1;
};

// A cropping-cube drawer as the drawers' folder makes it: it keeps the highlighted face.
class StandInCubeDrawer : public views::CDrawer {
public:
    void Draw(CDC*) override {}
    std::wstring GetTypeName() const override { return L"TestDrawer"; }
    views::DrawerKind GetDrawerKind() const override { return views::DrawerKind::CroppingCube; }
    int GetSelectedCropFace() const override { return face; }
    void SetSelectedCropFace(int selected) override { face = selected; }
    int face = -1;
};

// A linked 3D view's answers: the face whose edge runs along the column `edgeColumn` (within 3
// pixels), and the volume space as the patient space shifted by `volumeOffset`.
struct StandIn3DView {
    int edgeColumn = 100;
    int edgeFace = 2;
    double volumeOffset = 1000.0;
    double panX = 0, panY = 0, panZ = 0;
    UINT zoomFlags = 0;
    POINT zoomMove{0, 0};
};

class WindowViewServices : public viewstest::ViewNeighbours {
public:
    WindowViewServices(HCURSOR& measurementCursor, StandIn3DView& view3D, WindowJournal& journal)
        : m_measurementCursor(measurementCursor), m_view3D(view3D), m_journal(journal)
    {
    }
    HCURSOR GetMeasurementCursor(CBaseView&) override { return m_measurementCursor; }
    bool HandleMeasurementDoubleClick(CBaseView&, UINT, POINT point) override
    {
        m_journal.measurementDoubleClicks.push_back(point);
        return false;
    }
    int HitTestCropBoxEdgeOf3DView(CBaseView&, CBaseView&, POINT point) override
    {
        return std::abs(point.x - m_view3D.edgeColumn) <= 3 ? m_view3D.edgeFace : -1;
    }
    void EndCropDragOf3DView(CBaseView&) override { m_journal.linkedCalls.emplace_back("end crop drag"); }
    bool TransformPointOf3DView(CBaseView&, double& x, double& y, double& z) override
    {
        x += m_view3D.volumeOffset;
        y += m_view3D.volumeOffset;
        z += m_view3D.volumeOffset;
        return true;
    }
    void SetPanOf3DView(CBaseView&, double x, double y, double z) override
    {
        m_view3D.panX = x;
        m_view3D.panY = y;
        m_view3D.panZ = z;
        m_journal.linkedCalls.emplace_back("pan");
    }
    void ZoomByWheelOf3DView(CBaseView&, UINT flags, POINT move) override
    {
        m_view3D.zoomFlags = flags;
        m_view3D.zoomMove = move;
        m_journal.linkedCalls.emplace_back("zoom");
    }

private:
    HCURSOR& m_measurementCursor;
    StandIn3DView& m_view3D;
    WindowJournal& m_journal;
};

// The application's answer about its open studies: the application state's, where the scene
// loads its images.
class StateOpenStudies final : public IOpenStudies {
public:
    bool HasOpenStudies() override { return !Global_C::Instance().GetOpenStudies().GetStudies()->empty(); }
    StudiesContainer_C* GetStudiesContainer() override { return &Global_C::Instance().GetOpenStudies(); }
};

// The image view with its tooltip, its cube drawer and the linked 3D view the test gives it.
class WindowTestView : public imageviewtest::ImageViewUnderTest {
public:
    CPPToolTip* ToolTip() const { return m_toolTip.get(); }
    CBaseView* FindLinkedView() override { return linked; }
    views::ImageHotRegions* GetShownImageHotRegions() override { return regions; }
    views::CDrawer* CubeDrawer() const { return m_croppingCubeDrawer; }
    bool ActionInProgress() const { return m_actionInProgress; }
    void SetLastMousePoint(POINT point) { m_lastMousePoint = point; }
    POINT LastMousePoint() const { return m_lastMousePoint; }
    POINT ActionAnchor() const { return m_actionAnchor; }
    void PlayForward()
    {
        const std::lock_guard lock(m_cine.cineLock);
        m_cine.state = kCineForward;
        m_cine.direction = kCineForward;
    }

    RECT LastClientRect() const { return m_lastClientRect; }
    static std::uint32_t CineClock() { return CineClockNow(); }

    // With a cine journal, the cine operations as the frames and the double click call them are
    // recorded: stopping goes on to the view; forward playing only marks the view's cine state as
    // playing forward.
    void StopCine(bool adopt) override
    {
        if (cineJournal != nullptr)
            cineJournal->cineStops.emplace_back(this, adopt);
        ImageViewUnderTest::StopCine(adopt);
    }
    void PlayCineForward(bool stepMode) override
    {
        if (cineJournal == nullptr) {
            ImageViewUnderTest::PlayCineForward(stepMode);
            return;
        }
        cineJournal->cineForwards.push_back(this);
        PlayForward();
    }

    CBaseView* linked = nullptr;
    StandInHotRegions* regions = nullptr;
    WindowJournal* cineJournal = nullptr;
};

class ImageViewWindowScene : public imageviewtest::ImageViewScene {
protected:
    ImageViewWindowScene()
    {
        m_viewNeighbours.emplace(std::make_unique<WindowViewServices>(measurementCursor, view3D, journal));
        windowView->regions = &regions;
        RegisterOpenStudies(&m_openStudies);
    }
    ~ImageViewWindowScene() override
    {
        if (windowView != nullptr && CBaseView::GetCurrentView() == windowView)
            windowView->LeaveCurrentView();
        // The pane's cell holds the side of this scene: it goes (with the view's window) first.
        if (pane != nullptr) {
            pane->SetGrid(0, 0);
            pane->SetSegment(nullptr);
        }
        view.reset();
        RegisterOpenStudies(nullptr);
        m_viewNeighbours.reset();
    }

    // CT_small in the view, which fills the pane, is its selected view and the current view.
    void ShowCtSmall()
    {
        image = ImportFile("CT_small.dcm");
        ASSERT_TRUE(image);
        ShowImage();
    }

    // `image` in the view, set up as ShowCtSmall does.
    void ShowImage()
    {
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, pane,
                                 CImageView::kImageViewControlId));
        view->SetPane(pane);
        pane->SetSegment(&m_segment);
        // The pane's cell is made anew by the scene's segment, which hands it the view's side.
        ASSERT_TRUE(pane->SetGrid(0, 0));
        ASSERT_TRUE(pane->SetGrid(1, 1));
        ASSERT_TRUE(pane->SelectView(0));
        view->SetWindowPos(nullptr, 0, 0, kCellSize, kCellSize, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        view->ShowObject(At(image), 0, true, false);
        view->SetCurrentView();
        ASSERT_EQ(view->GetCurrentImage(), image);
        ASSERT_TRUE(view->IsSelectedInPane());
        ASSERT_TRUE(view->IsCurrentView());
    }

    StandInHotRegions regions;
    HCURSOR measurementCursor = nullptr;
    StandIn3DView view3D;
    WindowJournal journal;
    ImagePtr image;
    // The scene's view object, made before its window so that the pane's side can name it.
    WindowTestView* windowView = AdoptView();

private:
    std::optional<viewstest::ViewNeighboursScope> m_viewNeighbours;
    WindowTestView* AdoptView()
    {
        auto made = std::make_unique<WindowTestView>();
        WindowTestView* adopted = made.get();
        view = std::move(made);
        return adopted;
    }

    StateOpenStudies m_openStudies;
    cursortest::PaneSide m_side{*windowView};
    cursortest::SideSegment m_segment{m_side};
};

}
