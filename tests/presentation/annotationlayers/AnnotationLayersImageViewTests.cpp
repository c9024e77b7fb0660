// The annotation layers of the image a real image view shows (CT_small), through what the views
// ask of the presentation states: the view's graphic annotations drawer paints the layers (and
// the highlighted one in its colour), the clickable regions the view hands out are the image's
// findings, and the view's tooltip shows a finding's lines and repaints the view when the
// highlight moves.
#include "frames/generic/ViewModes.h"
#include "objectmodel/Slice_C.h"
#include "platform/html/tooltip/CPPToolTip.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "presentation/annotations/GraphicAnnotationLayers.h"
#include "tests/presentation/PresentationAnswers.h"
#include "tests/presentation/annotationlayers/LayerTestObjects.h"
#include "tests/views/draw/ImageViewDrawScene.h"
#include "tests/views/window/ImageViewWindowScene.h"
#include "tests/WindowScreenshot.h"
#include "ui/controls/drawing/CUseGDIPlus.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace annotationlayersviewtest {
namespace {

using annotationlayerstest::Drawing;
using annotationlayerstest::MakeBox;
using presentation::DescriptionLines;
using presentation::GraphicAnnotationLayers;

// The probes below depend on this box. kInside lies well within it, kOutside is 220 pixels past
// its right and bottom edges, and (60, 82) in the drawing test is just below its bottom edge at
// 80. Moving the box means moving all of them.
constexpr RECT kFindingBox{40, 40, 80, 80};
constexpr POINT kInside{60, 60};
constexpr POINT kOutside{300, 300};
// Pairs of title and text; the first has an empty title. The same value is filed with the finding
// and then expected back from the hit test and in the tooltip's table.
const DescriptionLines kFindingLines{{L"", L"Mass"}, {L"Size", L"12 mm"}};

// Null when the view's current image is absent or no Slice_C. The annotations belong to the slice,
// so the pointer holds only as long as the image does.
CImageGraphicAnnotations* StoreOf(CImageView& view)
{
    auto* slice = dynamic_cast<Slice_C*>(view.GetCurrentImage().get());
    return slice != nullptr ? &slice->GetGraphicAnnotations() : nullptr;
}

// The members are built after the base scene and go before it, so the presentation states' answers
// are in place before any test shows an image.
class LayersOverImageView : public drawtest::ImageViewDrawScene {
protected:
    // CT_small shown in the factory view; its graphic annotations, or null.
    CImageGraphicAnnotations* ShowCtSmallsAnnotations()
    {
        // factoryView is dereferenced only once the image is shown.
        return ShowCtSmall() != nullptr ? StoreOf(*factoryView) : nullptr;
    }

