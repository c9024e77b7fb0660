// Several programs on one store at once (stores of one folder in one process stand for them:
// each has its own database connections and files): filing the first objects of a new study
// together, and opening the store while another writes an object.
#include "dcmtk/config/osconfig.h"

#include "localstudies/Study.h"

#include "StoredObjectTestSupport.h"

#include "dcmtk/dcmdata/dcdeftag.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

namespace {

using namespace storetest;
using LocalStudies::DicomObject;
using LocalStudies::Studies;
using utility::intrusive_ptr;

// Each further store shares the fixture's options, and so its folder, but has its own connections.
class TwoStores : public StoreFixture {
protected:
    // The caller closes the store it gets. A failed open is recorded with its status and does not
    // end the test.
    intrusive_ptr<Studies> OpenAnother()
    {
        auto store = intrusive_ptr<Studies>(new Studies(m_options, nullptr));
        int status = 0;
        EXPECT_TRUE(store->Open(&status)) << status;
        return store;
    }

    // A snapshot of the staging folder, meaningful only while no thread is writing or filing
    // objects.
    std::size_t StagedFiles() const
    {
        std::size_t count = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_store->GetStagingFolder()))
            count += entry.is_regular_file() ? 1 : 0;
        return count;
    }
};

// Each round uses a new study UID, so the stores race to create the study every time and not just
// in the first round. In round 2 the object of store 3 gets a study UID ending in 31.2 and an
// instance UID ending in 31.2.3.
TEST_F(TwoStores, FileTheFirstObjectsOfANewStudyTogether)
{
    constexpr int kStores = 6;
    constexpr int kRounds = 6;
    // Index 0 is the fixture's own store, which is why the loops that open and close the others
    // start at 1.
    std::vector<intrusive_ptr<Studies>> stores{m_store};
    for (int i = 1; i < kStores; ++i)
        stores.push_back(OpenAnother());
    for (int round = 0; round < kRounds; ++round) {
        const std::string study = "1.2.826.0.1.3680043.9.7.31." + std::to_string(round);
        std::vector<intrusive_ptr<DicomObject>> objects;
        for (int i = 0; i < kStores; ++i) {
            const fs::path variant =
                MakeVariant(storetest::kSamples / "CT_small.dcm", m_folder / ("variant" + std::to_string(i) + ".dcm"),
                            {{DCM_StudyInstanceUID, study}, {DCM_SOPInstanceUID, study + "." + std::to_string(i)}});
            ASSERT_FALSE(variant.empty());
            objects.emplace_back(new DicomObject(stores[i]));
            ASSERT_TRUE(objects.back()->CreateFromFile(variant, false));
        }
        // The objects are prepared beforehand and the barrier releases all threads together, so
        // only the filing overlaps. Each thread has its own store and object; the counter is the
        // one thing they all change, hence atomic.
        std::barrier start(kStores);
        std::atomic<int> filed{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < kStores; ++i)
            threads.emplace_back([&, i] {
                start.arrive_and_wait();
                filed += stores[i]->AddObject(objects[i], 1, 0) ? 1 : 0;
            });
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(filed.load(), kStores) << "round " << round;
        // Listing through the first store shows that it also sees what the others filed.
        std::vector<Studies::ListedObject> listed;
        ASSERT_TRUE(m_store->ListStudyObjects(listed, study, nullptr));
        EXPECT_EQ(listed.size(), std::size_t(kStores)) << "round " << round;
    }
    for (int i = 1; i < kStores; ++i)
        stores[i]->Close();
}

// The staging folder goes from three files to two when the second store opens, and to none once
// both live objects are filed.
TEST_F(TwoStores, OpeningRemovesOnlyStagedFilesNobodyWrites)
{
    // One object still being written, one written and waiting to be filed.
    intrusive_ptr<DicomObject> writing(new DicomObject(m_store));
    ASSERT_TRUE(writing->Create({}, {}, {}, 0, false));
    const std::string bytes = ReadBytes(storetest::kSamples / "CT_small.dcm");
    // The object stays unfinished across the opening of the other store; the last argument becomes
    // true only with the final part.
    ASSERT_TRUE(writing->Write(bytes.data(), bytes.size() / 2, false));
    intrusive_ptr<DicomObject> written(new DicomObject(m_store));
    ASSERT_TRUE(written->CreateFromFile(storetest::kSamples / "MR_small.dcm", true));
    // What a crashed writer left behind.
    const fs::path leftover = m_store->GetStagingFolder() / "ABCDEFGH";
    // The temporary stream closes at the end of this statement, so nobody holds the file when the
    // other store opens.
    std::ofstream(leftover) << "half an object";
    ASSERT_EQ(StagedFiles(), 3u);

    auto other = OpenAnother();
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_EQ(StagedFiles(), 2u);

    // Subtracting the first half keeps the last byte of an odd size: 5 bytes are written as 2 and
    // then 3.
    ASSERT_TRUE(writing->Write(bytes.data() + bytes.size() / 2, bytes.size() - bytes.size() / 2, true));
    EXPECT_TRUE(m_store->AddObject(writing, 1, 0));
    EXPECT_TRUE(m_store->AddObject(written, 1, 0));
    EXPECT_EQ(StagedFiles(), 0u);
    other->Close();
}

}  // namespace
