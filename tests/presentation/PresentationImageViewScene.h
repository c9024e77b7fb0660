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

#include <string>
#include <vector>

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

    // The image (one of pydicom's files by name, or any file by its path) and the state (its
    // file and SOP Instance UID) filed in the store and loaded into the open studies, as the
    // import brings them; the image, or null (with a failure) when a step failed.
    imageviewtest::ImagePtr LoadWithState(const std::string& image, const std::string& statePath,
                                          const std::string& stateUid)
    {
        const auto imageObject =
            Store(image.find('/') != std::string::npos ? image : imageviewtest::PydicomFile(image));
        const auto stateObject = Store(statePath);
        EXPECT_TRUE(imageObject && stateObject) << statePath;
        if (!imageObject || !stateObject)
            return nullptr;
        const std::vector<imageviewtest::ImagePtr> images =
            Load(imageObject->GetStudyInstanceUID(), {imageObject->GetSOPInstanceUID(), stateUid});
        EXPECT_EQ(images.size(), 1u);
        return images.size() == 1 ? images.front() : nullptr;
    }

    // A factory view showing `image` at one view pixel per image pixel, painted, with
    // `settings` when given (as a segment shows an entry of its image set); the image's
    // rectangle in the view. Empty (with a failure) when there is no view or graph.
    RECT ShowAtUnitZoom(const imageviewtest::ImagePtr& image, const ImageData::ViewSettings* settings = nullptr)
    {
        CImageView* view = MakeFactoryView();
        EXPECT_NE(view, nullptr);
        if (view == nullptr)
            return {};
        if (settings != nullptr)
            view->ShowObjectWithSettings(At(image), 0, settings, false);
        else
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
