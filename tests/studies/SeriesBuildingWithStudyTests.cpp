// The series' building operations with a real study as the owner: what the study records of
// them (objects, frames, placeholders, events), and that none of the study's operations is
// entered while a series lock is held (probed from the study's registry calls and its events).
#include "StudyTestSupport.h"

#include "objectmodel/VirtualImage_C.h"
#include "studies/StudyContainerFactory.h"
#include "tests/objectmodel/SeriesBuildingStandIns.h"

#include <algorithm>
#include <atomic>

using namespace studytest;

namespace {

// The application state of these tests: every key-object registry call (made from inside the
// study's object operations) asks the watch whether another thread could take a watched
// series' lock.
class ProbingState final : public IGlobalState, public KeyObjectRegistry {
public:
    utility::intrusive_ptr<LocalStudies::Studies> GetLocalStudies() override { return nullptr; }
    // The state is its own registry, so the raw pointer handed out here stays valid as long as the
    // state does. World and the registered maker both hold that state by shared_ptr.
    KeyObjectRegistry* GetKeyObjectRegistry() override { return this; }
    utility::intrusive_ptr<SignatureRegistry> GetSignatureRegistry() override { return nullptr; }
    void ResetStructureHandler() override {}
    void ObjectAdded(const std::string&, const std::string&) override { watch->Probe("ObjectAdded"); }
    void ObjectRemoved(const std::string&, const std::string&) override { watch->Probe("ObjectRemoved"); }

    // Made once and never replaced, so the state, the presentation states and the reports all
    // write to one record, which the test reads back through the state.
    const std::shared_ptr<buildingtest::LockWatch> watch = std::make_shared<buildingtest::LockWatch>();
};

// The presentation states and reports of the study probe the watch too: the series passes each
// new image to them through the study.
class ProbingPresentationStates final : public IPresentationStatesContainer {
public:
    explicit ProbingPresentationStates(std::shared_ptr<buildingtest::LockWatch> watch) : m_watch(std::move(watch)) {}
    void Clear() override {}
    void ApplyToImage(const ImagePtr&) override { m_watch->Probe("ApplyToImage"); }
    // The call for the whole study does not probe. An "ApplyToImage" entry in the record therefore
    // shows that a single image was passed through the study.
    void ApplyToAllSeries(Study_C&) override {}

private:
    std::shared_ptr<buildingtest::LockWatch> m_watch;
};

class ProbingReports final : public IReportsContainer {
public:
    explicit ProbingReports(std::shared_ptr<buildingtest::LockWatch> watch) : m_watch(std::move(watch)) {}
    void Clear() override {}
    bool IsChanged() override { return false; }
    ReportList GetReportList() override { return ReportList(std::vector<utility::intrusive_ptr<IReport>>()); }
    utility::intrusive_ptr<IReport> FindReport(const std::string&) override { return nullptr; }
    void AddMammoCADReport(const utility::intrusive_ptr<IReport>&) override {}
    void AttachSeriesToMammoCADReports(Study_C&) override {}
    void AttachImageToMammoCADReports(const ImagePtr&) override { m_watch->Probe("AttachImageToMammoCADReports"); }

private:
    std::shared_ptr<buildingtest::LockWatch> m_watch;
};

// One complete environment for a case: the global state, the store of sample objects and the study
// under test. Members are destroyed in reverse order, so the study reference and the closer go
// before the store and the state, but the destructor's body has already taken the maker back by
// then.
struct World {
    std::shared_ptr<ProbingState> state = std::make_shared<ProbingState>();
    World()
    {
        IGlobalState::Shutdown();
        // The maker hands out the same object on each call. A fresh state would bring its own
        // watch, and the probes would land where the test never looks.
        IGlobalState::RegisterMaker([s = state] { return std::shared_ptr<IGlobalState>(s); });
        StudyContainerFactory factory;
        factory.presentationStates = [watch = state->watch](Study_C&) {
            return std::make_unique<ProbingPresentationStates>(watch);
        };
        factory.reports = [watch = state->watch](Study_C&) { return std::make_unique<ProbingReports>(watch); };
        StudyContainerFactory::Register(factory);
        study = closer.Keep(Study_C::Create(MakeRecord(studyUid), false));
        StudyContainerFactory::Register({});
    }
    ~World()
    {
        // The maker is withdrawn before the shutdown, so no use of the global state after it can
        // bring this World's state back.
        IGlobalState::RegisterMaker(nullptr);
        IGlobalState::Shutdown();
    }
    // Each object names the one series UID that Series() uses, 60.1 under the root. The SOP UIDs
    // of the cases, such as 60.2.1, need not extend it.
    ObjectPtr Copy(const std::string& sopUid) { return store.Add({"CT_small.dcm", studyUid, studyUid + ".1", sopUid}); }
    SeriesPtr Series()
    {
        SeriesPtr series = SampleStore::MakeSeries(study, studyUid + ".1");
        // Watched before the case touches it, because a probe asks only about the locks of watched
        // series.
        state->watch->Watch(series.get());
        return series;
    }
    // Each call makes a new slice with an equal key, so two slices of one object collide in the
    // series although they are different images. The -1 in the key is the frame value the cases
    // later expect from GetObjectFrames and pass to FindImage.
    utility::intrusive_ptr<Slice_C> Slice(const ObjectPtr& object)
    {
        const std::string uid = object->GetSOPInstanceUID();
        auto slice = Slice_C::Create(object, nullptr);
        slice->SetInstanceKey({uid, -1, 1});
        slice->SetSopInstanceKey({uid, -1, 1});
        return slice;
    }

