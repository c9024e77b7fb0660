/*
 * Exercises how the program finds, checks and loads its language pack, how it asks for a language
 * on a first start, and how texts are read from a pack. The tests share the registry settings and
 * the process-wide resource handle, which the fixture clears and restores around each of them.
 * Paths that end the program run in a child process, where the exit code and error output can be
 * examined.
 */
#include "tests/app/core/AppTestSupport.h"
#include "tests/app/core/ChildProcess.h"
#include "tests/TestProgramPaths.h"

#include "app/core/HotKeyDispatcher.h"
#include "app/core/LanguageChoice.h"
#include "app/core/LanguagePacks.h"
#include "platform/registry/Registry.h"
#include "platform/resources/ResourceModule.h"
#include "settings/Profile.h"

#include <gtest/gtest.h>


#include <string>
#include <vector>

namespace {

class LanguagePacks : public ::testing::Test {
protected:
    void SetUp() override
    {
        apptest::TheApplication();
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvask Software");
        // Saved because loading a pack replaces the handle for the whole process; TearDown puts it
        // back even when a test stops at a failed assertion.
        m_resources = AfxGetResourceHandle();
    }
    void TearDown() override { AfxSetResourceHandle(m_resources); }

    HINSTANCE m_resources = nullptr;
};

TEST_F(LanguagePacks, AMissingPackFallsBackToEnglishAndLeavesTheSetting)
{
    const auto english = platform::LanguagePackPath(L"enu");
    ASSERT_TRUE(english);
    const struct {
        const wchar_t* language; // null: not set
    } cases[] = {{L"deu"}, {L"none"}, {L"enu"}, {nullptr}};
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(test.language ? test.language : L"(unset)")));
        if (test.language != nullptr)
            Profile::WriteString(L"Settings", L"Language", test.language);
        else
            RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvask Software");
        // Creates the shortcut dispatcher first, so that the check further down shows that loading
        // the resources removed it.
        CHotKeyInstance::GetInstance();
        apptest::TheApplication().LoadResourceLibrary();
        HMODULE pack = GetLanguageModule();
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(platform::PackModulePath(pack), english->wstring());
        EXPECT_EQ(AfxGetResourceHandle(), pack);
        EXPECT_FALSE(HotKeyInstanceExists());
        // The fallback must not overwrite the user's choice: "deu" stays stored although English
        // was loaded, and an unset language stays unset.
        EXPECT_EQ(Profile::ReadString(L"Settings", L"Language", L"(unset)"), test.language ? test.language : L"(unset)");
    }
}

TEST_F(LanguagePacks, OnlyAPackOfTheProgramsProductVersionIsTaken)
{
    const std::filesystem::path other = qvtest::BesideThisProgram(QV_OTHER_VERSION_PACK);
    ASSERT_TRUE(std::filesystem::exists(other));
    EXPECT_EQ(LoadLanguagePack(other), nullptr);
    // Refused and freed again.
    EXPECT_EQ(GetModuleHandleW(other.wstring().c_str()), nullptr);

    const auto english = platform::LanguagePackPath(L"enu");
    // The counterpart to the refusal above: the same function takes the English pack, so the null
    // result does not come from a loader that refuses everything.
    HMODULE same = LoadLanguagePack(*english);
    EXPECT_NE(same, nullptr);
    FreeLibrary(same);
    // Not a pack at all.
    EXPECT_EQ(LoadLanguagePack(qvtest::BesideThisProgram("test_app")), nullptr);
}

TEST_F(LanguagePacks, CodesThatNameNoPackFileFallBackWithoutAnyLoad)
{
    for (const wchar_t* code : {L"../x", L"enu/", L"", L"en", L"none"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(code)));
        EXPECT_EQ(LoadLanguageLibrary(code), nullptr);
        std::vector<std::wstring> asked;
        // The loader passed in records each code before it tries it, which makes the order of
        // attempts visible: the wanted code once, then "enu" once.
        LoadResourceLibraryWith(code, [&asked](const std::wstring& asking) {
            asked.push_back(asking);
            return LoadLanguageLibrary(asking);
        });
        EXPECT_EQ(asked, (std::vector<std::wstring>{code, L"enu"}));
        EXPECT_EQ(platform::PackModulePath(GetLanguageModule()), platform::LanguagePackPath(L"enu")->wstring());
    }
}

