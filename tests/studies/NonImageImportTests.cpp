// Objects that are not images, through the import: reports, waveforms, presentation states and
// key object selections reach recording containers of their study; other objects are only
// recorded; signed manifests are never taken. Real objects: pydicom's SR, waveform and RT
// samples, a presentation state made with dcmpsmk and key object selections written with the
// DCMTK structured-report API.
#include "objectmodel/OnDemandLoader.h"
#include "studies/NonImageImport.h"
#include "studies/NonImageSopClasses.h"
#include "studies/SignedManifest.h"
#include "studies/StudyContainerFactory.h"
#include "studies/StudyImportContext.h"
#include "tests/CommandOutput.h"
#include "tests/studies/ImportFixture.h"
#include "tests/studies/ImportTestSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <dcmtk/dcmsr/dsrdoc.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <unistd.h>

namespace {

using importtest::InsertedStudies;
using importtest::ObjectPtr;
using importtest::StudyPtr;
using LocalStudies::OnDemandLoadStatus;

// What the recording containers saw, across the studies of one test.
struct Seen {
    // Guards the three collections below. It is not recursive, so a caller must let go of it
    // before calling Add or Calls.
    std::mutex lock;
    std::vector<std::string> calls;
    std::set<std::string> reports;
    std::map<std::string, utility::intrusive_ptr<IWaveform>> waveforms;

