#pragma once
// The presentation states' answers to the views: an image is brought up to date through the
// presentation states of its study before it is shown.
#include "views/neighbours/PresentationStates.h"

namespace presentation {

class PresentationViewServices : public views::PresentationStateStandIn {
public:
    void ApplyPresentationState(odm::Series& series, odm::Image& image) override;
    // `image` is an odm::Image.
    void UpdatePresentationStateOfImage(const void* image) override;
};

}