TEST_F(LanguagePacks, WithoutEnglishTheProgramSaysSoAndEndsWithCodeZero)
{
    // A child is needed because the call ends the process. Its loader fails for English too, so no
    // fallback is left.
    const apptest::ChildEnd end = apptest::RunInChild(
        [] { LoadResourceLibraryWith(L"deu", [](const std::wstring&) -> HMODULE { return nullptr; }); });
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_NE(end.errorOutput.find("Could not load resource DLL."), std::string::npos) << end.errorOutput;
    EXPECT_NE(end.errorOutput.find("Quenry Vada"), std::string::npos) << end.errorOutput;
}

// A language dialog that answers as told and counts its showings.
class ScriptedLanguageDialog final : public CSelectLanguageDlg {
public:
    explicit ScriptedLanguageDialog(bool ok) : m_ok(ok) {}
    // Stores a language only when it also answers true, so a cancelled dialog leaves the setting
    // unset.
    bool ChooseAndStore() override
    {
        ++shown;
        if (m_ok)
            Profile::WriteString(L"Settings", L"Language", L"enu");
        return m_ok;
    }
    int shown = 0;

private:
    bool m_ok;
};

TEST_F(LanguagePacks, OnlyTheFirstStartAsksForTheLanguage)
{
    // Until the options register the dialog, English is chosen when its pack is there.
    apptest::TheApplication().ChooseLanguage();
    EXPECT_EQ(Profile::ReadString(L"Settings", L"Language", L""), L"enu");

    ScriptedLanguageDialog dialog(true);
    RegisterLanguageDialog(&dialog);
    apptest::TheApplication().ChooseLanguage();   // a language is set: no question
    EXPECT_EQ(dialog.shown, 0);
    // Clearing the settings makes the next call a first start again, this time with a dialog
    // registered.
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvask Software");
    apptest::TheApplication().ChooseLanguage();
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(Profile::ReadString(L"Settings", L"Language", L""), L"enu");
    // The dialog is a local object, so its pointer must be withdrawn before the test returns.
    RegisterLanguageDialog(nullptr);
}

TEST_F(LanguagePacks, ACancelledChoiceEndsTheProgramWithCodeZero)
{
    const apptest::ChildEnd end = apptest::RunInChild([] {
        static ScriptedLanguageDialog cancelling(false);
        RegisterLanguageDialog(&cancelling);
        apptest::TheApplication().ChooseLanguage();
    });
    ASSERT_TRUE(end.exited);
    EXPECT_EQ(end.exitCode, 0);
}

TEST_F(LanguagePacks, PartsOfATextAreItsNonEmptyLines)
{
    HMODULE strings = LoadLibraryExW(qvtest::BesideThisProgram(QV_TEST_RESOURCES_PACK).wstring().c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(strings, nullptr);
    // The string function takes no module and reads from the current resource handle, so the test
    // pack has to be made current.
    AfxSetResourceHandle(strings);
    // Parts count from 0 and empty lines are skipped: "A\n\nB" has "A" as part 0 and "B" as part
    // 1. A negative part gives the whole text; a part past the end or an unknown id gives an empty
    // one.
    const struct {
        UINT id;
        int part;
        const wchar_t* text;
    } cases[] = {
        {100, 0, L"A"}, {100, 1, L"B"}, {100, 2, L""}, {100, -1, L"A\n\nB"},
        {101, 0, L"first"}, {101, 1, L"second"}, {101, 2, L""},
        {102, 0, L"single"}, {102, 1, L""}, {102, -3, L"single"},
        {999, 0, L""}, {999, -1, L""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(LoadResourceStringPart(test.id, test.part), test.text) << test.id << " part " << test.part;

    // Starts at 1 so that the zero written on failure can be told from a value left untouched. A
    // null module finds nothing, even though the pack is the current resource handle.
    DWORD size = 1;
    EXPECT_EQ(LoadResourceBlob(MAKEINTRESOURCEW(102), RT_STRING, nullptr, &size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_NE(LoadResourceBlob(MAKEINTRESOURCEW(102), RT_STRING, strings, &size), nullptr);
    EXPECT_GT(size, 0u);
    EXPECT_EQ(LoadResourceBlob(MAKEINTRESOURCEW(999), RT_STRING, strings, &size), nullptr);
    EXPECT_EQ(size, 0u);
    // The handle goes back before the pack is freed, so it does not name an unloaded module.
    AfxSetResourceHandle(m_resources);
    FreeLibrary(strings);
}

}