    presentationviewtest::PresentationAnswers answers;
    emf_utils::CUseGDIPlus gdiplus;
};

// The test files a finding straight into the shown image's store and lets the view paint from it,
// so the layers object here and the view's drawer meet only in that store.
TEST_F(LayersOverImageView, TheViewsDrawerPaintsTheLayersAndTheHighlightedOneInItsColour)
{
    CImageGraphicAnnotations* store = ShowCtSmallsAnnotations();
    ASSERT_NE(store, nullptr);
    CImageView& shown = *factoryView;
    GraphicAnnotationLayers layers(*store);
    std::vector<Drawing> drawings;
    // Finding 3 of rank 0, drawn by the box with ID 1: the recorded drawing carries the 1, while
    // selecting the finding takes the 3.
    layers.AddFindingObject("1.2.3", 3, 0, MakeBox(1, kFindingBox, &drawings), kFindingLines);
    // Read before the finding is first painted, as the reference for the check that the box does
    // not spill over its lower edge.
    const COLORREF beside = qvtest::ScreenPixel(shown.m_hWnd, POINT{60, 82});

    Paint(shown);
    ASSERT_EQ(drawings, (std::vector<Drawing>{{1, false}}));
    // Two opposite corners and the middle, so a box that is shifted, too small or only outlined
    // fails.
    for (const POINT probe : {POINT{41, 41}, kInside, POINT{78, 78}})
        EXPECT_EQ(qvtest::ScreenPixel(shown.m_hWnd, probe), RGB(0, 255, 0)) << probe.x << ", " << probe.y;
    EXPECT_EQ(qvtest::ScreenPixel(shown.m_hWnd, POINT{60, 82}), beside);
    qvtest::SaveWhenAsked(shown.m_hWnd, "annotation-layers-finding.png");

    // Selecting changes only the active layer in the store; the colour on screen follows with the
    // next paint.
    ASSERT_TRUE(layers.SetActiveFinding(3, true));
    Paint(shown);
    EXPECT_EQ(qvtest::ScreenPixel(shown.m_hWnd, kInside), RGB(255, 255, 0));
}

TEST_F(LayersOverImageView, TheShownImagesRegionsAreItsFindings)
{
    CImageGraphicAnnotations* store = ShowCtSmallsAnnotations();
    ASSERT_NE(store, nullptr);
    CImageView& shown = *factoryView;
    GraphicAnnotationLayers layers(*store);
    layers.AddFindingObject("1.2.3", 3, 0, MakeBox(1, kFindingBox, nullptr), kFindingLines);

    views::ImageHotRegions* regions = shown.GetShownImageHotRegions();
    ASSERT_NE(regions, nullptr);
    struct Step {
        const char* what;
        POINT point;
        DescriptionLines texts;
        bool changed;
    };
    // The steps build on each other, since the highlight stays from one to the next: leaving
    // finding 3 is a change, moving on over empty space is none because nothing is highlighted any
    // more.
    const Step steps[] = {
        {"onto finding 3", kInside, kFindingLines, true},
        {"off it", kOutside, {}, true},
        {"further over empty space", POINT{310, 310}, {}, false},
        {"back onto it", kInside, kFindingLines, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Reset for each step, because a hit that moves no highlight leaves the caller's flag as
        // it was.
        bool changed = false;
        EXPECT_EQ(regions->GetTextsAt(shown, step.point, changed), step.texts);
        EXPECT_EQ(changed, step.changed);
    }
    // The last step left finding 3 highlighted, and a finding layer's description is its number as
    // text. The first drop therefore answers true and the second, with nothing left to drop,
    // false.
    EXPECT_EQ(layers.GetActiveLayer().description, L"3");
    EXPECT_TRUE(regions->DropHighlight());
    EXPECT_FALSE(regions->DropHighlight());
    EXPECT_EQ(layers.GetActiveLayer().description, L"");
}

TEST_F(LayersOverImageView, AHighlightTheLastLayerLeftBehindCanStillBeDropped)
{
    CImageGraphicAnnotations* store = ShowCtSmallsAnnotations();
    ASSERT_NE(store, nullptr);
    CImageView& shown = *factoryView;
    GraphicAnnotationLayers layers(*store);
    layers.AddFindingObject("1.2.3", 3, 0, MakeBox(1, kFindingBox, nullptr), kFindingLines);
    ASSERT_TRUE(layers.SetActiveFinding(3, true));
    // Clearing removes the layers but not the record of which one was active, so a highlight
    // remains that no layer in the store answers to.
    store->Clear();
    ASSERT_TRUE(store->IsEmpty());
    // The image carries no annotation any more, and its regions are still handed out.
    views::ImageHotRegions* regions = shown.GetShownImageHotRegions();
    ASSERT_NE(regions, nullptr);
    EXPECT_TRUE(regions->DropHighlight());
    EXPECT_EQ(layers.GetActiveLayer().description, L"");
}

TEST_F(LayersOverImageView, AViewWithoutImageHandsOutNoRegions)
{
    CImageView* empty = MakeFactoryView();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetShownImageHotRegions(), nullptr);
}

// The window scene's view hands out the regions its test gives it; these are the view's own.
class OwnRegions final : public imageviewwindowtest::StandInHotRegions {
public:
    explicit OwnRegions(CImageView& view) : m_view(view) {}
    std::vector<std::pair<std::wstring, std::wstring>> GetTextsAt(CBaseView& view, POINT point,
                                                                  bool& highlightChanged) override
    {
        // The qualified name bypasses the virtual call. The window scene's override would hand
        // back this very object, and the call would never end.
        views::ImageHotRegions* own = m_view.CImageView::GetShownImageHotRegions();
        return own != nullptr ? own->GetTextsAt(view, point, highlightChanged)
                              : std::vector<std::pair<std::wstring, std::wstring>>{};
    }
    bool DropHighlight() override
    {
        views::ImageHotRegions* own = m_view.CImageView::GetShownImageHotRegions();
        return own != nullptr && own->DropHighlight();
    }

private:
    CImageView& m_view;
};

class LayersTooltip : public imageviewwindowtest::ImageViewWindowScene {
protected:
    // Set in the constructor's body, when `own` has already been built.
    LayersTooltip() { windowView->regions = &own; }
    // The view outlives this part of the scene and may still ask for its regions as it goes.
    ~LayersTooltip() override { windowView->regions = &regions; }