    void Add(std::string call)
    {
        std::lock_guard guard(lock);
        calls.push_back(std::move(call));
    }
    // Returns a copy, so a test can compare the calls without holding the lock.
    std::vector<std::string> Calls()
    {
        std::lock_guard guard(lock);
        return calls;
    }
};

// A report that does no more than keep its object, which AddReport needs afterwards to find the
// instance UID.
class RecordingReport final : public IReport {
public:
    explicit RecordingReport(Seen& seen) : m_seen(seen) {}
    utility::intrusive_ptr<LocalStudies::IDicomObject> GetDicomObject() override { return m_object; }
    utility::intrusive_ptr<Study_C> GetStudy() override { return nullptr; }
    bool Load(const ObjectPtr& object) override
    {
        // The object is kept even when the load then answers false, which it does for a null
        // object or one whose data set cannot be had.
        m_object = object;
        return object && object->GetDataset(true);
    }

private:
    Seen& m_seen;
    ObjectPtr m_object;
};

// Stands in for the reports of a study. What it is given goes into Seen and not into itself, so
// the test still has the record when the study and its containers are gone.
class RecordingReports final : public IReportsContainer {
public:
    explicit RecordingReports(Seen& seen) : m_seen(seen) {}
    void Clear() override {}
    bool IsChanged() override { return false; }
    ReportList GetReportList() override { return ReportList(std::vector<utility::intrusive_ptr<IReport>>()); }
    utility::intrusive_ptr<IReport> FindReport(const std::string&) override { return nullptr; }
    void AddMammoCADReport(const utility::intrusive_ptr<IReport>&) override {}
    void AttachSeriesToMammoCADReports(Study_C&) override {}
    void AttachImageToMammoCADReports(const utility::intrusive_ptr<odm::Image>&) override {}
    bool ContainsReport(const std::string& uid) override
    {
        // Answers from the UIDs that AddReport noted, which is how a second arrival of the same
        // report can be recognised.
        std::lock_guard guard(m_seen.lock);
        return m_seen.reports.contains(uid);
    }
    utility::intrusive_ptr<IReport> MakeReport(ReportKind kind) override
    {
        // The kind is logged as its number, so the first kind appears as "make report 0".
        m_seen.Add("make report " + std::to_string(static_cast<int>(kind)));
        return utility::intrusive_ptr<IReport>(new RecordingReport(m_seen));
    }
    void AddReport(const utility::intrusive_ptr<IReport>& report, bool known) override
    {
        // Needs a report whose Load has been given an object; the UID is read from there.
        const std::string uid = report->GetDicomObject()->GetSOPInstanceUID();
        {
            // The inner block ends the lock before Add takes the same mutex; holding it across
            // that call would lock it twice on one thread.
            std::lock_guard guard(m_seen.lock);
            m_seen.reports.insert(uid);
        }
        m_seen.Add("report " + uid + (known ? " known" : ""));
    }

private:
    Seen& m_seen;
};

class RecordingWaveform final : public IWaveform {
public:
    explicit RecordingWaveform(ObjectPtr object) : m_object(std::move(object)) {}
    utility::intrusive_ptr<LocalStudies::IDicomObject> GetDicomObject() override { return m_object; }
    bool Load() override { return m_object && m_object->GetDataset(true); }

private:
    ObjectPtr m_object;
};

// Keeps the waveforms in Seen by instance UID, so a test can put an entry there by hand and the
// import finds it through FindWaveForm as if it had arrived earlier.
class RecordingWaveforms final : public IWaveformContainer {
public:
    explicit RecordingWaveforms(Seen& seen) : m_seen(seen) {}
    void Clear() override {}
    WaveformList GetWaveFormList(bool) override { return WaveformList(std::vector<utility::intrusive_ptr<IWaveform>>()); }
    utility::intrusive_ptr<IWaveform> FindWaveForm(const std::string& uid) override
    {
        std::lock_guard guard(m_seen.lock);
        const auto found = m_seen.waveforms.find(uid);
        return found != m_seen.waveforms.end() ? found->second : nullptr;
    }
    utility::intrusive_ptr<IWaveform> MakeWaveForm(const ObjectPtr& object) override
    {
        // Making a waveform leaves no trace in the calls; a call is logged when it is added. One
        // that was made and then turned down therefore does not show.
        return utility::intrusive_ptr<IWaveform>(new RecordingWaveform(object));
    }
    bool AddWaveForm(const utility::intrusive_ptr<IWaveform>& waveform) override
    {
        const std::string uid = waveform->GetDicomObject()->GetSOPInstanceUID();
        {
            std::lock_guard guard(m_seen.lock);
            // Assigning replaces a waveform already held under the same UID, as the replacement
            // cases of the waveform test need.
            m_seen.waveforms[uid] = waveform;
        }
        m_seen.Add("waveform " + uid);
        return true;
    }

private:
    Seen& m_seen;
};

class RecordingPresentationStates final : public IPresentationStatesContainer {
public:
    explicit RecordingPresentationStates(Seen& seen) : m_seen(seen) {}
    void Clear() override {}
    void ApplyToImage(const utility::intrusive_ptr<odm::Image>&) override {}
    void ApplyToAllSeries(Study_C&) override {}
    bool AddPresentationState(const ObjectPtr& object) override
    {
        // Logs the UID and accepts the object without looking at its content.
        m_seen.Add("presentation state " + object->GetSOPInstanceUID());
        return true;
    }

private:
    Seen& m_seen;
};

// Records whole-object loads instead of running them.
class RecordingLoader final : public OnDemandLoad::Loader {
public:
    struct Request {
        ObjectPtr object;
        OnDemandLoad::CompletionCallback callback;
        // Starts at -1 so that a request whose priority was never filled in differs from priority
        // 0.
        std::int32_t priority = -1;
    };
    OnDemandLoad::RequestHandle LoadObject(const ObjectPtr& object, OnDemandLoad::CompletionCallback callback,
                                           std::int32_t priority) override
    {
        std::lock_guard guard(lock);
        // The callback is kept and not run. The test plays the end of the load by setting the
        // object's status and calling it.
        requests.push_back({object, std::move(callback), priority});
        // The token points to a real integer, so the handle is not empty and the request counts as
        // accepted.
        return {std::make_shared<int>(0), object};
    }
    ObjectPtr MakeObjectAvailable(const ObjectPtr&, std::int32_t) override { return nullptr; }
    void CancelObjectRequest(OnDemandLoad::RequestHandle) override {}

