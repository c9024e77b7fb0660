// The makers of a study's containers registered as the program registers them: while its static
// objects are made, before main, from a file whose static objects may be made before those of
// the factory. A study opened afterwards is made with the registered maker's container.
#include "StudyTestSupport.h"

#include "studies/StudyContainerFactory.h"
#include "studies/StudyContainers.h"

#include <memory>

namespace containermakersatstartup {

using namespace studytest;

// Answers as the stand-in does, so that the other tests of the program, in whose processes it
// is registered too, see no difference; only its type tells whose maker made it.
class RegisteredStates final : public IPresentationStatesContainer {
public:
    void Clear() override {}
    void ApplyToImage(const utility::intrusive_ptr<odm::Image>&) override {}
    void ApplyToAllSeries(Study_C&) override {}
};

[[maybe_unused]] const bool g_registered = [] {
    StudyContainerFactory::RegisterPresentationStates(
        [](Study_C&) -> std::unique_ptr<IPresentationStatesContainer> { return std::make_unique<RegisteredStates>(); });
    return true;
}();

// The suite runs in a process of its own, where no other test has replaced the makers since.
TEST(ContainerMakersAtStartUp, AStudyOpenedAfterStartUpHasTheContainerOfTheMakerRegisteredBeforeMain)
{
    GlobalStateGuard state;
    StudyCloser closer;
    const StudyPtr study = closer.Keep(Study_C::Create(MakeRecord(kRoot + "91"), false));
    EXPECT_NE(dynamic_cast<RegisteredStates*>(&study->GetPresentationStates()), nullptr)
        << "the study was made with the stand-in: the maker registered before main was lost";
}

}
