// The dataset adapter of stored objects over a temporary local store, with stand-ins for the
// on-demand loader and the signature container.
#include "objectmodel/DicomObjectDatasetAdapter.h"

#include "localstudies/DicomObject.h"
#include "objectmodel/VerifyError.h"
#include "tests/imagedata/DicomSourceFixture.h"
#include "tests/objectmodel/SigRecordingContainer.h"
#include "tests/objectmodel/SigStandInLoader.h"
#include "tests/objectmodel/SigTemporaryConfig.h"
#include "tests/objectmodel/TestFiles.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {

using LocalStudies::OnDemandLoadStatus;
using qvtest::SigContainerScope;
using qvtest::SigLoaderScope;
using qvtest::SigRecordingContainer;
using qvtest::SigStandInLoader;
using sig::DatasetAdapter;
using sig::DicomObjectDatasetAdapter;

// A null item and a missing element both give an empty string. Two missing elements therefore
// compare equal, so check the data set for null where that matters.
std::string ElementText(DcmItem* item, const DcmTagKey& key)
{
    OFString value;
    if (item == nullptr || item->findAndGetOFString(key, value).bad())
        return {};
    return value.c_str();
}

class DatasetAdapters : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can use the store without
    // asking again.
    void SetUp() override { ASSERT_TRUE(m_store.IsOpen()); }

    utility::intrusive_ptr<LocalStudies::DicomObject> Add(const std::string& name)
    {
        return m_store.Add(objectmodeltest::PydicomFile(name));
    }

    // A 4 x 4 secondary capture whose every value fits in the stored data set.
    utility::intrusive_ptr<LocalStudies::DicomObject> AddSmallObject()
    {
        DcmFileFormat file;
        DcmDataset& d = *file.getDataset();
        char uid[100];
        d.putAndInsertString(DCM_SOPClassUID, UID_SecondaryCaptureImageStorage);
        // One buffer serves all three UIDs, because putAndInsertString copies the text into the
        // element before the next UID overwrites it.
        d.putAndInsertString(DCM_SOPInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT));
        d.putAndInsertString(DCM_StudyInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_STUDY_UID_ROOT));
        d.putAndInsertString(DCM_SeriesInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT));
        d.putAndInsertString(DCM_PatientID, "SIG-SMALL");
        d.putAndInsertString(DCM_Modality, "OT");
        d.putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2");
        d.putAndInsertUint16(DCM_SamplesPerPixel, 1);
        d.putAndInsertUint16(DCM_Rows, 4);
        d.putAndInsertUint16(DCM_Columns, 4);
        d.putAndInsertUint16(DCM_BitsAllocated, 8);
        d.putAndInsertUint16(DCM_BitsStored, 8);
        d.putAndInsertUint16(DCM_HighBit, 7);
        d.putAndInsertUint16(DCM_PixelRepresentation, 0);
        // 4 x 4 pixels of one byte each, all zero.
        const Uint8 pixels[16] = {};
        d.putAndInsertUint8Array(DCM_PixelData, pixels, 16);
        const std::string path = m_store.File("small.dcm");
        // The helper returns a pointer, so it cannot use ASSERT; the caller has to test the result
        // for null.
        if (file.saveFile(path.c_str(), EXS_LittleEndianExplicit).bad())
            return nullptr;
        return m_store.Add(path);
    }

    // Several tests call a method straight on the returned pointer. Their reference to the adapter
    // then ends with that statement, and the owner or token it gave has to work without it.
    static utility::intrusive_ptr<DicomObjectDatasetAdapter> Adapt(utility::intrusive_ptr<LocalStudies::IDicomObject> object)
    {
        return utility::intrusive_ptr<DicomObjectDatasetAdapter>(new DicomObjectDatasetAdapter(std::move(object)));
    }

    // The settings the store may read live in the test process's own folder.
    qvtest::TemporaryConfigFolder m_config;
    // Declared after the configuration folder, so it is constructed later and destroyed earlier:
    // the folder is there for the store's whole life.
    qvtest::TemporaryStore m_store;
};