    std::mutex lock;
    std::vector<Request> requests;
};

// Prefix for the UIDs of the selections written here: name "1" gives an instance ending in
// ".137.1" and a series ending in ".137.1.1", so differently named selections do not collide.
const std::string kRoot = "1.2.826.0.1.3680043.10.543.137.";

class NonImageObjects : public importtest::ImportFixture {
protected:
    NonImageObjects()
    {
        // The factories hand out containers that log into this fixture's Seen. They are registered
        // before the test body runs, so studies opened by an import get them.
        StudyContainerFactory factory;
        factory.reports = [this](Study_C&) { return std::make_unique<RecordingReports>(seen); };
        factory.waveforms = [this](Study_C&) { return std::make_unique<RecordingWaveforms>(seen); };
        factory.presentationStates = [this](Study_C&) { return std::make_unique<RecordingPresentationStates>(seen); };
        StudyContainerFactory::Register(std::move(factory));
        OnDemandLoad::RegisterLoader(loader);
    }
    ~NonImageObjects() override
    {
        // The open studies go first, while the containers they own can still refer to Seen. The
        // loader and the factories are process-wide and capture or share fixture state, so they
        // are taken back before the members are destroyed.
        OpenStudies().RemoveAllStudies();
        OnDemandLoad::RegisterLoader(nullptr);
        StudyContainerFactory::Register({});
        for (const auto& path : m_files)
            std::filesystem::remove(path);
    }

    // Stores the file and imports it as a requested object of its study.
    bool Import(const ObjectPtr& object)
    {
        // Registers the study as requested for the length of this one import, with the same
        // arguments in the matching call below, so that the request does not carry over into the
        // next import.
        RequestedSeries::Instance().Register(object->GetStudyInstanceUID(), nullptr);
        CDICOMServices services(nullptr, nullptr);
        const bool answer = services.ImportObject(object, false, false);
        RequestedSeries::Instance().Unregister(object->GetStudyInstanceUID(), nullptr);
        return answer;
    }

    std::string TemporaryPath(const std::string& name)
    {
        // The process id keeps test programs running side by side from writing to the same file.
        // Within one test the name has to differ from call to call.
        const auto path = std::filesystem::temp_directory_path() /
                          ("nonimage-" + std::to_string(::getpid()) + "-" + name + ".dcm");
        m_files.push_back(path);
        return path.string();
    }

    // A key object selection of CT_small's study with the given document title (a DCM code).
    ObjectPtr KeyObjectSelection(const std::string& name, const char* title, const char* meaning)
    {
        // The study and image UIDs come from the real sample, so the selection belongs to the same
        // study as CT_small and refers to an image that exists.
        DcmFileFormat image = importtest::LoadFile(studytest::kPydicom + "CT_small.dcm");
        DcmDataset& imageData = *image.getDataset();
        OFString studyUid;
        OFString imageUid;
        imageData.findAndGetOFString(DCM_StudyInstanceUID, studyUid);
        imageData.findAndGetOFString(DCM_SOPInstanceUID, imageUid);
        DSRDocument document(DSRTypes::DT_KeyObjectSelectionDocument);
        document.setPatientName("CompressedSamples^CT1");
        document.setPatientID("1CT1");
        // Puts the document into the sample's study; without this the selection would belong to a
        // study of its own.
        EXPECT_TRUE(document.createNewSeriesInStudy(studyUid).good());
        DSRDocumentTree& tree = document.getTree();
        // The root container has to exist before it can be given a title, and the image reference
        // is then added below it. addContentItem answers 0 when the item is not allowed at that
        // place.
        EXPECT_GT(tree.addContentItem(DSRTypes::RT_isRoot, DSRTypes::VT_Container), 0u);
        // The title code decides how the import treats the document: the tests use 113000 for a
        // selection that gets registered and 113031 for a signed manifest.
        EXPECT_TRUE(tree.getCurrentContentItem().setConceptName(DSRCodedEntryValue(title, "DCM", meaning)).good());
        EXPECT_GT(tree.addContentItem(DSRTypes::RT_contains, DSRTypes::VT_Image, DSRTypes::AM_belowCurrent), 0u);
        EXPECT_TRUE(tree.getCurrentContentItem()
                        .setImageReference(DSRImageReferenceValue(UID_CTImageStorage, imageUid.c_str()))
                        .good());
        DcmFileFormat file;
        EXPECT_TRUE(document.write(*file.getDataset()).good());
        // Set after the write because writing fills in the document's own UIDs, which would
        // replace these.
        file.getDataset()->putAndInsertString(DCM_SOPInstanceUID, (kRoot + name).c_str());
        file.getDataset()->putAndInsertString(DCM_SeriesInstanceUID, (kRoot + name + ".1").c_str());
        const std::string path = TemporaryPath(name);
        EXPECT_TRUE(file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good());
        return Store(path);
    }

