#include "measurements/RegisterMeasurementServices.h"
#include "presentation/PresentationViewServices.h"
#include "presentation/RegisterPresentationServices.h"
#include "presentation/keyobjects/KeyObjectFrameServices.h"
#include "views/neighbours/Measurements.h"
#include "views/neighbours/PresentationStates.h"
#include "measurements/manager/MeasurementViewServices.h"
#include "frames/neighbours/PresentationStates.h"

#include <gtest/gtest.h>

namespace registrationtest {

// Each folder answers its own rows: the measurements' registration does not hide the presentation
// states', nor the reverse.
TEST(PresentationRegistration, EachFolderAnswersItsOwnRows)
{
    measurements::RegisterMeasurementServices();
    presentation::RegisterPresentationServices();
    EXPECT_NE(dynamic_cast<measurements::MeasurementViewServices*>(&views::GetMeasurementServices()), nullptr);
    EXPECT_NE(dynamic_cast<presentation::PresentationViewServices*>(&views::GetPresentationStateServices()), nullptr);
    EXPECT_NE(dynamic_cast<kos::KeyObjectFrameServices*>(&GetPresentationStateServices()), nullptr);
}

}
