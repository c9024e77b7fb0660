// The objects of a study: the registry with its counts and the registries it tells, the frames
// per stored object, derived images and their superseding, placeholder replacement, image
// rebuilding and the merge of virtual series.
#include "StudyTestSupport.h"

#include "objectmodel/SignatureContainer.h"
#include "objectmodel/VirtualImage_C.h"

using namespace studytest;

namespace {

class DropRecordingContainer final : public sig::Container {
public:
    bool AddObject(utility::intrusive_ptr<sig::DatasetAdapter>) override { return true; }
    void UpdateObjects(const std::vector<utility::intrusive_ptr<sig::DatasetAdapter>>&, const std::string&) override {}
    void DropObject(const std::string& studyUid, const std::string& sopUid) override
    {
        std::lock_guard guard(lock);
        dropped.emplace_back(studyUid, sopUid);
    }
    std::mutex lock;
    std::vector<std::pair<std::string, std::string>> dropped;
};

template <class Event>
class Counter {
public:
    explicit Counter(Event& event)
        : m_handler([this](auto&&...) { ++count; }, nullptr)
    {
        event.Subscribe(m_handler);
    }
    std::atomic<int> count{0};

private:
    typename Event::handler_type m_handler;
};

class StudyObjects : public ::testing::Test {
protected:
    void SetUp() override { m_study = m_closer.Keep(Study_C::Create(MakeRecord(m_studyUid), false)); }

    ObjectPtr Copy(const std::string& seriesUid, const std::string& sopUid)
    {
        CopySpec spec;
        spec.studyUid = m_studyUid;
        spec.seriesUid = seriesUid;
        spec.sopUid = sopUid;
        return m_store.Add(spec);
    }
    utility::intrusive_ptr<odm::VirtualImage_C> AddPlaceholder(const SeriesPtr& series, const std::string& sopUid)
    {
        utility::intrusive_ptr<odm::VirtualImage_C> placeholder(new odm::VirtualImage_C(
            "1.2.840.10008.5.1.4.1.1.2", sopUid, 1, series, nullptr, Copy(series->GetSeriesUID(), sopUid)));
        series->AddVirtualImage(placeholder);
        return placeholder;
    }

    GlobalStateGuard m_state;
    StudyCloser m_closer;
    SampleStore m_store;
    const std::string m_studyUid = kRoot + "20";
    StudyPtr m_study;
};

}

TEST_F(StudyObjects, RegistryKeepsOneObjectPerUidAndCountsItsChanges)
{
    auto signatures = std::make_shared<DropRecordingContainer>();
    sig::Container::Register(signatures);
    const ObjectPtr first = Copy(kRoot + "20.1", kRoot + "20.1.1");
    // A second copy of the UID from another store: one store keeps one object per UID.
    SampleStore otherStore;
    const ObjectPtr second = otherStore.Add({"CT_small.dcm", m_studyUid, kRoot + "20.1", kRoot + "20.1.1"});
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->GetSOPInstanceUID(), second->GetSOPInstanceUID());

    EXPECT_TRUE(m_study->AddObject(first, false));
    EXPECT_FALSE(m_study->AddObject(first, false)) << "the UID is registered already";
    EXPECT_EQ(m_study->GetObjectCounts().changeCount, 2u);
    EXPECT_EQ(m_state.state->Calls("added").size(), 2u) << "the key-object registry hears of every call";

    EXPECT_TRUE(m_study->AddObject(second, true));
    EXPECT_EQ(m_study->FindObject(kRoot + "20.1.1"), second);
    EXPECT_FALSE(m_study->RemoveObject(first)) << "an older copy of the UID";
    EXPECT_EQ(m_study->GetObjectCounts().removalCount, 0u);
    EXPECT_TRUE(m_study->RemoveObject(second));
    const Study_C::ObjectCounts counts = m_study->GetObjectCounts();
    EXPECT_EQ(counts.removalCount, 1u);
    EXPECT_EQ(counts.changeCount, 4u);
    EXPECT_EQ(counts.objectCount, 0u);
    EXPECT_EQ(m_state.state->Calls("removed"),
              (std::vector<RecordingGlobalState::Call>{{"removed", m_studyUid, kRoot + "20.1.1"}}));
    sig::Container::Register(nullptr);
    EXPECT_EQ(signatures->dropped, (std::vector<std::pair<std::string, std::string>>{{m_studyUid, kRoot + "20.1.1"}}));
}