// Follows the identifiers through three states: unknown until the first question, answered from
// the record once confirmed, and empty when the record can no longer be confirmed because its file
// is gone.
TEST_F(DatasetAdapters, IdentifiersReadTheStoreOnlyWhileTheRecordLacksThem)
{
    const auto object = Add("CT_small.dcm");
    const auto unreadable = Add("MR_small.dcm");
    ASSERT_TRUE(object && unreadable);
    DcmFileFormat original;
    ASSERT_TRUE(original.loadFile(objectmodeltest::PydicomFile("CT_small.dcm").c_str()).good());
    DcmDataset* expected = original.getDataset();
    // The path is fetched first, then the loaded data set is dropped and the file deleted. Without
    // the Reset an answer could still come from memory and the missing file would go unnoticed. A
    // failing ASSERT in here leaves the lambda, not the test.
    const auto removeFile = [](LocalStudies::DicomObject& stored) {
        std::filesystem::path path;
        ASSERT_TRUE(stored.GetFilePath(path));
        stored.Reset();
        std::filesystem::remove(path);
    };

    // The first question reads the data set, which confirms the record's identifiers.
    ASSERT_FALSE(object->IsIdentityKnown());
    const auto adapter = Adapt(object);
    EXPECT_EQ(adapter->GetSOPClassUID(), ElementText(expected, DCM_SOPClassUID));
    EXPECT_TRUE(object->IsIdentityKnown());

    // From then on the record answers: with the data set dropped and the file gone, nothing is
    // read back.
    removeFile(*object);
    EXPECT_EQ(adapter->GetSOPClassUID(), ElementText(expected, DCM_SOPClassUID));
    EXPECT_EQ(adapter->GetSOPInstanceUID(), ElementText(expected, DCM_SOPInstanceUID));
    EXPECT_EQ(adapter->GetStudyInstanceUID(), ElementText(expected, DCM_StudyInstanceUID));
    // Asks for the data set already in memory without loading it. Finding none shows that the
    // three answers above came from the record.
    EXPECT_FALSE(object->GetDataset(false));
    // The stored data set can no longer be read: the owner exposes none.
    EXPECT_EQ(adapter->GetDataset().GetDataset(), nullptr);

    // A record that cannot confirm its identifiers answers with empty ones.
    removeFile(*unreadable);
    const auto unreadableAdapter = Adapt(unreadable);
    EXPECT_EQ(unreadableAdapter->GetSOPInstanceUID(), "");
    EXPECT_EQ(unreadableAdapter->GetSOPClassUID(), "");
    EXPECT_EQ(unreadableAdapter->GetStudyInstanceUID(), "");
}

// Comparing addresses shows that the owner exposes the very data set held by the object and not a
// copy, so a change made through one is seen through the other.
TEST_F(DatasetAdapters, StoredDatasetIsTheObjectsOwn)
{
    const auto object = Add("CT_small.dcm");
    ASSERT_TRUE(object);
    // Starts with nothing in memory, so that the adapter has to bring the data set in.
    object->Reset();
    const auto adapter = Adapt(object);
    {
        sig::DatasetOwner owner = adapter->GetDataset();
        DcmDataset* dataset = owner.GetDataset();
        ASSERT_NE(dataset, nullptr);
        EXPECT_EQ(ElementText(dataset, DCM_SOPInstanceUID), adapter->GetSOPInstanceUID());
        // The false argument rules out a fresh load, which could otherwise produce a second data
        // set.
        const auto held = object->GetDataset(false);
        ASSERT_TRUE(held);
        EXPECT_EQ(held->GetDcmDataset(), dataset);
        // A moved owner keeps exposing the same data set.
        const sig::DatasetOwner moved = std::move(owner);
        EXPECT_EQ(moved.GetDataset(), dataset);
    }
    EXPECT_EQ(sig::DatasetOwner().GetDataset(), nullptr);
}

