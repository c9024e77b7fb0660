#pragma once
// Curved reformation answers for tests: the image each reformation view's computation produces
// (the views are those FakeSectionViewServices lists as reformation views). Every other question
// gets the stand-in's answer. A test puts it in place with OverrideCurvedReformationServices.
#include "frames/neighbours/CurvedReformation.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/Image.h"
#include "tests/frames/fakes/AsFake.h"

#include <map>

namespace framefakes {

class FakeCurvedReformationServices : public CurvedReformationStandIn {
public:
    utility::intrusive_ptr<odm::Image> GetCprImage(CCPRView& view) override
    {
        const auto found = images.find(framestest::As<IFrameView>(&view));
        return found != images.end() ? found->second : nullptr;
    }

    // The image of a reformation view's computation; none for a view not listed.
    std::map<IFrameView*, utility::intrusive_ptr<odm::Image>> images;
};

}