TEST_F(StudyObjects, AnObjectWithoutAReadableUidIsFiledUnderTheEmptyKey)
{
    // A record of no store: its data set cannot be read, so its UID is empty.
    const ObjectPtr unreadable(new LocalStudies::DicomObject(nullptr));
    EXPECT_TRUE(m_study->AddObject(unreadable, false));
    EXPECT_EQ(m_study->FindObject(""), unreadable);
    EXPECT_TRUE(m_study->RemoveObject(unreadable));
    EXPECT_EQ(m_study->FindObject(""), nullptr);
}

TEST_F(StudyObjects, FramesOfAnObjectAreRecordedAndRemoved)
{
    const ObjectPtr object = Copy(kRoot + "21.1", kRoot + "21.1.1");
    const SeriesPtr series = SampleStore::MakeSeries(m_study, kRoot + "21.1");
    const ImagePtr frame0 = SampleStore::AddImage(series, object, 0);
    const ImagePtr frame3 = SampleStore::AddImage(series, object, 3);
    EXPECT_EQ(m_study->GetObjectFrames(object), (std::set<std::int32_t>{0, 3}));
    m_study->RemoveObjectFrame(frame3);
    EXPECT_EQ(m_study->GetObjectFrames(object), (std::set<std::int32_t>{0}));
    m_study->RemoveObjectFrame(frame0);
    EXPECT_TRUE(m_study->GetObjectFrames(object).empty());
}

TEST_F(StudyObjects, ANewDerivedImageSupersedesOnlyOverlappingDifferentOnes)
{
    const SeriesPtr source = SampleStore::MakeSeries(m_study, kRoot + "22.1");
    for (int i = 1; i <= 3; ++i)
        SampleStore::AddImage(source, Copy(kRoot + "22.1", kRoot + "22.1." + std::to_string(i)));
    const auto reference = [](int i) {
        return odm::SourceReference{"1.2.840.10008.5.1.4.1.1.2", kRoot + "22.1." + std::to_string(i), -1};
    };
    struct Case {
        const char* name;
        std::vector<int> newReferences;
        bool superseded;
    };
    const Case cases[] = {
        {"overlapping but different", {2, 3}, true},
        {"equal", {1, 2}, false},
        {"disjoint", {3}, false},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SeriesPtr projections = SampleStore::MakeSeries(m_study, kRoot + "22.2");
        const std::string completeUid = kRoot + "22.2." + std::to_string(++made);
        const ImagePtr complete = SampleStore::AddImage(projections, Copy(kRoot + "22.2", completeUid));
        complete->AddSourceReference(reference(1));
        complete->AddSourceReference(reference(2));
        m_study->AddDerivedImage(complete);
        m_study->UpdateDerivedImageStates();
        ASSERT_EQ(complete->GetDerivedState(), odm::Image::kDerivedComplete);
        ASSERT_EQ(m_study->GetDerivedImages(source), std::vector<ImagePtr>{complete});

        const ImagePtr newer = SampleStore::AddImage(projections, Copy(kRoot + "22.2", kRoot + "22.2." + std::to_string(++made)));
        for (const int i : c.newReferences)
            newer->AddSourceReference(reference(i));
        m_study->AddDerivedImage(newer);
        const auto deletedBefore = m_state.state->Calls("delete").size();
        m_study->SupersedeDerivedImages(newer);
        const auto deleted = m_state.state->Calls("delete");
        if (c.superseded) {
            EXPECT_EQ(complete->GetDerivedState(), odm::Image::kDerivedSuperseded);
            ASSERT_EQ(deleted.size(), deletedBefore + 1);
            EXPECT_EQ(deleted.back(), (RecordingGlobalState::Call{"delete", m_studyUid, completeUid}));
        } else {
            EXPECT_EQ(complete->GetDerivedState(), odm::Image::kDerivedComplete);
            EXPECT_EQ(deleted.size(), deletedBefore);
        }
        // The next case starts from a fresh projection series: this one is cleared and leaves
        // the derived images' complete set.
        complete->SetDerivedState(odm::Image::kDerivedSuperseded);
        newer->SetDerivedState(odm::Image::kDerivedSuperseded);
    }
}

