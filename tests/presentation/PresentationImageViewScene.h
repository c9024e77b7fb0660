#pragma once
// The scene of the image-view tests of presentation states: the draw scene's pane and factory
// view with the registered presentation services, which are taken down again after the test,
// and a view showing one image at one view pixel per image pixel.
#include "frames/neighbours/PresentationStates.h"
#include "presentation/RegisterPresentationServices.h"
#include "presentation/states/PresentationStatesContainer_C.h"
#include "studies/StudyContainerFactory.h"
#include "tests/views/draw/ImageViewDrawScene.h"
#include "views/neighbours/PresentationStates.h"

#include <gtest/gtest.h>

namespace presentationviewtest {

class PresentationImageViewScene : public drawtest::ImageViewDrawScene {
protected:
    PresentationImageViewScene() { presentation::RegisterPresentationServices(); }
    ~PresentationImageViewScene() override
    {
        DestroyFactoryView();
        OpenStudies().RemoveAllStudies();
        views::SetPresentationStateServices(nullptr);
        SetPresentationStateServices(nullptr);
        StudyContainerFactory::RegisterPresentationStates({});
        PresentationStatesContainer_C::ClearModuleMakers();
    }

    // A factory view showing `image` at one view pixel per image pixel, painted; the image's
    // rectangle in the view. Empty (with a failure) when there is no view or graph.
    RECT ShowAtUnitZoom(const imageviewtest::ImagePtr& image)
    {
        CImageView* view = MakeFactoryView();
        EXPECT_NE(view, nullptr);
        if (view == nullptr)
            return {};
        view->ShowObject(At(image), 0, false, false);
        Paint(*view);
        ImageData::Graph* graph = view->GetViewGraph();
        EXPECT_NE(graph, nullptr);
        if (graph == nullptr)
            return {};
        graph->SetZoom(graph->GetUnitZoom());
        Paint(*view);
        return BitmapRectOf(*graph);
    }
};

}
