// The user's protection key, which protects the keys of encrypted objects, gone missing,
// replaced or opened to others: reading says why, and no new key silently takes the place of
// one that stored objects need.
#include "core/diagnostics/LogFile.h"
#include "localstudies/Study.h"

#include "StoredObjectTestSupport.h"

#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

namespace {

using LocalStudies::DicomObject;
using LocalStudies::Studies;
using utility::intrusive_ptr;
namespace fs = std::filesystem;

class LostProtectionKey : public storetest::StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        ASSERT_TRUE(m_log.Open(m_folder / "store.log", eventlog::logger::Mode::Truncate,
                               eventlog::logger::Stamp::Seconds));
        // The store again, with a log.
        m_store->Close();
        m_store = intrusive_ptr<Studies>(new Studies(m_options, &m_log));
        ASSERT_TRUE(m_store->Open(nullptr));
        m_key = m_folder / "data" / "Morvask Software" / "protection.key";
    }

    std::string Logged()
    {
        m_log.Close();
        return storetest::ReadBytes(m_folder / "store.log");
    }

    // The encrypted object of the study, as a freshly opened study hands it out.
    intrusive_ptr<DicomObject> Reopened(const intrusive_ptr<DicomObject>& filed, std::string& error)
    {
        intrusive_ptr<LocalStudies::Study> study;
        if (!m_store->FindStudy(filed->GetStudyInstanceUID(), study) || !study)
            return nullptr;
        return study->GetObject(filed->GetSOPInstanceUID(), &error);
    }

    eventlog::logger m_log;
    fs::path m_key;
};

TEST_F(LostProtectionKey, ReadingAnEncryptedObjectNamesWhyItsKeyIsLost)
{
    struct Case {
        const char* name;
        void (*damage)(const fs::path& key);
        const char* reason;
    };
    const Case cases[] = {
        {"missing", [](const fs::path& key) { fs::remove(key); }, "the protection key file is missing"},
        {"replaced", [](const fs::path& key) { storetest::WriteBytes(key, std::string(32, 'k')); },
         "protected with another key"},
        {"readable by others", [](const fs::path& key) { fs::permissions(key, fs::perms::others_read, fs::perm_options::add); },
         "is not a private key of this user"},
    };
    const intrusive_ptr<DicomObject> filed = AddSample(storetest::kSamples / "CT_small.dcm", true);
    ASSERT_TRUE(filed);
    ASSERT_TRUE(fs::exists(m_key));
    const std::string key = storetest::ReadBytes(m_key);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_TRUE(Reopened(filed, error)) << error;
        c.damage(m_key);
        EXPECT_FALSE(Reopened(filed, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find(filed->GetSOPInstanceUID()), std::string::npos) << error;
        fs::remove(m_key);
        storetest::WriteBytes(m_key, key);
        fs::permissions(m_key, fs::perms::owner_read | fs::perms::owner_write);
    }
    const std::string logged = Logged();
    for (const Case& c : cases)
        EXPECT_NE(logged.find(c.reason), std::string::npos) << logged;
}

TEST_F(LostProtectionKey, EncryptedImportsAreRefusedUntilTheUserDecides)
{
    const intrusive_ptr<DicomObject> first = AddSample(storetest::kSamples / "CT_small.dcm", true);
    ASSERT_TRUE(first);
    const std::string key = storetest::ReadBytes(m_key);
    fs::remove(m_key);

    // No new key while the stored object needs the old one; plain objects still come in.
    EXPECT_FALSE(AddSample(storetest::kSamples / "MR_small.dcm", true));
    EXPECT_FALSE(fs::exists(m_key));
    EXPECT_NE(m_store->GetProtectionKeyProblem().find("1 encrypted objects"), std::string::npos)
        << m_store->GetProtectionKeyProblem();
    EXPECT_TRUE(AddSample(storetest::kSamples / "MR_small.dcm", false));

    // The key restored: the old object reads again and encrypted objects come in.
    storetest::WriteBytes(m_key, key);
    fs::permissions(m_key, fs::perms::owner_read | fs::perms::owner_write);
    std::string error;
    EXPECT_TRUE(Reopened(first, error)) << error;
    const intrusive_ptr<DicomObject> second = AddSample(storetest::kSamples / "JPEG2000.dcm", true);
    EXPECT_TRUE(second);
    EXPECT_TRUE(m_store->GetProtectionKeyProblem().empty());

    // The key lost again, and the objects it protects deleted: a new key is made for new ones.
    fs::remove(m_key);
    ASSERT_TRUE(m_store->DeleteStudy(first->GetStudyInstanceUID()));
    const fs::path third = storetest::MakeVariant(storetest::kSamples / "CT_small.dcm", m_folder / "third.dcm",
                                                  {{DCM_StudyInstanceUID, "1.2.826.0.1.3680043.9.7.31.7"},
                                                   {DCM_SOPInstanceUID, "1.2.826.0.1.3680043.9.7.31.7.1"}});
    ASSERT_FALSE(third.empty());
    EXPECT_FALSE(AddSample(third, true)) << "the second object still needs the key";
    ASSERT_TRUE(second);
    ASSERT_TRUE(m_store->DeleteStudy(second->GetStudyInstanceUID()));
    EXPECT_TRUE(AddSample(third, true)) << m_store->GetProtectionKeyProblem();
    EXPECT_TRUE(fs::exists(m_key));
    EXPECT_NE(Logged().find("encrypted objects are refused until the key file is restored"), std::string::npos);
}

}  // namespace
