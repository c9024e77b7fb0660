#pragma once
// Stand-in views for the load queues' tests, each answering what its queue reads from fields the
// test sets, and a fixture with waiting images and a loader of the test's own. A mutex guards the fields, because completions read the view on loader workers.
#include "LoaderTestSupport.h"
#include "StudyTestSupport.h"

#include "core/events/handler_pack.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "studies/MessageDispatchWait.h"
#include "studies/StudyContainers.h"
#include "studies/ViewLoadSources.h"

#include <algorithm>
#include <map>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>

namespace viewloadtest {

using OnDemandLoad::Queue::ImagePtr;
using OnDemandLoad::Queue::ObjectPtr;
using Images = std::vector<ImagePtr>;

class StandInImageView : public virtual OnDemandLoad::Queue::ImageView {
public:
    ImagePtr GetCurrentImage() override { return Read(current); }
    bool ShowsNothing() override { return Read(showsNothing); }
    bool IsCinePlaying() override { return Read(cinePlaying); }
    bool IsCineRunning() override { return Read(cineRunning); }
    bool HasValueRangeOverride() override { return Read(rangeOverride); }
    bool CompanionHasRangeSource() override { return Read(companionRange); }
    bool IsSelectedViewOfPane() override { return Read(selected); }
    bool IsImageEntryModeOn() override { return Read(entryMode); }
    Images GetImageEntryOfView() override { return Read(entryImages); }
    bool VisitImageSet(const std::function<void(Images&)>& visit) override
    {
        std::lock_guard guard(lock);
        if (!imageSet)
            return false;
        visit(*imageSet);
        return true;
    }
    odm::SeriesSubset GetViewImageSelection() override { return Read(selection); }
    std::vector<ObjectPtr> GetPresentationStates(const ImagePtr& image) override
    {
        std::lock_guard guard(lock);
        const auto found = states.find(image.get());
        return found == states.end() ? std::vector<ObjectPtr>() : found->second;
    }
    std::set<std::string> GetAnnotationSourceUIDs(const ImagePtr&) override { return {}; }
    bool PrefetchesSeriesOf(const ImagePtr&) override { return Read(prefetch); }

    template <class T>
    void Set(T& field, T value)
    {
        std::lock_guard guard(lock);
        field = std::move(value);
    }

    std::recursive_mutex lock;
    ImagePtr current;
    bool showsNothing = false;
    bool cinePlaying = false;
    bool cineRunning = false;
    bool rangeOverride = false;
    bool companionRange = false;
    bool selected = false;
    bool entryMode = false;
    Images entryImages;
    std::optional<Images> imageSet; // none: the view has no segment
    odm::SeriesSubset selection;
    std::map<const odm::Image*, std::vector<ObjectPtr>> states;
    bool prefetch = false;

protected:
    template <class T>
    T Read(const T& field)
    {
        std::lock_guard guard(lock);
        return field;
    }
};

class StandInFusionImageView final : public StandInImageView, public OnDemandLoad::Queue::FusionImageView {
public:
    OnDemandLoad::Queue::FusionSeriesSelection GetFusionSettings() override { return Read(fusion); }
    bool FusionShowsNothing() override { return Read(fusionShowsNothing); }

    OnDemandLoad::Queue::FusionSeriesSelection fusion;
    bool fusionShowsNothing = false;
};

class StandInFusionView final : public OnDemandLoad::Queue::FusionView {
public:
    OnDemandLoad::Queue::FusionSeriesSelection GetFusionSettings() override { return fusion; }
    OnDemandLoad::Queue::FusionSeriesSelection fusion;
};

class StandInSectionView final : public OnDemandLoad::Queue::SeriesRowView {
public:
    odm::SeriesSubset GetViewImageSelection() override { return selection; }
    odm::SeriesSubset selection;
};

class StandInCPRView final : public OnDemandLoad::Queue::CPRView {
public:
    odm::SeriesSubset GetViewImageSelection() override { return selection; }
    odm::SeriesSubset GetSeries() override { return shown; }
    odm::SeriesSubset selection;
    odm::SeriesSubset shown;
};

class StandInAnalysisView final : public OnDemandLoad::Queue::AnalysisView {
public:
    std::int32_t GetAnalysisState() override { return state; }
    std::vector<ImagePtr> GetRegionImages() override { return regionImages; }
    std::int32_t state = 0;
    std::vector<ImagePtr> regionImages;
};

// A waveform of a stored object; "content" is whether it was parsed.
class StandInWaveform final : public IWaveform {
public:
    explicit StandInWaveform(ObjectPtr object) : m_object(std::move(object)) {}
    ObjectPtr GetDicomObject() override { return m_object; }
    bool content = false;

private:
    ObjectPtr m_object;
};

class StandInWaveformView final : public OnDemandLoad::Queue::WaveformView {
public:
    utility::intrusive_ptr<IWaveform> GetWaveForm() override { return shown; }
    std::int32_t GetOnDemandLoadStatus(IWaveform& waveform) override
    {
        const ObjectPtr object = waveform.GetDicomObject();
        return object ? static_cast<std::int32_t>(object->GetOnDemandLoadStatus()) : 3;
    }
    bool HasContent(IWaveform& waveform) override { return static_cast<StandInWaveform&>(waveform).content; }
    utility::intrusive_ptr<IWaveform> shown;
};

class StandInBitmapView final : public OnDemandLoad::Queue::LoadingView {};


// ------------------------------------------------------------------ fixture

// Series of images over copies of pydicom's CT_small in a temporary store, their objects marked
// waiting, and a loader of the test's own whose object and grouped tasks mark waiting objects
// failed (they fetch nothing).
class ViewLoadFixture : public ::testing::Test {
protected:
    ViewLoadFixture()
    {
        OnDemandLoad::detail::Loader::Options options;
        options.clock = [] { return OnDemandLoad::detail::SteadyTime{0}; };
        options.makeServices = [this] { return std::make_unique<loadertest::CountingServices>(m_log); };
        m_loader = std::make_unique<OnDemandLoad::detail::Loader>(std::move(options));
    }
    ~ViewLoadFixture() override
    {
        m_loader->Stop();
        CloseHandle(m_failedEvent);
    }
    void SetUp() override { m_study = m_closer.Keep(Study_C::Create(studytest::MakeRecord(m_studyUid), false)); }