// Five statuses fold into three states. A replaced object counts as present, since its replacement
// can be read, while one still waiting for its replacement counts as failed rather than pending.
TEST_F(DatasetAdapters, LoadStateFollowsTheObjectsStatus)
{
    const auto object = Add("CT_small.dcm");
    ASSERT_TRUE(object);
    const auto adapter = Adapt(object);
    struct Case {
        OnDemandLoadStatus status;
        std::int32_t state;
    };
    const Case cases[] = {
        {OnDemandLoadStatus::Loaded, DatasetAdapter::kLoadStatePresent},
        {OnDemandLoadStatus::Waiting, DatasetAdapter::kLoadStatePending},
        {OnDemandLoadStatus::Replaced, DatasetAdapter::kLoadStatePresent},
        {OnDemandLoadStatus::Failed, DatasetAdapter::kLoadStateFailed},
        {OnDemandLoadStatus::WaitingForReplacement, DatasetAdapter::kLoadStateFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        object->SetOnDemandLoadStatus(c.status);
        EXPECT_EQ(adapter->GetLoadState(), c.state);
    }
}

// The two files have different instance UIDs, which tells whether the adapter followed the link to
// the replacement or stayed with the replaced object.
TEST_F(DatasetAdapters, FullDatasetOfAReplacedObjectIsTheReplacementsFile)
{
    const auto replaced = Add("CT_small.dcm");
    const auto replacement = Add("MR_small.dcm");
    ASSERT_TRUE(replaced && replacement);
    // Both steps are made here: the link names the replacement, and the status tells the adapter
    // that the object has been replaced.
    replaced->SetReplacement(replacement);
    replaced->SetOnDemandLoadStatus(OnDemandLoadStatus::Replaced);
    const SigLoaderScope scope(std::make_shared<SigStandInLoader>(SigStandInLoader::Worker::Running));

    const auto adapter = Adapt(replaced);
    EXPECT_EQ(adapter->GetLoadState(), DatasetAdapter::kLoadStatePresent);
    auto error = sig::Verify::Error::None;
    const sig::DatasetOwner owner = adapter->GetFullDataset(error);
    EXPECT_EQ(error, sig::Verify::Error::None);
    DcmDataset* dataset = owner.GetDataset();
    ASSERT_NE(dataset, nullptr);
    EXPECT_EQ(ElementText(dataset, DCM_SOPInstanceUID), replacement->GetSOPInstanceUID());
    // The whole file: the pixel data the stored data set leaves in the file is there.
    DcmElement* pixels = nullptr;
    ASSERT_TRUE(dataset->findAndGetElement(DCM_PixelData, pixels).good());
    // 8192 bytes.
    EXPECT_EQ(pixels->getLength(), 64u * 64u * 2u);   // MR_small: 64 x 64, 16 bits
}

TEST_F(DatasetAdapters, FullDatasetOfAnObjectToBeLoadedWaitsForTheLoad)
{
    const auto object = Add("CT_small.dcm");
    ASSERT_TRUE(object);
    object->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
    const auto loader = std::make_shared<SigStandInLoader>(SigStandInLoader::Worker::Running);
    const SigLoaderScope scope(loader);

    auto error = sig::Verify::Error::None;
    const sig::DatasetOwner owner = Adapt(object)->GetFullDataset(error);
    // No wait for the loader comes before this check. The finished task thus shows that
    // GetFullDataset itself blocked until the load was done.
    EXPECT_EQ(loader->CompletedTasks(), 1);
    EXPECT_EQ(object->GetOnDemandLoadStatus(), OnDemandLoadStatus::Loaded);
    ASSERT_NE(owner.GetDataset(), nullptr);
    EXPECT_EQ(ElementText(owner.GetDataset(), DCM_SOPInstanceUID), object->GetSOPInstanceUID());
}

// A wait for a worker that is not running would never end. GetFullDataset has to return at once
// with an empty data set, and LoadData with a token that stays unloaded.
TEST_F(DatasetAdapters, WithoutARunningWorkerNothingWaits)
{
    const auto object = Add("CT_small.dcm");
    ASSERT_TRUE(object);
    object->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);

    // Once with a loader whose worker has stopped, once with no loader registered at all.
    for (const bool registered : {true, false}) {
        SCOPED_TRACE(registered);
        const auto loader = std::make_shared<SigStandInLoader>(SigStandInLoader::Worker::Stopped);
        if (registered)
            OnDemandLoad::RegisterLoader(loader);
        const auto adapter = Adapt(object);

        // Starting from None could not tell "left alone" from "set to None"; 7 can.
        auto error = static_cast<sig::Verify::Error>(7);   // the caller's value stays
        const sig::DatasetOwner owner = adapter->GetFullDataset(error);
        EXPECT_EQ(static_cast<int>(error), 7);
        ASSERT_NE(owner.GetDataset(), nullptr);
        // The data set exists but has no elements. Callers see this for an object that is not
        // loaded, whereas an unreadable file gives a null pointer.
        EXPECT_EQ(owner.GetDataset()->card(), 0u);

        DatasetAdapter::LoadToken token = adapter->LoadData();
        // The token belongs to a load although that load never ran, so being non-empty says
        // nothing about the data being there.
        EXPECT_FALSE(token.IsEmpty());
        EXPECT_FALSE(token.IsLoaded());
        // One request came from GetFullDataset and one from LoadData. In the second round the
        // loader was not registered and hears of neither.
        EXPECT_EQ(loader->LoadRequests(), registered ? 2 : 0);
        EXPECT_EQ(loader->CompletedTasks(), 0);
        EXPECT_EQ(adapter->GetLoadState(), DatasetAdapter::kLoadStatePending);
        // The token goes while the loader is still registered; the order matters if its release
        // has to reach the loader.
        token.Reset();
        // Clears the registration, on which the second round depends: it has to find no loader at
        // all.
        OnDemandLoad::RegisterLoader(nullptr);
    }
}

