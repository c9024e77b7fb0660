#pragma once
// What the tests of the modules that read a state of pydicom's MR_small share (rotation and
// flip, display shutters, displayed area, overlays): states made with dcmpsmk and edited
// (EditedPresentationStates.h), once per process and name; a temporary local store that files
// them with MR_small; images of MR_small, fresh ones in no series for a module's own answers and
// one in a study and series of its own for a study's container; and modules made for that image
// as the study's container makes them.
#include "objectmodel/Image.h"
#include "objectmodel/PresentationState_C.h"
#include "objectmodel/Slice_C.h"
#include "presentation/states/PresentationStatesContainer_C.h"
#include "tests/presentation/FreshImage.h"
#include "tests/presentation/annotationmodule/EditedPresentationStates.h"
#include "tests/studies/StudyTestSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcuid.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace statemoduletest {

using studytest::ImagePtr;
using studytest::ObjectPtr;

inline const std::string kMrSmall = "MR_small.dcm";
// MR_small's SOP Instance and Series Instance UIDs, which dcmpsmk's state references.
inline constexpr const char* kMrSmallUid = "1.3.6.1.4.1.5962.1.1.4.1.1.20040826185059.5457";
inline constexpr const char* kMrSmallSeriesUid = "1.3.6.1.4.1.5962.1.3.4.1.20040826185059.5457";

// The edited state of MR_small named `name`, made and checked on first use; a name stands for
// one edit, and later calls get the state the first one made.
inline const editedstates::EditedState& StateOf(const std::string& name, const editedstates::Edit& edit,
                                                const editedstates::Expected& expected = {})
{
    static editedstates::StateFolder folder("statemodules");
    static std::map<std::string, editedstates::EditedState> made;
    if (const auto found = made.find(name); found != made.end())
        return found->second;
    return made[name] = folder.Make(name, kMrSmall, edit, expected);
}

// The objects a module waits for before it acts: the image's and the presentation state's.
enum class Awaited { Image, State };
inline constexpr Awaited kAwaited[] = {Awaited::Image, Awaited::State};

inline const char* NameOf(Awaited awaited)
{
    return awaited == Awaited::Image ? "the image" : "the presentation state";
}

class StateModuleScene : public ::testing::Test {
protected:
    // The file filed in the store, once per test; null (and a failure) when the store refuses it.
    ObjectPtr Stored(const std::string& path)
    {
        if (const auto found = m_stored.find(path); found != m_stored.end())
            return found->second;
        const auto object = store.Raw().Add(path);
        EXPECT_TRUE(object) << path;
        return m_stored[path] = object ? ObjectPtr(object.get()) : nullptr;
    }

    // The state filed in the store; null (and a failure) when it is not the sound fixture it is
    // meant to be.
    ObjectPtr StoredState(const editedstates::EditedState& state)
    {
        EXPECT_EQ(state.problem, "") << state.path;
        return state.problem.empty() ? Stored(state.path) : nullptr;
    }

    ObjectPtr ImageObject() { return Stored(editedstates::kPydicomFiles + kMrSmall); }

    // The object that `module` waits for when `awaited` is still to come.
    ObjectPtr AwaitedObject(Awaited awaited, const PresentationState_C& module)
    {
        return awaited == Awaited::Image ? ImageObject() : module.GetObject();
    }

    // A new image of MR_small with its frame source, in no series: each call one that no module
    // has acted on yet.
    ImagePtr FreshImage() { return presentationtest::FreshImage(ImageObject()); }

    // The image of MR_small in a study and series of its own, as a study's container finds it.
    ImagePtr StudyImage()
    {
        const ObjectPtr object = ImageObject();
        if (!object)
            return nullptr;
        const auto study = closer.Keep(Study_C::Create(studytest::MakeRecord(object->GetStudyInstanceUID()), false));
        const auto series = studytest::SampleStore::MakeSeries(study, object->GetSeriesInstanceUID());
        return studytest::SampleStore::AddImage(series, object);
    }

    // A module of `Module` for MR_small made of `state` for item `itemIndex` (-1: the state's
    // top level), as the study's container makes it for a grayscale state, before it is read.
    template <class Module>
    utility::intrusive_ptr<Module> MakeModule(
        const ObjectPtr& state, std::int32_t itemIndex,
        const std::string& sopClassUid = UID_GrayscaleSoftcopyPresentationStateStorage)
    {
        return utility::intrusive_ptr<Module>(
            new Module(state, kMrSmallUid, kMrSmallSeriesUid, sopClassUid, {}, itemIndex));
    }

    // A study's container with only the row that `registerRow` registers, given the state and
    // asked to bring the image up to date.
    static void ApplyThroughContainer(const std::function<void()>& registerRow, const ObjectPtr& state,
                                      const ImagePtr& image)
    {
        registerRow();
        {
            PresentationStatesContainer_C container;
            static_cast<void>(container.AddPresentationState(state));
            container.UpdateImage(image);
        }
        PresentationStatesContainer_C::ClearModuleMakers();
    }

    studytest::SampleStore store;
    studytest::StudyCloser closer;

private:
    std::map<std::string, ObjectPtr> m_stored;
};

}
