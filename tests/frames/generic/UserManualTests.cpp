// Opening the user manual from the program's folder with a stand-in opener placed first on PATH
// that writes its arguments into a pipe the test reads; the boxes land in the message-box record.
// The cases place manuals in the one program folder, so they run one after the other in one
// process, never side by side.
#include "frames/generic/UserManual.h"

#include "app/core/CQuenryApp.h"
#include "platform/base/FormatMessage.h"
#include "platform/base/LastError.h"
#include "platform/base/Utf8.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "settings/GeneralTextSettings.h"
#include "settings/SettingsCache.h"
#include "tests/StandInOpener.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace usermanual_tests {

namespace fs = std::filesystem;

class UserManual : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_opener.Ready());
        m_programFolder = fs::path(platform::WideToUtf8(GetModuleFolder()));
        // A manual already lying there would decide which file opens, so the case ends before its
        // body runs.
        for (const char* name : {"Quenry_enu.pdf", "Quenry_deu.pdf"})
            ASSERT_FALSE(fs::exists(m_programFolder / name)) << "left by someone else: " << name;
        // German makes the language's own manual a different file from the English fallback; with
        // English the two could not be told apart.
        ASSERT_TRUE(Settings::SetLanguage(L"deu"));
        platform::ClearRecordedMessageBoxCalls();
    }
    void TearDown() override
    {
        // Removing a file that does not exist is no error, so cases that placed one manual or none
        // pass through here too.
        for (const char* name : {"Quenry_enu.pdf", "Quenry_deu.pdf"})
            fs::remove(m_programFolder / name);
        platform::ClearRecordedMessageBoxCalls();
    }
    void UseOpenerFolder(const char* folder) { m_opener.UseFolder(folder); }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // opener can be started.
    void PlaceManual(const char* name) { std::ofstream(m_programFolder / name) << "%PDF"; }
    std::string ReadArguments() { return m_opener.ReadArguments(); }

    qvtest::StandInOpener m_opener{"qv-manual"};
    fs::path m_programFolder;
};

TEST_F(UserManual, WithoutTheLanguagesManualTheEnglishOneOpens)
{
    UseOpenerFolder("bin");
    PlaceManual("Quenry_enu.pdf");
    frames::OpenUserManual(nullptr);
    EXPECT_EQ(ReadArguments(), "1|" + (m_programFolder / "Quenry_enu.pdf").string() + "|");
    EXPECT_TRUE(platform::RecordedMessageBoxCalls().empty());

    // The English manual is still there, so this shows a preference between two files and not just
    // the only one found.
    PlaceManual("Quenry_deu.pdf");
    frames::OpenUserManual(nullptr);
    EXPECT_EQ(ReadArguments(), "1|" + (m_programFolder / "Quenry_deu.pdf").string() + "|") << "the language's own";
}

TEST_F(UserManual, WithNeitherManualTheMissingFileIsNamedAboveTheSystemsText)
{
    UseOpenerFolder("bin");
    frames::OpenUserManual(nullptr);
    // The reason is fetched from the system at run time, so the comparison holds in whatever
    // language the system words it.
    wchar_t reason[256] = L"";
    ASSERT_GT(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_FILE_NOT_FOUND, 0, reason, 256, nullptr), 0u);
    // With German set it is still the English file that is named, the fallback and not the
    // language's own.
    const std::wstring expected = platform::Utf8ToWide((m_programFolder / "Quenry_enu.pdf").string()) + L"\n\n" + reason;
    const auto calls = platform::RecordedMessageBoxCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, expected);
    EXPECT_EQ(calls[0].style & MB_TYPEMASK, MB_OK);
}

TEST_F(UserManual, AViewerThatDoesNotStartGetsTheHintWithAWarning)
{
    // The manual exists here, so what fails is the start of the viewer and not the search for the
    // file.
    UseOpenerFolder("nothing");
    PlaceManual("Quenry_enu.pdf");
    frames::OpenUserManual(nullptr);
    const auto calls = platform::RecordedMessageBoxCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, LoadStringText(IDS_INSTALL_ACRO_READER_FOR_XQV_MAN));
    // Two empty texts would also compare equal, so the hint has to have loaded.
    EXPECT_FALSE(calls[0].text.empty());
    EXPECT_EQ(calls[0].style & MB_ICONMASK, MB_ICONWARNING);
}

}
