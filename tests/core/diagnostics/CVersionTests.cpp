#include "core/diagnostics/CVersion.h"

#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Runs each test under a chosen user language and restores the environment afterwards.
class VersionRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    void TearDown() override
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

TEST_F(VersionRecord, RunningProgramMatchesTheBuildsVersion)
{
    CVersion version;
    ASSERT_TRUE(version.Load());
    EXPECT_EQ(version.GetProductVersion(), L"" QV_EXPECTED_VERSION);
    EXPECT_EQ(version.GetFileVersionMS() >> 16, DWORD{QV_EXPECTED_MAJOR});
    EXPECT_EQ(version.GetProductName(), L"Quenry Vada");
    EXPECT_EQ(version.GetCompanyName(), L"Morvask Software");
    EXPECT_FALSE(version.GetLegalCopyright().empty());
    EXPECT_EQ(version.GetBuildDate().size(), 10u);
    ASSERT_NE(version.GetFixedFileInfo(), nullptr);
    EXPECT_EQ(version.GetFixedFileInfo()->dwSignature, 0xFEEF04BDu);
}

TEST_F(VersionRecord, UserLanguageSelectsTheTranslation)
{
    // The phantom module holds (0405, 1250) "Quenry česky" and (0409, 1200) "Quenry English".
    struct Case {
        const char* locale;
        WORD language;
        const wchar_t* productName;
    };
    const Case cases[] = {
        {"cs_CZ.UTF-8", 0x0405, L"Quenry \u010desky"},
        {"en_US.UTF-8", 0x0409, L"Quenry English"},
        {"de_DE.UTF-8", 0x0405, L"Quenry \u010desky"}, // no German: the first translation
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        ::setenv("LANG", c.locale, 1);
        CVersion version;
        ASSERT_TRUE(version.Load(qvtest::BesideThisProgram(QV_TWO_LANGUAGES_MODULE).wstring().c_str()));
        EXPECT_EQ(version.GetLanguage(), c.language);
        EXPECT_EQ(version.GetProductName(), c.productName);
        EXPECT_EQ(version.GetFileVersionMS(), 0x00070003u);
        EXPECT_EQ(version.GetFixedFileInfo()->dwFileFlags, 0x2u);
    }
    ::setenv("LANG", "en_US.UTF-8", 1);
    CVersion first;
    ASSERT_TRUE(first.Load(qvtest::BesideThisProgram(QV_TWO_LANGUAGES_MODULE).wstring().c_str(), CVersion::LanguageMatch::FirstTranslation));
    EXPECT_EQ(first.GetProductName(), L"Quenry \u010desky");
}

TEST_F(VersionRecord, BlockWithoutTranslationTableAnswersFromTheDefaultTranslation)
{
    CVersion version;
    EXPECT_FALSE(version.Load(qvtest::BesideThisProgram(QV_NO_TRANSLATION_MODULE).wstring().c_str()));
    EXPECT_EQ(version.GetLanguage(), 0x0409);
    EXPECT_EQ(version.GetCodePage(), 0x04B0);
    EXPECT_EQ(version.GetProductName(), L"Untranslated");
    EXPECT_EQ(version.GetFileVersionMS(), 0x00020000u);
}

TEST_F(VersionRecord, ModuleWithoutVersionRecordAnswersNothing)
{
    CVersion version;
    ASSERT_TRUE(version.Load());
    // Loading another module replaces what was there, also when that module has no record.
    EXPECT_FALSE(version.Load(L"/bin/true"));
    EXPECT_EQ(version.GetFixedFileInfo(), nullptr);
    EXPECT_EQ(version.GetFileVersionMS(), 0u);
    EXPECT_EQ(version.GetProductName(), L"");
    EXPECT_EQ(version.GetStringValue(L"CompanyName"), L"");
}

TEST_F(VersionRecord, OverlongKeyIsAnEmptyValue)
{
    CVersion version;
    ASSERT_TRUE(version.Load());
    const std::wstring key(2000, L'K');
    EXPECT_EQ(version.GetStringValue(key.c_str()), L"");
}

}