TEST_F(StudyObjects, PlaceholdersAreReplacedWithOneEvent)
{
    Counter counter(m_study->VirtualImageReplaced);
    const SeriesPtr series = SampleStore::MakeSeries(m_study, kRoot + "23.1");
    const ObjectPtr unrelated = Copy(kRoot + "23.1", kRoot + "23.1.9");
    EXPECT_FALSE(m_study->ResolveVirtualImagesForObject(unrelated));
    EXPECT_EQ(counter.count.load(), 0) << "nothing waited: no event";

    const auto placeholder = AddPlaceholder(series, kRoot + "23.1.1");
    EXPECT_TRUE(m_study->ResolveVirtualImagesForObject(placeholder->GetObject()));
    EXPECT_EQ(counter.count.load(), 1);
    EXPECT_FALSE(placeholder->IsPending());
}

TEST_F(StudyObjects, ReplaceImageLeavesANewImageOfTheSameObjectAndFrame)
{
    Counter counter(m_study->VirtualImageReplaced);
    const SeriesPtr series = SampleStore::MakeSeries(m_study, kRoot + "24.1");
    const ObjectPtr object = Copy(kRoot + "24.1", kRoot + "24.1.1");
    const ImagePtr old = SampleStore::AddImage(series, object, 2);
    const ImagePtr rebuilt = m_study->ReplaceImage(old);
    ASSERT_TRUE(rebuilt);
    EXPECT_NE(rebuilt, old);
    EXPECT_EQ(rebuilt->GetDicomObject(), object);
    EXPECT_EQ(rebuilt->GetInstanceKey(), old->GetInstanceKey());
    EXPECT_EQ(rebuilt->GetFrameIndex(), old->GetFrameIndex());
    EXPECT_EQ(series->FindImage(kRoot + "24.1.1", 2), rebuilt);
    EXPECT_EQ(series->GetImageCount(), 1);
    EXPECT_EQ(object->GetOnDemandLoadStatus(), LocalStudies::OnDemandLoadStatus::Failed);
    EXPECT_EQ(counter.count.load(), 1);
}

TEST_F(StudyObjects, VirtualSeriesAreMergedDelegatedOrLeftAlone)
{
    Counter counter(m_study->VirtualSeriesUpdated);
    SeriesDict_C& dict = m_study->GetSeriesDict();
    int events = 0;

    {
        SCOPED_TRACE("a placeholder-only series takes a new series' information");
        const SeriesPtr placeholders = SampleStore::MakeSeries(m_study, kRoot + "25.1");
        AddPlaceholder(placeholders, kRoot + "25.1.1");
        const auto listBefore = dict.GetSeriesList(false);
        const SeriesPtr incoming = odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(m_study.get()));
        incoming->SetSeriesUID(kRoot + "25.1");
        incoming->SetSeriesDescription(L"Arrived");
        EXPECT_EQ(m_study->AddVirtualSeries(incoming), placeholders);
        EXPECT_EQ(placeholders->GetSeriesDescription(), L"Arrived");
        EXPECT_NE(&dict.GetSeriesList(false).Get(), &listBefore.Get()) << "the lists are rebuilt";
        EXPECT_EQ(counter.count.load(), ++events);
    }
    {
        SCOPED_TRACE("the dictionary's own series");
        const SeriesPtr own = *dict.GetSeriesList(false).begin();
        EXPECT_EQ(m_study->AddVirtualSeries(own), nullptr);
        EXPECT_EQ(counter.count.load(), events);
    }
    {
        SCOPED_TRACE("a new series without placeholders delegates to the one with them");
        const SeriesPtr mixed = SampleStore::MakeSeries(m_study, kRoot + "25.2");
        SampleStore::AddImage(mixed, Copy(kRoot + "25.2", kRoot + "25.2.1"));
        AddPlaceholder(mixed, kRoot + "25.2.2");
        const SeriesPtr incoming = odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(m_study.get()));
        incoming->SetSeriesUID(kRoot + "25.2");
        EXPECT_EQ(m_study->AddVirtualSeries(incoming), nullptr);
        EXPECT_EQ(counter.count.load(), events);
        EXPECT_EQ(incoming->GetDelegate(), mixed);
        EXPECT_EQ(incoming->GetVirtualImagesAddedCount(), 1) << "answered through the delegate";
        incoming->SetDelegate(nullptr);
    }
    {
        SCOPED_TRACE("a new series with placeholders and no equal series");
        const SeriesPtr incoming = odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(m_study.get()));
        incoming->SetSeriesUID(kRoot + "25.3");
        AddPlaceholder(incoming, kRoot + "25.3.1");
        EXPECT_EQ(m_study->AddVirtualSeries(incoming), nullptr);
        EXPECT_EQ(incoming->GetDelegate(), nullptr);
        EXPECT_EQ(counter.count.load(), events);
        incoming->Clear();
    }
}
