// Makes the English language pack the current resource module of a test program, as the
// program does at start-up, so that tests read the texts the user would see.
#include "platform/resources/ResourceModule.h"

#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

namespace {

class EnglishPackEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        const std::filesystem::path path = qvtest::BesideThisProgram(QV_ENGLISH_PACK);
        m_pack = LoadLibraryExW(path.wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(m_pack, nullptr) << "the English pack is missing: " << path;
        AfxSetResourceHandle(m_pack);
    }
    void TearDown() override
    {
        AfxSetResourceHandle(nullptr);
        if (m_pack != nullptr)
            FreeLibrary(m_pack);
    }

private:
    HMODULE m_pack = nullptr;
};

[[maybe_unused]] ::testing::Environment* const kEnglishPack =
    ::testing::AddGlobalTestEnvironment(new EnglishPackEnvironment);

}