    Seen seen;
    // Shared with the global registration, so the tests can read the requests it gathered while
    // the import code uses it.
    std::shared_ptr<RecordingLoader> loader = std::make_shared<RecordingLoader>();

private:
    std::vector<std::filesystem::path> m_files;
};

// Two imports of the same object must leave one "make report" and one "report" call, which shows
// that the second arrival is answered from what is already held. The study is opened by the report
// itself, as none is open beforehand.
TEST_F(NonImageObjects, ReportsGoToTheStudysReportsOnceAndOpenTheirStudy)
{
    struct Case {
        const char* file;
        int kind;
    };
    // Both samples are of kind 0, so each is expected to log "make report 0".
    for (const Case& sample : {Case{"test-SR.dcm", 0}, Case{"reportsi.dcm", 0}}) {
        SCOPED_TRACE(sample.file);
        {
            // Clears the calls of the sample before, which would otherwise spoil the counts. The
            // UIDs in reports may stay, since they are looked up one by one.
            std::lock_guard lock(seen.lock);
            seen.calls.clear();
        }
        const ObjectPtr object = Store(studytest::kPydicom + sample.file);
        ASSERT_TRUE(object);
        ASSERT_NE(object->GetStoreStudyState(), 2);
        const std::string uid = object->GetSOPInstanceUID();
        // Has to exist before the import so that it sees the study being inserted.
        InsertedStudies inserted;
        EXPECT_TRUE(Import(object));
        const StudyPtr study = OpenStudies().FindStudy(object->GetStudyInstanceUID());
        ASSERT_TRUE(study) << "a taken report opens its study";
        EXPECT_EQ(inserted.Studies().size(), 1u);
        EXPECT_EQ(study->FindObject(uid), object);
        // A second arrival: answered, no second report.
        EXPECT_TRUE(Import(object));
        const auto calls = seen.Calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "report " + uid + " known"), 1);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "make report " + std::to_string(sample.kind)), 1);
    }
}

