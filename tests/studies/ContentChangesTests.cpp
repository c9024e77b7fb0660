// What the open studies hold now that an earlier snapshot did not: loaded studies, series (and
// mammography series while "MammoAutoStart" is on), waveforms, structures and analyses, told
// apart by identity only.
#include "tests/studies/LoaderTestSupport.h"
#include "tests/studies/StudyTestSupport.h"

#include "objectmodel/VirtualImage_C.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "studies/StudiesContainer_C.h"
#include "studies/StudyContainerFactory.h"
#include "tests/platform/registry/RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Compares what a StudiesContainer_C holds with a snapshot taken earlier, and checks which kinds
// of content are reported as new. The fixture registers container makers whose containers all read
// one StudyContent, so a test adds or removes waveforms, structures and analyses by changing that
// object between TakeContentSnapshot and CompareContent. Series are added to the study itself. The
// registry environment is prepared while static objects are made, ahead of the tests that write
// settings to it, and the suite's set-up asserts that this worked.
const bool kContentEnvironment = qvtest::PrepareRegistryEnvironment(nullptr);

using LocalStudies::OnDemandLoadStatus;
using studytest::ObjectPtr;
using studytest::SeriesPtr;
using studytest::StudyPtr;

// Each test appends its own number, which keeps the UIDs of its studies, series and objects apart
// from those of the other tests.
const std::string kContent = studytest::kRoot + "373.";

// An object of a study of the local store.
class StoredObject final : public loadertest::StatusObject {
public:
    explicit StoredObject(std::string uid) : StatusObject(std::move(uid), OnDemandLoadStatus::Loaded) {}
    // Answering true is what gives a study its stored study. A study without such an object
    // contributes nothing, even when its loading has finished.
    bool GetStoredStudy(STUDY& study) override
    {
        study.studyInstanceUID = "stored";
        return true;
    }
};

// A job that leaves the study's objects alone when it finishes loading.
class QuietJob final : public IStudyJob {};

// Instances carry no data that differs, so only their identity can tell a new waveform from a
// known one.
struct Waveform final : IWaveform {
    utility::intrusive_ptr<LocalStudies::IDicomObject> GetDicomObject() override { return nullptr; }
};
// Every instance has the same name, so a comparison by name would miss an added structure.
struct Structure final : IStructure {
    std::wstring GetName() override { return L"structure"; }
};
// Made from blocks that are handed out again last-freed-first, as a heap may: a freed analysis's
// address is the next one's.
struct Analysis final : odm::QuantitativeAnalysis {
    std::int32_t CountEntriesUsing(const odm::Series*) override { return 0; }
    std::int32_t Commit() override { return 0; }
    // The same empty key for each analysis, so the key cannot tell two of them apart either.
    std::vector<std::int32_t> GetKey() const override { return {}; }

    // Takes the block freed last, so freeing an analysis and making another yields the same
    // address. Only a block of exactly this size may be reused; otherwise, or when none is free,
    // the global heap serves.
    static void* operator new(std::size_t size)
    {
        std::vector<void*>& free = FreeBlocks();
        if (size != sizeof(Analysis) || free.empty())
            return ::operator new(size);
        void* block = free.back();
        free.pop_back();
        return block;
    }
    // The block is kept for the next analysis instead of going back to the heap, which makes the
    // reuse of the address certain and not a matter of luck.
    static void operator delete(void* block) { FreeBlocks().push_back(block); }

private:
    static std::vector<void*>& FreeBlocks()
    {
        // Never destroyed, so that the blocks stay reachable: none is given back to the heap.
        static std::vector<void*>& blocks = *new std::vector<void*>;
        return blocks;
    }
};

// What the test puts into a study's containers.
struct StudyContent {
    std::vector<utility::intrusive_ptr<IWaveform>> waveforms;
    std::vector<utility::intrusive_ptr<IStructure>> structures;
    std::vector<utility::intrusive_ptr<Analysis>> analyses;
};

