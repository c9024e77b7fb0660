#pragma once
// What the stored-object tests share: a store in a private temporary folder, with the user's
// data folder (where protected keys live) there too, and the sample files of the pydicom package.
#include "localstudies/DicomObject.h"
#include "localstudies/Studies.h"
#include "platform/base/KnownFolders.h"
#include "TestOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace storetest {

namespace fs = std::filesystem;

inline const fs::path kSamples = "/usr/lib/python3/dist-packages/pydicom/data/test_files";

inline std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::error_code error;
        const fs::path temp = platform::PrivateTempFolder(error);
        ASSERT_FALSE(error) << error.message();
        m_folder = temp / ("objects-" + std::to_string(getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "data");
        // The per-user key that protects object keys is made in the user's data folder.
        setenv("XDG_DATA_HOME", (m_folder / "data").c_str(), 1);
        m_root = m_folder / "store";
        m_options = utility::intrusive_ptr<TestOptions>(new TestOptions(m_root));
        m_store = utility::intrusive_ptr<LocalStudies::Studies>(new LocalStudies::Studies(m_options, nullptr));
        int status = 0;
        ASSERT_TRUE(m_store->Open(&status)) << status;
    }
    void TearDown() override
    {
        if (m_store)
            m_store->Close();
        m_store = nullptr;
        fs::remove_all(m_folder);
    }

    // The sample written into the store and filed; null when that failed.
    utility::intrusive_ptr<LocalStudies::DicomObject> AddSample(const fs::path& file, bool encrypt, int kind = 1)
    {
        utility::intrusive_ptr<LocalStudies::DicomObject> object(new LocalStudies::DicomObject(m_store));
        if (!object->CreateFromFile(file, encrypt) || !m_store->AddObject(object, kind, 0))
            return nullptr;
        return object;
    }

    fs::path m_folder;
    fs::path m_root;
    utility::intrusive_ptr<TestOptions> m_options;
    utility::intrusive_ptr<LocalStudies::Studies> m_store;
};

}  // namespace storetest