// First the plain path through the import, then the choice between a held and an arriving waveform
// with the same UID, driven directly through HandleWaveform.
TEST_F(NonImageObjects, AWaveformGoesToTheStudysWaveforms)
{
    const ObjectPtr object = Store(studytest::kPydicom + "waveform_ecg.dcm");
    ASSERT_TRUE(object);
    EXPECT_TRUE(Import(object));
    const StudyPtr study = OpenStudies().FindStudy(object->GetStudyInstanceUID());
    ASSERT_TRUE(study);
    EXPECT_EQ(study->FindObject(object->GetSOPInstanceUID()), object);
    EXPECT_EQ(seen.Calls(), std::vector<std::string>{"waveform " + object->GetSOPInstanceUID()});


    // A held waveform whose object has its data stays unless the new object has all of its own.
    const ObjectPtr other = Store(studytest::kPydicom + "CT_small.dcm");
    ASSERT_TRUE(other);
    struct Case {
        OnDemandLoadStatus held;
        OnDemandLoadStatus arriving;
        bool taken;
    };
    // A loaded waveform gives way to a loaded arrival but not to a waiting one. One still waiting
    // is replaced by another that waits, and a failed one is not replaced by a failed arrival.
    const Case cases[] = {
        {OnDemandLoadStatus::Loaded, OnDemandLoadStatus::Waiting, false},
        {OnDemandLoadStatus::Loaded, OnDemandLoadStatus::Loaded, true},
        {OnDemandLoadStatus::Waiting, OnDemandLoadStatus::Waiting, true},
        {OnDemandLoadStatus::Failed, OnDemandLoadStatus::Failed, false},
    };
    const NonImageImport::ObjectFacts facts{object->GetSOPClassUID(), object->GetSOPInstanceUID(), 1};
    for (const Case& c : cases) {
        // The trace shows the held status as tens and the arriving one as units, so a failing pair
        // can be read from one number.
        SCOPED_TRACE(static_cast<int>(c.held) * 10 + static_cast<int>(c.arriving));
        {
            std::lock_guard lock(seen.lock);
            // Planted under the waveform's UID but holding the CT object, so that the object found
            // afterwards tells whether the entry was replaced. Writing to the map directly also
            // leaves the calls untouched.
            seen.waveforms[facts.sopInstanceUid] = new RecordingWaveform(other);
        }
        other->SetOnDemandLoadStatus(c.held);
        object->SetOnDemandLoadStatus(c.arriving);
        EXPECT_EQ(NonImageImport::HandleWaveform(*study, object, facts), c.taken);
        // Taken only now because HandleWaveform goes through the container, which locks the same
        // mutex; the block above ends its lock early for the same reason.
        std::lock_guard lock(seen.lock);
        EXPECT_EQ(seen.waveforms[facts.sopInstanceUid]->GetDicomObject(), c.taken ? object : other);
    }
}

// The import answers true for such an object even though it opens no study. Given a study, Route
// records the object there and reports it as not taken, and no container hears of it.
TEST_F(NonImageObjects, RtObjectsAreRecordedOnlyAndOpenNoStudy)
{
    for (const char* file : {"rtplan.dcm", "rtstruct.dcm"}) {
        SCOPED_TRACE(file);
        const ObjectPtr object = Store(studytest::kPydicom + file);
        ASSERT_TRUE(object);
        InsertedStudies inserted;
        EXPECT_TRUE(Import(object)) << "passed over, still processed";
        EXPECT_EQ(inserted.Studies().size(), 0u);
        EXPECT_FALSE(OpenStudies().FindStudy(object->GetStudyInstanceUID()));

        // In an open study it lands in the object registry and nowhere else.
        const StudyPtr study = Study_C::Create(studytest::MakeRecord(object->GetStudyInstanceUID()), false);
        DcmItem& data = *object->GetDataset(true)->GetDcmDataset();
        // Route gets the study as an argument, so this part works although the check above found
        // none among the open studies.
        const auto outcome = NonImageImport::Route(study, object, {object->GetSOPClassUID(), object->GetSOPInstanceUID(), 1}, data);
        EXPECT_TRUE(outcome.answer);
        EXPECT_FALSE(outcome.taken);
        EXPECT_EQ(study->FindObject(object->GetSOPInstanceUID()), object);
        study->Clear();
    }
    // Covers both files, as the calls are not cleared between them.
    EXPECT_TRUE(seen.Calls().empty());
}

TEST_F(NonImageObjects, APresentationStateMadeByDcmpsmkGoesToTheStudysStates)
{
    const std::string path = TemporaryPath("gsps");
    // The single quotes keep paths with spaces whole. The tool's output is not examined; whether
    // it worked is judged by the file it should have written.
    qvtest::CommandOutput("dcmpsmk -q '" + studytest::kPydicom + "CT_small.dcm' '" + path + "' 2>&1");
    ASSERT_TRUE(std::filesystem::exists(path)) << "dcmpsmk made no presentation state";
    const ObjectPtr object = Store(path);
    ASSERT_TRUE(object);
    // Checks the class of the generated file first, so that a wrong sample is not mistaken for a
    // routing error.
    ASSERT_TRUE(CDICOMServices::IsPresentationStateSOPClass(object->GetSOPClassUID()));
    InsertedStudies inserted;
    EXPECT_TRUE(Import(object));
    EXPECT_EQ(inserted.Studies().size(), 1u);
    EXPECT_EQ(seen.Calls(), std::vector<std::string>{"presentation state " + object->GetSOPInstanceUID()});
}