    const std::string studyUid = kRoot + "60";
    SampleStore store;
    StudyCloser closer;
    StudyPtr study;
};

struct Case {
    const char* name;
    std::function<void(World&)> run;
};

// Each case has to bring at least one image into the series, also when it is an unavailable one,
// because the loop below requires an "ApplyToImage" probe from every run.
const Case kCases[] = {
    {"a new image: its object and frame are filed and it is announced",
     [](World& w) {
         const SeriesPtr series = w.Series();
         const ObjectPtr object = w.Copy(kRoot + "60.1.1");
         std::atomic<int> announced{0};
         // The handler probes too, so an event raised under a series lock is caught just like a
         // registry call. It has no domain, and its count is read as soon as AddImage has
         // returned.
         events::handler<decltype(w.study->NewImageAdded)> handler([&](auto) { ++announced; w.state->watch->Probe("event"); }, nullptr);
         w.study->NewImageAdded.Subscribe(handler);
         EXPECT_EQ(series->AddImage(ImagePtr(w.Slice(object)), false), 0);
         EXPECT_EQ(w.study->FindObject(kRoot + "60.1.1"), object);
         EXPECT_EQ(w.study->GetObjectFrames(object), std::set<std::int32_t>{-1});
         EXPECT_EQ(announced.load(), 1);
     }},
    {"the same object twice: refused without the flag, replaced with it",
     [](World& w) {
         const SeriesPtr series = w.Series();
         const ObjectPtr object = w.Copy(kRoot + "60.2.1");
         const auto first = w.Slice(object);
         EXPECT_EQ(series->AddImage(ImagePtr(first), false), 0);
         // This is another slice but with the key of the first, which is what makes it a
         // duplicate; the answer is -1 and the first image stays.
         EXPECT_EQ(series->AddImage(ImagePtr(w.Slice(object)), false), -1);
         const auto second = w.Slice(object);
         // The replacement takes the position of the old image: the result is index 0 again and
         // the count stays at 1.
         EXPECT_EQ(series->AddImage(ImagePtr(second), true), 0);
         EXPECT_EQ(series->GetImageCount(), 1);
         EXPECT_EQ(series->FindImage(kRoot + "60.2.1", -1), ImagePtr(second));
         // Old and new image share one object and one frame value. If the old image's frame were
         // taken out after the new one was filed, this set would be empty.
         EXPECT_EQ(w.study->GetObjectFrames(object), std::set<std::int32_t>{-1});
     }},
    {"a placeholder files its object, and the read image replaces it once",
     [](World& w) {
         const SeriesPtr series = w.Series();
         const ObjectPtr object = w.Copy(kRoot + "60.3.1");
         // The placeholder carries the SOP instance UID of the object that is read later, which
         // ties the two together.
         utility::intrusive_ptr<odm::VirtualImage_C> placeholder(
             new odm::VirtualImage_C("1.2.840.10008.5.1.4.1.1.2", kRoot + "60.3.1", 1, series, nullptr, object));
         series->AddVirtualImage(placeholder);
         EXPECT_EQ(w.study->FindObject(kRoot + "60.3.1"), object);
         EXPECT_EQ(series->GetVirtualImagesAddedCount(), 1);
         std::atomic<int> replaced{0};
         events::handler<decltype(w.study->VirtualImageReplaced)> handler([&] { ++replaced; w.state->watch->Probe("event"); }, nullptr);
         w.study->VirtualImageReplaced.Subscribe(handler);
         const auto image = w.Slice(object);
         EXPECT_EQ(series->AddImage(ImagePtr(image), false), 0);
         // The image enters the series first, then the study is asked to resolve the placeholder
         // for it. One event is expected from both steps together.
         EXPECT_TRUE(w.study->ResolveVirtualImagesForImage(ImagePtr(image)));
         EXPECT_EQ(replaced.load(), 1);
         EXPECT_FALSE(placeholder->IsPending());
         EXPECT_FALSE(series->HasVirtualImages());
     }},
    {"a placeholder whose object failed becomes an unavailable image",
     [](World& w) {
         const SeriesPtr series = w.Series();
         const ObjectPtr object = w.Copy(kRoot + "60.4.1");
         utility::intrusive_ptr<odm::VirtualImage_C> placeholder(
             new odm::VirtualImage_C("1.2.840.10008.5.1.4.1.1.2", kRoot + "60.4.1", 1, series, nullptr, object));
         series->AddVirtualImage(placeholder);
         series->AddUnavailableImage(placeholder);
         // The unavailable image is part of the total as well, so one failed placeholder gives 1
         // and 1, not 0 and 1.
         EXPECT_EQ(series->GetImageCount(), 1);
         EXPECT_EQ(series->GetUnavailableImageCount(), 1);
         // The failure is noted on the object itself, which nevertheless stays filed in the study.
         EXPECT_EQ(object->GetOnDemandLoadStatus(), LocalStudies::OnDemandLoadStatus::Failed);
         EXPECT_EQ(w.study->FindObject(kRoot + "60.4.1"), object);
     }},
};

}

TEST(SeriesBuildingWithStudy, Cases)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new World for each case starts with an empty probe record, so calls of one case cannot
        // satisfy the checks of the next.
        World world;
        c.run(world);
        const std::vector<std::string> calls = world.state->watch->Calls();
        // Without any probe the lock check below would pass having tested nothing, so the record
        // must hold calls, among them one made for an image.
        EXPECT_FALSE(calls.empty());
        EXPECT_NE(std::find(calls.begin(), calls.end(), "ApplyToImage"), calls.end());
        EXPECT_EQ(world.state->watch->CallsUnderLock(), std::vector<std::string>())
            << "a study operation was entered under a series lock";
        // Stopped while the study and the state still exist, before World's destructor begins to
        // take them down.
        world.state->watch->Stop();
    }
}
