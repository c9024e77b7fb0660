#pragma once
// What the tests of the modules read from a presentation state's top-level attributes (rotation
// and flip, display shutters) share: states of pydicom's MR_small made with dcmpsmk and edited
// (EditedPresentationStates.h), made once per process and name; a temporary store that files
// them with MR_small; images of MR_small, fresh ones in no series for the module's own answers
// and one in a study and series of its own for a study's container; and a recorder of what a
// module queues.
#include "objectmodel/Image.h"
#include "objectmodel/PresentationState_C.h"
#include "objectmodel/Slice_C.h"
#include "presentation/states/PresentationStatesContainer_C.h"
#include "tests/presentation/annotationmodule/EditedPresentationStates.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace toplevelmoduletest {

using studytest::ImagePtr;
using studytest::ObjectPtr;

// MR_small's SOP Instance UID, which dcmpsmk's state references.
inline constexpr const char* kImageUid = "1.3.6.1.4.1.5962.1.1.4.1.1.20040826185059.5457";
inline constexpr const char* kSeriesUid = "1.3.6.1.4.1.5962.1.3.4.1.20040826185059.5457";
inline const std::string kMrSmall = "MR_small.dcm";

// The images a module queued, with the notification kind of each.
class QueueRecorder final : public odm::NotificationSendCache_I {
public:
    void Add(std::int32_t kind, const PresentationState_C::ImagePtr& image) override
    {
        queued.emplace_back(kind, image.get());
    }
    std::vector<std::pair<std::int32_t, const odm::Image*>> queued;
};

// The edited states of the test program, each made and checked on first use.
inline const editedstates::EditedState& StateOf(const std::string& name, const editedstates::Edit& edit,
                                                const editedstates::Expected& expected = {})
{
    static editedstates::StateFolder folder("toplevelmodules");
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

class TopLevelModuleScene : public ::testing::Test {
protected:
    // The object that `module` waits for when `awaited` is still to come.
    ObjectPtr AwaitedObject(Awaited awaited, const PresentationState_C& module)
    {
        return awaited == Awaited::Image ? ImageObject() : module.GetObject();
    }

    // The state filed in the store (once per test); null, with a failure, when it is no sound
    // fixture.
    ObjectPtr Stored(const editedstates::EditedState& state)
    {
        EXPECT_EQ(state.problem, "") << state.path;
        if (!state.problem.empty())
            return nullptr;
        return StoredFile(state.path);
    }

    ObjectPtr StoredFile(const std::string& path)
    {
        if (const auto found = m_stored.find(path); found != m_stored.end())
            return found->second;
        const auto object = store.Raw().Add(path);
        EXPECT_TRUE(object) << path;
        return m_stored[path] = object ? ObjectPtr(object.get()) : nullptr;
    }

    ObjectPtr ImageObject() { return StoredFile(editedstates::kPydicomFiles + kMrSmall); }

    // A new image of MR_small with its frame source, in no series, so that each sees a module
    // act for the first time.
    ImagePtr FreshImage()
    {
        const ObjectPtr object = ImageObject();
        if (!object)
            return nullptr;
        const std::string uid = object->GetSOPInstanceUID();
        const utility::intrusive_ptr<Slice_C> slice = Slice_C::Create(object, nullptr);
        slice->SetInstanceKey({uid, -1, 1});
        slice->SetSopInstanceKey({uid, -1, 1});
        if (const auto input = qvtest::DescribeStoredObject(*object))
            slice->SetFrameSource(qvtest::CreateSource(*object, *input));
        EXPECT_NE(slice->GetFrameSource(), nullptr);
        return ImagePtr(slice);
    }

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