// Holds a reference and not a copy, so a change to the content shows in studies that are already
// open. The same holds for the other two containers.
class ContentWaveforms final : public IWaveformContainer {
public:
    explicit ContentWaveforms(StudyContent& content) : m_content(content) {}
    void Clear() override {}
    WaveformList GetWaveFormList(bool) override { return WaveformList(m_content.waveforms); }

private:
    StudyContent& m_content;
};

class ContentStructures final : public IStructuresContainer {
public:
    explicit ContentStructures(StudyContent& content) : m_content(content) {}
    void Clear() override {}
    bool IsChanged() override { return false; }
    // Built from the current content at each call, so a structure added after the study was opened
    // is in the next list.
    StructureList GetAll() override { return StructureList(m_content.structures); }
    std::uint64_t GetCount() override { return m_content.structures.size(); }
    bool HasStructureWithName(const std::wstring&) override { return false; }
    void SetModified(bool) override {}
    bool IsModified() override { return false; }

private:
    StudyContent& m_content;
};

class ContentAnalyses final : public IQuantitativeAnalyses {
public:
    explicit ContentAnalyses(StudyContent& content) : m_content(content) {}
    void Clear() override {}
    bool HasUnsavedChanges() override { return false; }
    std::uint64_t GetCount() override { return m_content.analyses.size(); }
    bool HasAnalyses() override { return !m_content.analyses.empty(); }
    // Stops at the first analysis for which the visitor returns false; the rest are not visited.
    void VisitWhile(const std::function<bool(odm::QuantitativeAnalysis&)>& visitor) override
    {
        for (const auto& analysis : m_content.analyses)
            if (!visitor(*analysis))
                return;
    }
    bool RemoveROI(std::int32_t) override { return false; }

private:
    StudyContent& m_content;
};

class ContentChanges : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(kContentEnvironment); }

    // The makers must be registered before a study is opened, because a study gets its containers
    // when it is made. They capture this fixture, so they may not stay registered after it ends.
    ContentChanges()
    {
        StudyContainerFactory factory;
        factory.waveforms = [this](Study_C&) { return std::make_unique<ContentWaveforms>(content); };
        factory.structures = [this](Study_C&) { return std::make_unique<ContentStructures>(content); };
        factory.analyses = [this](Study_C&) { return std::make_unique<ContentAnalyses>(content); };
        StudyContainerFactory::Register(factory);
    }
    // The order matters: the studies go first, while the content their containers refer to still
    // exists. Registering an empty factory then drops the makers that capture the fixture, and the
    // setting is put back to on for later tests.
    ~ContentChanges() override
    {
        container.RemoveAllStudies();
        StudyContainerFactory::Register({});
        SetMammographyAutoStart(true);
    }

    static void SetMammographyAutoStart(bool on)
    {
        // The cache is reset after the write, so that the next reader of the setting sees the new
        // value and not one cached before.
        EXPECT_TRUE(Profile::WriteRegistryInt(L"Settings", L"MammoAutoStart", on ? 1 : 0));
        Settings::ResetCache();
    }

    // An open study with a stored object; loaded unless `loading`.
    StudyPtr OpenStudy(const std::string& suffix, bool loading = false)
    {
        const StudyPtr study = container.OpenStudy(studytest::MakeRecord(kContent + suffix), false);
        // The object is added before loading begins; through it the study can answer for its
        // stored study.
        EXPECT_TRUE(study->AddObject(ObjectPtr(new StoredObject(kContent + suffix + ".3.1")), false));
        study->BeginLoading({}, true);
        // Without FinishLoading the study stays in the loading state that BeginLoading put it in.
        if (!loading)
            study->FinishLoading(utility::intrusive_ptr<IStudyJob>(new QuietJob()));
        return study;
    }
    static SeriesPtr AddSeries(const StudyPtr& study, const std::string& uid, const std::string& modality)
    {
        return studytest::SampleStore::MakeSeries(study, uid, -1, modality);
    }
    // Adds a virtual image and no real one, so the series has a placeholder while its list of
    // images stays as it was.
    static void AddPlaceholder(const SeriesPtr& series, const std::string& uid)
    {
        series->AddVirtualImage(utility::intrusive_ptr<odm::VirtualImage_C>(new odm::VirtualImage_C(
            "1.2.840.10008.5.1.4.1.1.1.2", uid, 1, series, nullptr, ObjectPtr(new StoredObject(uid)))));
    }

    studytest::GlobalStateGuard state;
    // Declared before `container` and so destroyed after it, since the studies' containers refer
    // to this object.
    StudyContent content;
    StudiesContainer_C container;
};

