#pragma once
// The presentation states' answers for the views, in place while an object of this type lives:
// for image-view tests that draw what the states hold without registering their services.
#include "presentation/PresentationViewServices.h"
#include "views/neighbours/PresentationStates.h"

namespace presentationviewtest {

class PresentationAnswers {
public:
    PresentationAnswers() : m_override(views::OverridePresentationStateServices(m_services)) {}

private:
    presentation::PresentationViewServices m_services;
    app::ServiceOverride<views::PresentationStateServices> m_override;
};

}