// A load that has already failed is reported through the error argument, while the owner still
// exposes a data set, empty but not null. Check the error first, since the pointer alone does not
// show the failure.
TEST_F(DatasetAdapters, FailedLoadSetsTheErrorAndGivesAnEmptyDataset)
{
    const auto object = Add("CT_small.dcm");
    ASSERT_TRUE(object);
    object->SetOnDemandLoadStatus(OnDemandLoadStatus::Failed);
    const SigLoaderScope scope(std::make_shared<SigStandInLoader>(SigStandInLoader::Worker::Running));

    auto error = sig::Verify::Error::None;
    const sig::DatasetOwner owner = Adapt(object)->GetFullDataset(error);
    EXPECT_EQ(error, sig::Verify::Error::ObjectLoadFailed);
    // Pins the number as well as the name, so renumbering the enumeration fails here.
    EXPECT_EQ(static_cast<int>(error), 1);
    ASSERT_NE(owner.GetDataset(), nullptr);
    EXPECT_EQ(owner.GetDataset()->card(), 0u);
}

// The object counts as loaded but its file is gone. Nothing goes wrong in the load, so the error
// stays None, and the null data set is the only sign of the failed read.
TEST_F(DatasetAdapters, UnreadableFileExposesNoDataset)
{
    const auto object = Add("CT_small.dcm");
    ASSERT_TRUE(object);
    std::filesystem::path path;
    ASSERT_TRUE(object->GetFilePath(path));
    // Drops the data set in memory; otherwise it could still be exposed after the file is deleted.
    object->Reset();
    std::filesystem::remove(path);
    const SigLoaderScope scope(std::make_shared<SigStandInLoader>(SigStandInLoader::Worker::Running));

    auto error = sig::Verify::Error::None;
    const sig::DatasetOwner owner = Adapt(object)->GetFullDataset(error);
    // Separates this owner from a default-constructed one: it has a source, but that source yields
    // no data set.
    EXPECT_TRUE(owner.HasProvider());
    EXPECT_EQ(owner.GetDataset(), nullptr);
    EXPECT_EQ(error, sig::Verify::Error::None);
}

