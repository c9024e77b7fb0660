#pragma once
// The image-view scene with a segment in the view's pane, and phantoms written at test time
// imported through the study model like any other file.
#include "tests/views/frames/FramePhantom.h"
#include "tests/views/imageview/ImageViewScene.h"
#include "workspace/segments/CSegment_Image.h"

#include <string>
#include <vector>

namespace framestest {

class FramesImportScene : public imageviewtest::ImageViewScene {
protected:
    FramesImportScene()
    {
        if (pane != nullptr)
            pane->SetSegment(&segment);
    }
    ~FramesImportScene() override
    {
        // The view asks its pane for the segment until it goes.
        view.reset();
        if (pane != nullptr)
            pane->SetSegment(nullptr);
    }

    // The phantom written, filed and loaded into the open studies; its image, or null.
    imageviewtest::ImagePtr ImportPhantom(const std::string& name, const PhantomSpec& spec)
    {
        const std::string path = WritePhantom(raw, name, spec);
        if (path.empty())
            return nullptr;
        const auto object = raw.Add(path);
        if (!object)
            return nullptr;
        const std::vector<imageviewtest::ImagePtr> images =
            Load(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()});
        return images.empty() ? nullptr : images.front();
    }

    CSegment_Image segment;
};

}
