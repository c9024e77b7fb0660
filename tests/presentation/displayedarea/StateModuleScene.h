#pragma once
// What the tests of the displayed area and overlay modules share: a temporary local store that
// files pydicom's MR_small and the presentation states a test makes of it, an image of MR_small
// as the study's images stand for it, and modules made for that image as the study's container
// makes them.
#include "objectmodel/Image.h"
#include "objectmodel/PresentationState_C.h"
#include "objectmodel/Slice_C.h"
#include "tests/imagedata/DicomSourceFixture.h"
#include "tests/presentation/annotationmodule/EditedPresentationStates.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcuid.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace statemoduletest {

using ObjectPtr = PresentationState_C::ObjectPtr;
using ImagePtr = PresentationState_C::ImagePtr;

inline const std::string kMrSmall = "MR_small.dcm";
// MR_small's SOP Instance and Series Instance UIDs, which dcmpsmk's state references.
inline constexpr const char* kMrSmallUid = "1.3.6.1.4.1.5962.1.1.4.1.1.20040826185059.5457";
inline constexpr const char* kMrSmallSeriesUid = "1.3.6.1.4.1.5962.1.3.4.1.20040826185059.5457";

class StateModuleScene : public ::testing::Test {
protected:
    // The file filed in the store, once per test; null (and a failure) when the store refuses it.
    ObjectPtr Stored(const std::string& path)
    {
        if (const auto found = m_stored.find(path); found != m_stored.end())
            return found->second;
        const auto object = store.Add(path);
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

    // A new image of MR_small, in no series, under both keys of the stored object: each call
    // one that no module has acted on yet.
    ImagePtr MrSmallImage()
    {
        const ObjectPtr object = Stored(editedstates::kPydicomFiles + kMrSmall);
        if (!object)
            return nullptr;
        const utility::intrusive_ptr<Slice_C> slice = Slice_C::Create(object, nullptr);
        slice->SetInstanceKey({kMrSmallUid, -1, 1});
        slice->SetSopInstanceKey({kMrSmallUid, -1, 1});
        return ImagePtr(slice);
    }

    // A module of `Module` for MR_small made of `state` for item `itemIndex`, before it is read.
    template <class Module>
    utility::intrusive_ptr<Module> MakeModule(const ObjectPtr& state, std::int32_t itemIndex)
    {
        return utility::intrusive_ptr<Module>(new Module(state, kMrSmallUid, kMrSmallSeriesUid,
                                                         UID_GrayscaleSoftcopyPresentationStateStorage, {}, itemIndex));
    }

    qvtest::TemporaryStore store;

private:
    std::map<std::string, ObjectPtr> m_stored;
};

}
