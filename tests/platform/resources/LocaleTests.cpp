/*
 * Sets the locale variables of the environment and checks the language identifier and code pages
 * that the locale calls derive from them. The fixture clears the three variables before each test
 * and puts them back afterwards, so the results do not depend on the machine's own settings. The
 * variables belong to the whole process, so these tests must not run beside others in the same
 * one.
 */
#include "platform/resources/Locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets the locale environment for one test and restores it afterwards.
class UserLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // The value is copied before the variable is unset, as getenv's pointer need not
            // survive that. An empty optional marks a variable that was not set, which differs
            // from one set to an empty text.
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
    // Eight characters are enough for the answers expected here, the longest being four digits and
    // the terminator.
    static std::wstring Info(LCTYPE type)
    {
        wchar_t text[8];
        if (GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text, 8) == 0)
            return L"<failed>";
        return text;
    }

    static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

TEST_F(UserLocale, AnswersThePlatformsIdentifiersAndCodePages)
{
    struct Case {
        const char* variable;
        const char* value;
        LANGID language;
        const wchar_t* languageText;
        const wchar_t* oem;
        const wchar_t* ansi;
    };
    // The encoding and the @ modifier do not count: eucJP still gives code page 932. A language
    // without a country is enough, as "fr" gives 0x040C, and C or an unknown name falls back to
    // 0x0409.
    const Case cases[] = {
        {"LANG", "cs_CZ.UTF-8", 0x0405, L"0405", L"852", L"1250"},
        {"LANG", "de_DE.UTF-8@euro", 0x0407, L"0407", L"850", L"1252"},
        {"LC_MESSAGES", "en_GB", 0x0809, L"0809", L"850", L"1252"},
        {"LC_ALL", "ja_JP.eucJP", 0x0411, L"0411", L"932", L"932"},
        {"LANG", "fr", 0x040C, L"040c", L"850", L"1252"},
        {"LANG", "C.UTF-8", 0x0409, L"0409", L"437", L"1252"},
        {"LANG", "xx_YY", 0x0409, L"0409", L"437", L"1252"},
    };
    for (const Case& c : cases) {
        // Each row removes its variable at the end; otherwise LC_ALL from the Japanese row would
        // outrank LANG in the rows after it.
        SCOPED_TRACE(c.value);
        ::setenv(c.variable, c.value, 1);
        EXPECT_EQ(GetUserDefaultLangID(), c.language);
        EXPECT_EQ(Info(LOCALE_IDEFAULTLANGUAGE), c.languageText);
        EXPECT_EQ(Info(LOCALE_IDEFAULTCODEPAGE), c.oem);
        EXPECT_EQ(Info(LOCALE_IDEFAULTANSICODEPAGE), c.ansi);
        ::unsetenv(c.variable);
    }
}

TEST_F(UserLocale, AllOverridesMessagesWhichOverridesLang)
{
    ::setenv("LANG", "de_DE.UTF-8", 1);
    ::setenv("LC_MESSAGES", "cs_CZ.UTF-8", 1);
    EXPECT_EQ(GetUserDefaultLangID(), 0x0405);
    ::setenv("LC_ALL", "pl_PL.UTF-8", 1);
    EXPECT_EQ(GetUserDefaultLangID(), 0x0415);
}

TEST_F(UserLocale, ShortBufferAndUnknownQueriesFail)
{
    ::setenv("LANG", "en_US.UTF-8", 1);
    wchar_t text[4];
    // The four digits and the terminator need 5 characters, so the buffer of 4 below is short by
    // just one.
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTLANGUAGE, nullptr, 0), 5);
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTLANGUAGE, text, 4), 0);
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, 0x7777, text, 4), 0);
    EXPECT_EQ(GetLocaleInfoW(0x7777, LOCALE_IDEFAULTLANGUAGE, text, 4), 0);
}

}