    OnDemandLoad::Queue::LoaderAccess Access()
    {
        return [this]() -> OnDemandLoad::detail::Loader& { return *m_loader; };
    }

    // A series of `count` images whose objects wait; each object's turn to failed is counted.
    Images WaitingSeries(std::int32_t count, const std::string& modality = "CT",
                         studytest::SeriesPtr* made = nullptr)
    {
        const std::string seriesUid = m_studyUid + "." + std::to_string(++m_series);
        const studytest::SeriesPtr series = studytest::SampleStore::MakeSeries(m_study, seriesUid, m_series, modality);
        Images images;
        for (std::int32_t index = 0; index < count; ++index) {
            studytest::CopySpec spec;
            spec.studyUid = m_studyUid;
            spec.seriesUid = seriesUid;
            spec.sopUid = seriesUid + "." + std::to_string(index + 1);
            spec.modality = modality;
            const ObjectPtr object = m_store.Add(spec);
            object->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Waiting);
            Watch(object);
            images.push_back(AddAxialImage(series, object, index));
            MakeUndeliverable(object);
        }
        if (made != nullptr)
            *made = series;
        return images;
    }

    // The object's source can no longer deliver it: its file goes and what was read of it is
    // dropped, so that every load of it ends failed, after the request chains ran as they do.
    static void MakeUndeliverable(const ObjectPtr& object)
    {
        std::filesystem::path file;
        ASSERT_TRUE(object->GetFilePath(file));
        object->Reset();
        std::error_code error;
        ASSERT_TRUE(std::filesystem::remove(file, error)) << file << ": " << error.message();
    }

    // An image of the stored object in an axial stack, `index` millimetres up, so that the
    // series' volume lists hold it.
    static ImagePtr AddAxialImage(const studytest::SeriesPtr& series, const ObjectPtr& object, std::int32_t index)
    {
        const std::string uid = object->GetSOPInstanceUID();
        const utility::intrusive_ptr<Slice_C> slice = Slice_C::Create(object, nullptr);
        slice->SetInstanceKey({uid, -1, 1});
        slice->SetSopInstanceKey({uid, -1, 1});
        slice->SetInstanceNumber(index + 1);
        if (const auto input = qvtest::DescribeStoredObject(*object))
            slice->SetFrameSource(qvtest::CreateSource(*object, *input));
        const zolib::Point3 position{0.0, 0.0, static_cast<double>(index)};
        auto plane = std::make_unique<ImagePlaneGeometry>();
        EXPECT_TRUE(plane->SetFromPositionAndOrientation(128, 128, 1.0, 1.0, position, {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}));
        slice->SetImagePosition(position);
        slice->SetPlaneGeometry(std::move(plane));
        const ImagePtr image(slice);
        EXPECT_GE(series->AddImage(image, false), 0);
        return image;
    }

    // Counts the objects that turned failed, in the order they did.
    void Watch(const ObjectPtr& object)
    {
        m_handlers.Connect(
            object.get(), object->OnDemandLoadStatusChanged,
            [this](ObjectPtr changed, LocalStudies::OnDemandLoadStatus status) {
                if (status != LocalStudies::OnDemandLoadStatus::Failed)
                    return;
                std::lock_guard guard(m_failedLock);
                if (std::find(m_failed.begin(), m_failed.end(), changed.get()) == m_failed.end())
                    m_failed.push_back(changed.get());
                SetEvent(m_failedEvent);
            },
            nullptr);
    }
    // Returns once `count` objects have failed and the tasks that failed them have called back.
    // Messages sent to this thread (the study's handlers of status events) are answered
    // meanwhile, as on the interface thread.
    void WaitForFailures(std::size_t count)
    {
        while (Failed().size() < count)
            OnDemandLoad::detail::WaitWithMessageDispatch({m_failedEvent});
        m_loader->WaitForRunningTasks();
    }
    std::vector<const LocalStudies::IDicomObject*> Failed()
    {
        std::lock_guard guard(m_failedLock);
        return m_failed;
    }

    studytest::GlobalStateGuard m_state;
    studytest::StudyCloser m_closer;
    studytest::SampleStore m_store;
    const std::string m_studyUid = studytest::kRoot + "36.8";
    studytest::StudyPtr m_study;
    loadertest::ServicesLog m_log;
    std::unique_ptr<OnDemandLoad::detail::Loader> m_loader;
    events::handler_pack m_handlers;

private:
    std::int32_t m_series = 0;
    std::mutex m_failedLock;
    HANDLE m_failedEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    std::vector<const LocalStudies::IDicomObject*> m_failed;
};

}
