#pragma once
// The screen segments' answers to the frames with the image sets of key object selections: the
// workspace's own answers, and a selection's set made from the frames' filler of images.
#include "workspace/services/WorkspaceScreenSegmentServices.h"

namespace presentation {

class PresentationScreenSegmentServices : public WorkspaceScreenSegmentServices {
public:
    // A set of the selection whose entries are the filler's images, one entry per image with
    // default view settings and no display hints.
    std::shared_ptr<CImageSet> CreateObjectSelectionImageSet(const utility::intrusive_ptr<kos::ObjectSelection>& owner,
                                                             ObjectSelectionImageFiller filler) override;
};

}