// After a load the adapter is handed to the container only if the object has values left in its
// file. The small object shows the other side: its load completes as well, yet the container stays
// empty.
TEST_F(DatasetAdapters, CompletedLoadHandsObjectsWithDeferredValuesToTheContainer)
{
    // CT_small's pixel data stays in the object file; every value of the small object is kept
    // in its stored data set.
    const auto withDeferred = Add("CT_small.dcm");
    const auto small = AddSmallObject();
    ASSERT_TRUE(withDeferred && small);
    const auto container = std::make_shared<SigRecordingContainer>();
    const SigContainerScope containerScope(container);
    const auto loader = std::make_shared<SigStandInLoader>(SigStandInLoader::Worker::Running);
    const SigLoaderScope loaderScope(loader);

    struct Case {
        utility::intrusive_ptr<LocalStudies::DicomObject> object;
        bool handedOver;
    };
    const Case cases[] = {{withDeferred, true}, {small, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object->GetSOPInstanceUID());
        // Both cases share one container, so the entry of the first has to go before the second is
        // counted.
        container->Clear();
        c.object->Reset();
        c.object->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
        const auto adapter = Adapt(c.object);
        DatasetAdapter::LoadToken token = adapter->LoadData();
        // LoadData returns without waiting. The token, the deferred values and the container may
        // be read only after the worker has finished the task.
        ASSERT_TRUE(loader->WaitUntilIdle());
        EXPECT_TRUE(token.IsLoaded());
        EXPECT_EQ(c.object->HasDeferredValues(), c.handedOver);
        const auto added = container->Added();
        ASSERT_EQ(added.size(), c.handedOver ? 1u : 0u);
        if (c.handedOver) {
            // The same adapter and not a second one for the same object.
            EXPECT_EQ(added[0].get(), adapter.get());
            EXPECT_EQ(container->AddedUids()[0], c.object->GetSOPInstanceUID());
        }
    }
}

// Destroying a token whose task is already running has to block until that task is done, because
// the completion still writes to the token. The closed gate holds the task in the middle so that
// the two threads meet in a known order.
TEST_F(DatasetAdapters, TokenDestroyedDuringItsLoadWaitsForTheTask)
{
    const auto object = Add("CT_small.dcm");
    ASSERT_TRUE(object);
    object->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
    const auto loader =
        std::make_shared<SigStandInLoader>(SigStandInLoader::Worker::Running, SigStandInLoader::Gate::Closed);
    const SigLoaderScope scope(loader);

    DatasetAdapter::LoadToken token = Adapt(object)->LoadData();
    // The task has to be running before the token is reset. One that is still queued would be
    // cancelled without a wait, which is the case of the next test.
    ASSERT_TRUE(loader->WaitUntilTaskStarted());
    std::atomic<bool> destroyed{false};
    // The start value of -1 cannot be mistaken for a count, so 1 at the end was really read after
    // the Reset.
    std::atomic<int> completedWhenDestroyed{-1};
    std::thread destroyer([&] {
        token.Reset();
        // Read directly after Reset returns: 0 here would mean that the token went before its task
        // had finished.
        completedWhenDestroyed = loader->CompletedTasks();
        destroyed = true;
    });
    // The destruction waits for the task held at the gate; the completion then runs against the
    // living token (the sanitizer build sees any touch of a freed one).
    ASSERT_TRUE(loader->WaitUntilCancelWaits());
    // Meaningful only after the wait above, which shows that the other thread has reached the
    // cancellation; checked earlier, the flag could be false merely because the thread had not
    // begun.
    EXPECT_FALSE(destroyed);
    loader->OpenGate();
    destroyer.join();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(completedWhenDestroyed, 1);
}

// With a single worker held by the first task, the second load cannot begin, so its token can be
// destroyed without waiting for the gate. The queued task has to disappear with it, or it would
// later complete against a token that no longer exists.
TEST_F(DatasetAdapters, TokenDestroyedBeforeItsLoadLeavesNoLoadBehind)
{
    const auto object = Add("CT_small.dcm");
    ASSERT_TRUE(object);
    object->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
    const auto loader =
        std::make_shared<SigStandInLoader>(SigStandInLoader::Worker::Running, SigStandInLoader::Gate::Closed);
    const SigLoaderScope scope(loader);

    // The first token's task holds the worker at the gate; the second one's is still queued
    // when its token goes.
    const auto adapter = Adapt(object);
    DatasetAdapter::LoadToken first = adapter->LoadData();
    ASSERT_TRUE(loader->WaitUntilTaskStarted());
    DatasetAdapter::LoadToken second = adapter->LoadData();
    // Has to return while the gate is still closed; a wait for the worker here would hang the
    // test.
    second.Reset();
    loader->OpenGate();
    ASSERT_TRUE(loader->WaitUntilIdle());
    // Two loads were requested and one completed, so the second was taken out of the queue and not
    // just ignored at its end.
    EXPECT_EQ(loader->CompletedTasks(), 1);
    EXPECT_TRUE(first.IsLoaded());
    // The first token is still alive at this point, so the one cancellation belongs to the second.
    EXPECT_EQ(loader->Cancels(), 1);
}

}