// Fixes the order in which the expected lists are read: first load, series, mammography series,
// waveform, structure, analysis. {0, 1, 1, 0, 0, 0} is a new series that also counts as a new
// mammography series.
std::vector<int> Bytes(const StudiesContentChanges& changes)
{
    return {changes.firstLoaded,  changes.newSeries,    changes.newMammographySeries,
            changes.newWaveform, changes.newStructure, changes.newAnalysis};
}

TEST_F(ContentChanges, AFreshRecordAgainstOneLoadedStudyWithASeriesSeesTheFirstLoadAndANewSeries)
{
    const StudyPtr study = OpenStudy("1");
    AddSeries(study, kContent + "1.2.1", "CT");
    // An empty snapshot has seen no loaded study and no series, so both the first load and the CT
    // series are new against it.
    const StudiesContentSnapshot fresh;
    EXPECT_EQ(Bytes(container.CompareContent(fresh)), (std::vector<int>{1, 1, 0, 0, 0, 0}));
    const StudiesContentSnapshot taken = container.TakeContentSnapshot();
    EXPECT_TRUE(taken.anyLoaded);
    EXPECT_EQ(taken.series.size(), 1u);
    EXPECT_EQ(Bytes(container.CompareContent(taken)), (std::vector<int>{0, 0, 0, 0, 0, 0})) << "nothing changed";
}

TEST_F(ContentChanges, AStudyStillLoadingOrWithoutAStoredStudyContributesNothing)
{
    const StudyPtr loading = OpenStudy("2", true);
    AddSeries(loading, kContent + "2.2.1", "CT");
    // The opposite case to the one above: loading finishes, but no object was added that could
    // name a stored study.
    const StudyPtr notStored = container.OpenStudy(studytest::MakeRecord(kContent + "3"), false);
    notStored->FinishLoading(utility::intrusive_ptr<IStudyJob>(new QuietJob()));
    AddSeries(notStored, kContent + "3.2.1", "CT");
    const StudiesContentSnapshot taken = container.TakeContentSnapshot();
    EXPECT_FALSE(taken.anyLoaded);
    EXPECT_TRUE(taken.series.empty());
    // Against an empty snapshot anything that counted would be new, so all zeros show that both
    // studies are left out.
    EXPECT_EQ(Bytes(container.CompareContent(StudiesContentSnapshot{})), (std::vector<int>{0, 0, 0, 0, 0, 0}));
}