    // Paints what is waiting, so that the next step starts with nothing to repaint.
    void Settle() { ::UpdateWindow(view->m_hWnd); }
    bool RepaintPending()
    {
        RECT pending{};
        // FALSE leaves the background unerased, and the query does not validate the region, so
        // asking does not use up the pending repaint.
        return ::GetUpdateRect(view->m_hWnd, &pending, FALSE) != FALSE;
    }
    void PointAt(POINT client)
    {
        view->ClientToScreen(&client);
        ASSERT_TRUE(SetCursorPos(client.x, client.y));
    }

    presentationviewtest::PresentationAnswers answers;
    OwnRegions own{*windowView};
};

TEST_F(LayersTooltip, ShowsTheFindingsLinesAndRepaintsTheViewOnlyWhenTheHighlightMoves)
{
    ASSERT_NO_FATAL_FAILURE(ShowCtSmall());
    CImageGraphicAnnotations* store = StoreOf(*view);
    ASSERT_NE(store, nullptr);
    GraphicAnnotationLayers layers(*store);
    layers.AddFindingObject("1.2.3", 3, 0, MakeBox(1, kFindingBox, nullptr), kFindingLines);
    CPPToolTip* tip = windowView->ToolTip();
    ASSERT_NE(tip, nullptr);
    const HWND tipWindow = tip->GetSafeHwnd();

    struct Step {
        const char* what;
        POINT point;
        bool shown;
        bool repaints;
    };
    // Being shown and repainting are independent: the second step keeps the tooltip up without a
    // repaint, the third hides it and repaints because the highlight goes.
    const Step steps[] = {
        {"onto finding 3", kInside, true, true},
        {"still on it", POINT{62, 62}, true, false},
        {"off it", kOutside, false, true},
        {"further over empty space", POINT{310, 310}, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Without this, the repaint asked for by the step before would still be pending and count
        // for this one.
        Settle();
        ASSERT_FALSE(RepaintPending());
        PointAt(step.point);
        view->RefreshTooltip();
        EXPECT_EQ(IsWindowVisible(tipWindow) != FALSE, step.shown);
        if (step.shown) {
            EXPECT_EQ(tip->GetHtml(), CImageView::FormatTooltipTable(kFindingLines));
        }
        EXPECT_EQ(RepaintPending(), step.repaints);
    }

    // Out of mode 0 the highlight is dropped, and the view repaints.
    PointAt(kInside);
    // Highlights the finding again and paints it, so that the repaint found pending below can only
    // come from what follows.
    view->RefreshTooltip();
    Settle();
    frame->SetFrameViewMode(frames::VM_MOVE);
    view->RefreshTooltip();
    EXPECT_FALSE(IsWindowVisible(tipWindow));
    EXPECT_TRUE(RepaintPending());
    EXPECT_EQ(layers.GetActiveLayer().description, L"");
    frame->SetFrameViewMode(0);
}

}
}
