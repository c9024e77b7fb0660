/*
 * Tests the loading steps of zodcm::Services against fakes that count calls and keep what they are
 * given. LoadStoredObject wraps an object in a LoadJob and passes it to EnqueueLoad; DoLoadImage
 * takes such a job, puts the object into the store unless its study is already there, and then
 * imports it. The fake queue runs nothing, so the tests hand their jobs to DoLoadImage themselves.
 */
#include "dicom/Services.h"

#include <gtest/gtest.h>

namespace {

using LocalStudies::IDataset;
using LocalStudies::IDicomObject;
using LocalStudies::IStudies;
using utility::intrusive_ptr;

class FakeObject : public IDicomObject {
public:
    bool IsStoredObject() const override { return stored; }
    void Reset() override { ++resets; }
    // Counts up and down, so zero after a load means that no hold was left over.
    void AdjustDatasetHold(bool add) override { holds += add ? 1 : -1; }
    intrusive_ptr<IDataset> GetDataset(bool) override { return nullptr; }
    bool HasStoredStudy() override { return hasStudy; }
    void SetReplacement(intrusive_ptr<IDicomObject> object) override { replacement = object; }
    std::string GetStudySourceGUID() override { return source; }
    std::string GetAccessUri() override { return uri; }
    std::string GetTunnelTokenPath() override { return token; }
    void SetStudySourceGUID(const std::string& text) override { source = text; }
    void SetAccessUri(const std::string& text) override { uri = text; }
    void SetTunnelTokenPath(const std::string& text) override { token = text; }

    bool stored = true;
    bool hasStudy = false;
    int resets = 0;
    int holds = 0;
    intrusive_ptr<IDicomObject> replacement;
    std::string source, uri, token;
};

class FakeStore : public IStudies {
public:
    bool AddObject(intrusive_ptr<IDicomObject> object, int mode, int) override
    {
        ++calls;
        EXPECT_EQ(mode, 1);
        // Success makes the object report a stored study from then on, while a failure leaves it
        // as it was. The cast relies on the tests passing in nothing but FakeObject.
        if (succeed)
            static_cast<FakeObject*>(object.get())->hasStudy = true;
        return succeed;
    }
    bool succeed = true;
    int calls = 0;
};

class FakeServices : public zodcm::Services {
public:
    bool ImportObject(intrusive_ptr<IDicomObject>, bool, bool) override
    {
        ++imports;
        return true;
    }
    bool EnqueueLoad(std::unique_ptr<zodcm::LoadJob>& job) override
    {
        // Moves the job out of the caller's pointer, which is null afterwards; the queue now keeps
        // the job and its object alive.
        queued.push_back(std::move(job));
        return true;
    }
    void WaitForLoads() override {}
    intrusive_ptr<IStudies> GetLocalStudies() override { return store; }
    intrusive_ptr<IDicomObject> CreateDicomObject() override { return nullptr; }

    // Typed as the fake rather than the interface, so that tests can set succeed and read calls.
    intrusive_ptr<FakeStore> store{new FakeStore()};
    std::vector<std::unique_ptr<zodcm::LoadJob>> queued;
    int imports = 0;
};

// The job holds a plain pointer to services, so services must outlive it. Fields not set here keep
// their defaults; in particular there is no replaced object.
std::unique_ptr<zodcm::LoadJob> MakeJob(FakeServices& services, intrusive_ptr<FakeObject> object)
{
    auto job = std::make_unique<zodcm::LoadJob>();
    job->services = &services;
    job->object = object;
    return job;
}

TEST(Services, ObjectOfAStoredStudyIsImportedWithoutTheStore)
{
    FakeServices services;
    intrusive_ptr<FakeObject> object(new FakeObject());
    // With the study already stored, the store must not be asked at all, yet the import still
    // takes place.
    object->hasStudy = true;
    zodcm::Services::DoLoadImage(MakeJob(services, object));
    EXPECT_EQ(services.store->calls, 0);
    EXPECT_EQ(services.imports, 1);
    EXPECT_EQ(object->holds, 0);
}

TEST(Services, FailedStoreResetsTheObjectAndSkipsTheImport)
{
    FakeServices services;
    services.store->succeed = false;
    intrusive_ptr<FakeObject> object(new FakeObject());
    zodcm::Services::DoLoadImage(MakeJob(services, object));
    EXPECT_EQ(services.store->calls, 1);
    // hasStudy is false by default, so the store is tried; its refusal ends the load with one
    // Reset and no import.
    EXPECT_EQ(object->resets, 1);
    EXPECT_EQ(services.imports, 0);
}

TEST(Services, ReplacedObjectOfAnotherSourceKeepsTheTextsButIsLinked)
{
    struct Case {
        const char* name;
        std::string loadedSource;
        std::string expectedToken;
    };
    // The replaced object has source "{A}" and a token. An object from "{B}" must not inherit the
    // token, while one from "{A}" or without a source does.
    const Case cases[] = {
        {"other source", "{B}", ""},
        {"same source", "{A}", "token"},
        {"no source yet", "", "token"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeServices services;
        intrusive_ptr<FakeObject> object(new FakeObject());
        object->source = c.loadedSource;
        intrusive_ptr<FakeObject> replaced(new FakeObject());
        replaced->source = "{A}";
        replaced->token = "token";
        auto job = MakeJob(services, object);
        job->replacedObject = replaced;
        zodcm::Services::DoLoadImage(std::move(job));
        EXPECT_EQ(object->token, c.expectedToken);
        // Holds in all three cases: the link to the new object does not depend on the source.
        EXPECT_EQ(replaced->replacement.get(), object.get());
    }
}

TEST(Services, LoadStoredObjectQueuesOnlyStoredObjects)
{
    FakeServices services;
    intrusive_ptr<FakeObject> received(new FakeObject());
    received->stored = false;
    services.LoadStoredObject(received, "", "");
    EXPECT_TRUE(services.queued.empty());
    // Just the test's own pointer is left, so the rejected object was not kept in a job or
    // anywhere else.
    EXPECT_EQ(received->use_count(), 1);

    intrusive_ptr<FakeObject> stored(new FakeObject());
    services.LoadStoredObject(stored, "", "");
    // Stops the test if the queue is empty, since the lines below index its first job.
    ASSERT_EQ(services.queued.size(), 1u);
    EXPECT_EQ(services.queued[0]->object.get(), stored.get());
    EXPECT_EQ(services.queued[0]->storeFlag, 0);
}

}