// Follows two selections of one study. The first has its data and is registered during the import;
// the second is marked waiting, so its load is queued and the registration comes from the load's
// callback.
TEST_F(NonImageObjects, AKeyObjectSelectionIsRegisteredOrWhenItsDataWaitsLoadedFirst)
{
    const ObjectPtr loaded = KeyObjectSelection("1", "113000", "Of Interest");
    ASSERT_TRUE(loaded);
    // A signed manifest takes another path through the import, so the sample must not count as
    // one.
    ASSERT_FALSE(sig::IsSignedManifest(loaded->GetSOPClassUID(), *loaded->GetDataset(true)->GetDcmDataset()));
    EXPECT_TRUE(Import(loaded));
    const std::string studyUid = loaded->GetStudyInstanceUID();
    ASSERT_TRUE(OpenStudies().FindStudy(studyUid)) << "a registered selection opens its study";
    using Call = studytest::RecordingGlobalState::Call;
    EXPECT_EQ(guard.state->Calls("register"), (std::vector<Call>{{"register", studyUid, loaded->GetSOPInstanceUID()}}));

    // One whose data still waits queues its load at the top priority and is not taken now.
    const ObjectPtr waiting = KeyObjectSelection("2", "113000", "Of Interest");
    ASSERT_TRUE(waiting);
    const StudyPtr study = OpenStudies().FindStudy(studyUid);
    // The data set can still be read; the status alone makes the import put the registration off.
    waiting->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
    DcmItem& data = *waiting->GetDataset(true)->GetDcmDataset();
    const NonImageImport::ObjectFacts facts{waiting->GetSOPClassUID(), waiting->GetSOPInstanceUID(), 1};
    // The first arrival answers true without being taken: the object is recorded in the study and
    // its load queued. The same call repeated below answers false, because the study's record is
    // now waiting and the handler does not take the object.
    auto outcome = NonImageImport::Route(study, waiting, facts, data);
    EXPECT_TRUE(outcome.answer);
    EXPECT_FALSE(outcome.taken);
    EXPECT_EQ(study->FindObject(waiting->GetSOPInstanceUID()), waiting) << "recorded all the same";
    // The record now waits: a second arrival is handled, and its load is not queued twice.
    outcome = NonImageImport::Route(study, waiting, facts, data);
    EXPECT_FALSE(outcome.answer) << "the handler did not take it";
    RecordingLoader::Request request;
    {
        // The request is copied out under the lock and its callback run later without it, so the
        // callback is free to use the loader again.
        std::lock_guard lock(loader->lock);
        ASSERT_EQ(loader->requests.size(), 1u);
        request = loader->requests.front();
    }
    EXPECT_EQ(request.object, waiting);
    EXPECT_EQ(request.priority, 0);
    // Still one after two arrivals, in line with the single request above.
    EXPECT_EQ(NonImageImport::PendingSelectionLoads(), 1u);
    // This one call belongs to the first selection; the waiting one must not be registered yet.
    EXPECT_EQ(guard.state->Calls("register").size(), 1u);

    // The load ends: the selection is registered then.
    waiting->SetOnDemandLoadStatus(OnDemandLoadStatus::Loaded);
    request.callback();
    // The pending count is not tied to the fixture, so finishing the load here also leaves it at
    // zero for later tests.
    EXPECT_EQ(NonImageImport::PendingSelectionLoads(), 0u);
    EXPECT_EQ(guard.state->Calls("register").back(), (Call{"register", studyUid, waiting->GetSOPInstanceUID()}));
}

