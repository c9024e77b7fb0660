#pragma once
// What the tests of the application's key object selections share: the link tests' open studies
// and documents, the application state of the study model answering with one container, and
// images filed with an instance number so that their order is known.
#include "objectmodel/Slice_C.h"
#include "presentation/keyobjects/Container.h"
#include "presentation/keyobjects/ReadKeyObjectSelection.h"
#include "studies/GlobalState.h"
#include "tests/presentation/FreshImage.h"
#include "tests/presentation/keyobjectlinks/KeyObjectLinksFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace keyobjectcontainertest {

using keyobjectlinkstest::ImagePtr;
using keyobjectlinkstest::ObjectPtr;
using keyobjectlinkstest::Ref;
using keyobjectlinkstest::SelectionPtr;
using keyobjectlinkstest::SeriesPtr;
using keyobjectlinkstest::StudyPtr;

inline const std::string kRoot = keyobjectlinkstest::kRoot + "131.";
inline constexpr const char* kKeyObjectSelectionClass = "1.2.840.10008.5.1.4.1.1.88.59";

// The study model's view of the application state: the store and the one container.
class ContainerState final : public IGlobalState {
public:
    utility::intrusive_ptr<LocalStudies::Studies> GetLocalStudies() override { return localStudies; }
    KeyObjectRegistry* GetKeyObjectRegistry() override { return &container; }
    utility::intrusive_ptr<SignatureRegistry> GetSignatureRegistry() override { return signatures; }
    void ResetStructureHandler() override {}

    kos::Container container;
    utility::intrusive_ptr<LocalStudies::Studies> localStudies;
    utility::intrusive_ptr<studytest::RecordingSignatureRegistry> signatures{
        new studytest::RecordingSignatureRegistry()};
};

// Makes a ContainerState the application state while it lives.
class ContainerStateGuard {
public:
    ContainerStateGuard()
    {
        IGlobalState::Shutdown();
        IGlobalState::RegisterMaker([state = state] { return std::shared_ptr<IGlobalState>(state); });
    }
    ~ContainerStateGuard()
    {
        // The container's selections and the images hold each other until the links go.
        state->container.Clear();
        IGlobalState::RegisterMaker(nullptr);
        IGlobalState::Shutdown();
    }
    ContainerStateGuard(const ContainerStateGuard&) = delete;
    ContainerStateGuard& operator=(const ContainerStateGuard&) = delete;

    const std::shared_ptr<ContainerState> state = std::make_shared<ContainerState>();
};

// An image of the stored object in the series, with that instance number and the object's
// frame source; one image stands for every frame of the object.
inline ImagePtr NumberedImage(const SeriesPtr& series, const ObjectPtr& object, std::int32_t instanceNumber)
{
    ImagePtr image = presentationtest::FreshImage(object);
    if (!image)
        return nullptr;
    auto& slice = static_cast<Slice_C&>(*image);
    slice.SetFrameIndex(0);
    slice.SetInstanceNumber(instanceNumber);
    EXPECT_GE(series->AddImage(image, false), 0);
    return image;
}

inline std::vector<SelectionPtr> Held(const kos::Container& container)
{
    const kos::Container::SelectionList list = container.GetSelections();
    return {list.begin(), list.end()};
}

}
