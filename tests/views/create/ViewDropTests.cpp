// A view dragged onto another view of the working area: the two panes change places and their
// segments' link flags change hands, unless either segment is one of a linked pair; the drag
// ends whatever the drop did.
#include "tests/HeadlessScreen.h"
#include "tests/views/base/BaseViewStandIn.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/WorkingAreaWindows.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class DragView : public viewstest::BaseViewStandIn {
public:
    std::int32_t DragMode() const { return m_viewDragMode; }
    void SetDragMode(std::int32_t mode) { m_viewDragMode = mode; }
};

// Two panes side by side in a shown working area at the screen's origin, each with a segment and
// a view filling it: the first at x 0 to 200, the second at x 200 to 400.
class DropScene {
public:
    DropScene()
    {
        m_screen = qvtest::UseHeadlessScreen();
        first = area.AddPane();
        second = area.AddPane();
        if (!area.created || first.pane == nullptr || second.pane == nullptr)
            return;
        area->ShowWindow(SW_SHOW);
        first.pane->SetSegment(&firstSegment);
        second.pane->SetSegment(&secondSegment);
        built = Place(*first.pane, firstView, 0) && Place(*second.pane, secondView, 200);
    }
    ~DropScene()
    {
        for (DragView* view : {&firstView, &secondView}) {
            if (view->GetSafeHwnd() != nullptr)
                view->DestroyWindow();
            view->SetPane(nullptr);
        }
        for (const auto& made : {first, second}) {
            if (made.pane != nullptr)
                made.pane->SetSegment(nullptr);
        }
    }
    DropScene(const DropScene&) = delete;
    DropScene& operator=(const DropScene&) = delete;

    workspacetest::TestSegment firstSegment;
    workspacetest::TestSegment secondSegment;
    workspacetest::WorkingAreaWindow<> area;
    workspacetest::WorkingAreaWindow<>::MadePane first;
    workspacetest::WorkingAreaWindow<>::MadePane second;
    DragView firstView;
    DragView secondView;
    bool built = false;

private:
    static bool Place(CMultipleViewPane& pane, DragView& view, int left)
    {
        pane.SetWindowPos(nullptr, left, 0, 200, 300, SWP_NOZORDER | SWP_SHOWWINDOW);
        return view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 300}, &pane,
                           CMultipleViewPane::kViewControlId) != FALSE;
    }

    std::shared_ptr<platform::DisplayHeadless> m_screen;
};

TEST(ViewDrop, PanesChangePlacesUnlessASegmentIsALinkedPairAndTheDragEndsAlways)
{
    // Bit 0 marks a member of a pair, bits 0 and 1 a linked pair.
    constexpr std::int32_t kPairMember = 0x1;
    constexpr std::int32_t kLinkedPair = 0x3;
    struct Case {
        const char* name;
        std::int32_t dragMode;
        std::int32_t sourceFlags;
        std::int32_t targetFlags;
        POINT drop; // in the dragged view's client coordinates
        bool swapped;
        // The target's pane has left its working area, so the panes cannot change places.
        bool targetOutsideArea = false;
    };
    const Case cases[] = {
        {"onto a free view", 1, kPairMember, 0, POINT{250, 40}, true},
        {"onto a view of a linked pair", 1, 0, kLinkedPair, POINT{250, 40}, false},
        {"from a view of a linked pair", 1, kLinkedPair, 0, POINT{250, 40}, false},
        {"onto the dragged view itself", 1, kPairMember, 0, POINT{50, 40}, false},
        {"onto no view", 1, kPairMember, 0, POINT{250, 900}, false},
        {"without a drag", 0, kPairMember, 0, POINT{250, 40}, false},
        // A swap that fails leaves the link flags where they were.
        {"onto a pane outside the working area", 1, kPairMember, 0, POINT{250, 40}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropScene scene;
        ASSERT_TRUE(scene.built);
        scene.firstSegment.SetLinkFlags(c.sourceFlags);
        scene.secondSegment.SetLinkFlags(c.targetFlags);
        scene.firstView.SetDragMode(c.dragMode);
        CWorkingAreaWnd* const area = scene.second.pane->GetWorkingAreaWnd();
        if (c.targetOutsideArea)
            scene.second.pane->SetWorkingArea(nullptr);

        scene.firstView.DropViewDrag(MK_CONTROL, c.drop);
        scene.second.pane->SetWorkingArea(area);

        EXPECT_EQ(scene.firstView.DragMode(), 0);
        EXPECT_EQ(scene.area->FindPane(scene.first.id), c.swapped ? scene.second.pane : scene.first.pane);
        EXPECT_EQ(scene.area->FindPane(scene.second.id), c.swapped ? scene.first.pane : scene.second.pane);
        EXPECT_EQ(scene.firstSegment.GetLinkFlags(), c.swapped ? c.targetFlags : c.sourceFlags);
        EXPECT_EQ(scene.secondSegment.GetLinkFlags(), c.swapped ? c.sourceFlags : c.targetFlags);
    }
}

}