TEST_F(ContentChanges, ANewMammographySeriesCountsWithImagesOrPlaceholdersWhileAutoStartIsOn)
{
    struct Case {
        const char* name;
        bool autoStart;
        std::string modality;
        bool placeholder;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"auto start off", false, "MG", true, {0, 1, 0, 0, 0, 0}},
        {"an empty MG series", true, "MG", false, {0, 1, 0, 0, 0, 0}},
        {"an MG series with a placeholder", true, "MG", true, {0, 1, 1, 0, 0, 0}},
        {"another modality", true, "CR", true, {0, 1, 0, 0, 0, 0}},
        {"MG with more text", true, "MG\\CR", true, {0, 1, 0, 0, 0, 0}},
    };
    // One loaded study serves all cases. Its CT series and the series of earlier cases are in each
    // new snapshot, so only the case's own series can be new.
    const StudyPtr study = OpenStudy("4");
    AddSeries(study, kContent + "4.2.0", "CT");
    int serial = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetMammographyAutoStart(test.autoStart);
        const StudiesContentSnapshot before = container.TakeContentSnapshot();
        // A fresh number per case gives the series a UID that the study does not hold yet.
        const std::string uid = kContent + "4.2." + std::to_string(++serial);
        const SeriesPtr series = AddSeries(study, uid, test.modality);
        if (test.placeholder)
            AddPlaceholder(series, uid + ".1");
        EXPECT_EQ(Bytes(container.CompareContent(before)), test.expected);
    }
}

TEST_F(ContentChanges, AnMGSeriesAmongOtherNewSeriesIsFoundWhereverItSortsAndOneWithAnImageCounts)
{
    const StudyPtr study = OpenStudy("5");
    const StudiesContentSnapshot before = container.TakeContentSnapshot();
    // Four new CT series surround the search for the MG one. A comparison that looked only at the
    // first new series could report {0, 1, 0, 0, 0, 0}.
    for (int i = 0; i < 4; ++i)
        AddSeries(study, kContent + "5.2." + std::to_string(i), "CT");
    const SeriesPtr mammography = AddSeries(study, kContent + "5.2.9", "MG");
    const ObjectPtr object(new StoredObject(kContent + "5.3.9"));
    studytest::SampleStore::AddImage(mammography, object);
    // Makes sure the series counts because of a real image; no placeholder is added here.
    ASSERT_GT(mammography->GetImageCount(), 0);
    EXPECT_EQ(Bytes(container.CompareContent(before)), (std::vector<int>{0, 1, 1, 0, 0, 0}));
}

TEST_F(ContentChanges, NewWaveformsStructuresAndAnalysesCountButRemovedOnesDoNot)
{
    content.waveforms.emplace_back(new Waveform());
    content.structures.emplace_back(new Structure());
    content.structures.emplace_back(new Structure());
    content.analyses.emplace_back(new Analysis());
    OpenStudy("6");
    struct Case {
        const char* name;
        std::function<void(StudyContent&)> change;
        std::vector<int> expected;
    };
    // The cases run in order on the same content, each starting from what the one before left. The
    // structures go from two to three and back to two; the removal reports nothing, because the
    // two that stay were in the snapshot.
    const Case cases[] = {
        {"a waveform added", [](StudyContent& c) { c.waveforms.emplace_back(new Waveform()); }, {0, 0, 0, 1, 0, 0}},
        {"a structure added", [](StudyContent& c) { c.structures.emplace_back(new Structure()); }, {0, 0, 0, 0, 1, 0}},
        {"a structure removed", [](StudyContent& c) { c.structures.pop_back(); }, {0, 0, 0, 0, 0, 0}},
        {"an analysis added", [](StudyContent& c) { c.analyses.emplace_back(new Analysis()); }, {0, 0, 0, 0, 0, 1}},
        {"an analysis freed and another made in its place",
         [](StudyContent& c) {
             // Dropping the last reference frees the block, and the next line gets the same
             // address back. A comparison by bare address would take the new analysis for the old
             // one and report no change.
             c.analyses.pop_back();
             c.analyses.emplace_back(new Analysis());
         },
         {0, 0, 0, 0, 0, 1}},
        {"a waveform replaced", [](StudyContent& c) { c.waveforms.front() = new Waveform(); }, {0, 0, 0, 1, 0, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Taken anew for each case, so that additions of earlier cases are not reported again.
        const StudiesContentSnapshot before = container.TakeContentSnapshot();
        test.change(content);
        EXPECT_EQ(Bytes(container.CompareContent(before)), test.expected);
    }
}

}