// The import answers true but opens no study and registers nothing. With a study at hand the
// manifest is recorded and still not taken, and once its status is Waiting the same call answers
// false.
TEST_F(NonImageObjects, ASignedManifestIsRecordedButNeverTaken)
{
    const ObjectPtr manifest = KeyObjectSelection("3", "113031", "Signed Manifest");
    ASSERT_TRUE(manifest);
    DcmItem& data = *manifest->GetDataset(true)->GetDcmDataset();
    ASSERT_TRUE(sig::IsSignedManifest(manifest->GetSOPClassUID(), data));
    // The same data under another SOP class is no manifest, so the title alone does not decide.
    EXPECT_FALSE(sig::IsSignedManifest(UID_ComprehensiveSRStorage, data)) << "only key object selections";

    InsertedStudies inserted;
    EXPECT_TRUE(Import(manifest));
    EXPECT_EQ(inserted.Studies().size(), 0u) << "a new study is not opened for it";
    EXPECT_FALSE(OpenStudies().FindStudy(manifest->GetStudyInstanceUID()));

    // In an open study it is recorded; a record that waits for it makes the import answer false.
    const StudyPtr study = Study_C::Create(studytest::MakeRecord(manifest->GetStudyInstanceUID()), false);
    const NonImageImport::ObjectFacts facts{manifest->GetSOPClassUID(), manifest->GetSOPInstanceUID(), 1};
    auto outcome = NonImageImport::Route(study, manifest, facts, data);
    EXPECT_TRUE(outcome.answer);
    EXPECT_FALSE(outcome.taken);
    EXPECT_EQ(study->FindObject(manifest->GetSOPInstanceUID()), manifest);
    // The manifest is already in the study's registry, so changing its status changes the record
    // that the next arrival meets.
    manifest->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
    outcome = NonImageImport::Route(study, manifest, facts, data);
    EXPECT_FALSE(outcome.answer);
    EXPECT_TRUE(guard.state->Calls("register").empty());
    study->Clear();
}

// No class here belongs to more than one group. Basic voice audio counts as a report although it
// is a waveform by name, an RT plan belongs to no group, and a UID with a trailing space matches
// nothing because the comparison is exact.
TEST(NonImageSopClasses, RouteByTheirClass)
{
    struct Case {
        std::string uid;
        bool report;
        bool selection;
        bool waveform;
        bool state;
    };
    const Case cases[] = {
        {UID_ComprehensiveSRStorage, true, false, false, false},
        {UID_EncapsulatedPDFStorage, true, false, false, false},
        {UID_BasicVoiceAudioWaveformStorage, true, false, false, false},
        {UID_KeyObjectSelectionDocumentStorage, false, true, false, false},
        {UID_TwelveLeadECGWaveformStorage, false, false, true, false},
        {UID_RespiratoryWaveformStorage, false, false, true, false},
        {UID_GrayscaleSoftcopyPresentationStateStorage, false, false, false, true},
        {UID_RTPlanStorage, false, false, false, false},
        {std::string(UID_ComprehensiveSRStorage) + " ", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid);
        EXPECT_EQ(IsReportSOPClass(c.uid), c.report);
        EXPECT_EQ(IsKeyObjectSelectionSOPClass(c.uid), c.selection);
        EXPECT_EQ(IsWaveformSOPClass(c.uid), c.waveform);
        EXPECT_EQ(CDICOMServices::IsPresentationStateSOPClass(c.uid), c.state);
    }
    // Within the reports the kind is chosen by class as well: general audio gives Voice,
    // mammography CAD has a structured kind of its own, and a basic text report is plain
    // Structured.
    EXPECT_EQ(ReportKindOf(UID_EncapsulatedPDFStorage), ReportKind::Pdf);
    EXPECT_EQ(ReportKindOf(UID_GeneralAudioWaveformStorage), ReportKind::Voice);
    EXPECT_EQ(ReportKindOf(UID_MammographyCADSRStorage), ReportKind::MammoCadStructured);
    EXPECT_EQ(ReportKindOf(UID_BasicTextSRStorage), ReportKind::Structured);
}

}
