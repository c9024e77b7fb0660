// What the registration installs: each folder's rows, and the views' rows of presentation states
// answered through the container that the registered maker gives an image's study. The
// registrations are process-wide: each test restores them as it ends.
#include "frames/neighbours/PresentationStates.h"
#include "measurements/RegisterMeasurementServices.h"
#include "measurements/manager/MeasurementViewServices.h"
#include "objectmodel/Series.h"
#include "presentation/PresentationViewServices.h"
#include "presentation/RegisterPresentationServices.h"
#include "presentation/keyobjects/KeyObjectFrameServices.h"
#include "studies/StudyContainerFactory.h"
#include "tests/presentation/studystates/StudyStatesFixture.h"
#include "views/neighbours/Measurements.h"
#include "views/neighbours/PresentationStates.h"

#include <gmock/gmock.h>

#include <functional>

namespace registrationtest {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The measurements' and the presentation states' services while it lives.
class RegisteredServices {
public:
    RegisteredServices()
    {
        measurements::RegisterMeasurementServices();
        presentation::RegisterPresentationServices();
    }
    ~RegisteredServices()
    {
        views::SetPresentationStateServices(nullptr);
        SetPresentationStateServices(nullptr);
        StudyContainerFactory::RegisterPresentationStates({});
    }
    RegisteredServices(const RegisteredServices&) = delete;
    RegisteredServices& operator=(const RegisteredServices&) = delete;
};

// Each folder answers its own rows: the measurements' registration does not hide the presentation
// states', nor the reverse.
TEST(PresentationRegistration, EachFolderAnswersItsOwnRows)
{
    const RegisteredServices services;
    EXPECT_NE(dynamic_cast<measurements::MeasurementViewServices*>(&views::GetMeasurementServices()), nullptr);
    EXPECT_NE(dynamic_cast<presentation::PresentationViewServices*>(&views::GetPresentationStateServices()), nullptr);
    EXPECT_NE(dynamic_cast<kos::KeyObjectFrameServices*>(&GetPresentationStateServices()), nullptr);
}

// The study is made once the services are registered, so its container is the registered one.
class PresentationRegistrationRows : public studystatestest::StudyStatesScene {
protected:
    RegisteredServices services;
};

TEST_F(PresentationRegistrationRows, TheViewsRowsBringAnImageUpToDateThroughItsStudysStates)
{
    using studystatestest::ImagePtr;
    // The window items alone: one stand-in module for each MR image.
    PresentationStatesContainer_C::ClearModuleMakers();
    PresentationStatesContainer_C::RegisterModuleMaker(
        DCM_SoftcopyVOILUTSequence, studystatestest::KindMaker<studystatestest::WindowLevelStandIn>(journal, 3));
    const ImagePtr a = Image(studystatestest::kImageA);
    const ImagePtr b = Image(studystatestest::kImageB);
    ASSERT_TRUE(a && b);
    auto* states = dynamic_cast<PresentationStatesContainer_C*>(&study->GetPresentationStates());
    ASSERT_NE(states, nullptr) << "the registered maker made the study's container";
    const studystatestest::ObjectPtr state = StoreState("voi-for-all");
    ASSERT_TRUE(state);
    ASSERT_TRUE(states->AddPresentationState(state));
    ASSERT_THAT(journal.MadeOf(state), SizeIs(2));

    struct Case {
        const char* row;
        ImagePtr image;
        std::function<void(odm::Image&)> ask;
    };
    const Case cases[] = {
        {"UpdatePresentationStateOfImage", a,
         [](odm::Image& image) { views::GetPresentationStateServices().UpdatePresentationStateOfImage(&image); }},
        {"ApplyPresentationState", b,
         [](odm::Image& image) {
             views::GetPresentationStateServices().ApplyPresentationState(*image.GetSeries(), image);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(c.image->GetSeries());
        EXPECT_THAT(journal.AppliedTo(c.image.get()), IsEmpty());
        c.ask(*c.image);
        EXPECT_THAT(journal.AppliedTo(c.image.get()), ElementsAre(PresentationState_C::kKindWindowLevel));
        EXPECT_NE(c.image->GetAppliedPresentationStateVersion(), 0u);
    }
}
}
