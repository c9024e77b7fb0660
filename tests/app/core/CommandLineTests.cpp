#include "tests/localstudies/StoredObjectTestSupport.h"

#include "app/core/CommandLine.h"
#include "app/state/Global_C.h"
#include "core/diagnostics/LogFile.h"
#include "localstudies/Studies.h"
#include "platform/base/Utf8.h"
#include "platform/registry/Registry.h"
#include "settings/DicomSettings.h"
#include "settings/Profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::wstring>;

class CommandLine : public storetest::StoreFixture {
protected:
    void SetUp() override
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvask Software");
        Profile::SetProgramFolder(L"/opt/program/");
        Settings::SetLocalStudiesPaths({});
        StoreFixture::SetUp();
    }
    void TearDown() override
    {
        Settings::SetLocalStudiesPaths({});
        StoreFixture::TearDown();
    }
};

TEST_F(CommandLine, TheFirstPassSetsFlagsLogAndFolders)
{
    const std::wstring b = (m_folder / "b").wstring();
    const struct {
        Arguments arguments;
        bool automation;
        bool touchScreen;
        bool log;
        bool dimse;
        std::wstring logFile;
        std::vector<std::wstring> paths; // the settings' list afterwards
        std::wstring folder;             // the override afterwards; empty: left as reset
    } cases[] = {
        {{L"qv", L"/LOG"}, false, false, true, false, L"", {L"/opt/program/"}, L""},
        {{L"qv", L"-LoG"}, false, false, true, false, L"", {L"/opt/program/"}, L""},
        {{L"qv", L"--automation"}, false, false, false, false, L"", {L"/opt/program/"}, L""},
        {{L"qv", L"-Embedding", L"--touch-screen-mode"}, true, true, false, false, L"", {L"/opt/program/"}, L""},
        {{L"qv", L"/logfile", L"/t"}, false, false, true, false, L"/t", {L"/opt/program/"}, L""},
        {{L"qv", L"/logfile", L"/tmp/\u00e9t\u00e9.log"}, false, false, true, false, L"/tmp/\u00e9t\u00e9.log", {L"/opt/program/"}, L""},
        {{L"qv", L"/localstudies", L"/m\u00e9dia"}, false, false, false, false, L"", {L"/m\u00e9dia/DICOMDIR"}, L"/m\u00e9dia/"},
        {{L"qv", L"/logfile"}, false, false, true, false, L"", {L"/opt/program/"}, L""},
        {{L"qv", L"--logdimse"}, false, false, true, true, L"", {L"/opt/program/"}, L""},
        {{L"qv", L"/dicomdir", L"A", L"/localstudies", b, L"/dicomdir", L"C"},
         false, false, false, false, L"", {b + L"/DICOMDIR", L"C"}, b + L"/"},
        {{L"qv", L"/localstudies", b}, false, false, false, false, L"", {b + L"/DICOMDIR"}, b + L"/"},
        {{L"qv", L"/localstudies", b + L"/"}, false, false, false, false, L"", {b + L"/DICOMDIR"}, b + L"/"},
        {{L"qv", L"/localstudies"}, false, false, false, false, L"", {L"/opt/program/"}, L""},
        {{L"qv", L"/dicomdir", L"/media/x/DICOMDIR", L"-DICOMDIR", L"y"},
         false, false, false, false, L"", {L"/media/x/DICOMDIR", L"y"}, L""},
    };
    for (const auto& c : cases) {
        Settings::SetLocalStudiesPaths({});
        Settings::SetLocalStudiesFolder(nullptr);
        const std::wstring described = c.arguments.back();
        const StartupSwitches switches = ReadStartupSwitches(c.arguments);
        EXPECT_EQ(switches.automation, c.automation) << described;
        EXPECT_EQ(switches.touchScreen, c.touchScreen) << described;
        EXPECT_EQ(switches.log.enabled, c.log) << described;
        EXPECT_EQ(switches.log.dimse, c.dimse) << described;
        EXPECT_EQ(platform::Utf8ToWide(switches.log.file.string()), c.logFile) << described;
        EXPECT_EQ(Settings::GetLocalStudiesPaths(), c.paths) << described;
        EXPECT_EQ(Settings::GetLocalStudiesFolder(), c.folder) << described;
    }
}

TEST_F(CommandLine, TheSecondPassChoosesAStoredStudy)
{
    const std::string ct = "1.3.6.1.4.1.5962.1.2.1.20040119072730.12322";
    const std::string mr = "1.3.6.1.4.1.5962.1.2.4.20040826185059.5457";
    const Arguments last{L"qv", L"/log", L"/openstudy"};
    // An empty store: nothing to choose.
    EXPECT_EQ(ReadStudyToOpen(last, *m_store).studyInstanceUID, "");

    ASSERT_TRUE(AddSample(storetest::kSamples / "CT_small.dcm", false));
    const struct {
        Arguments arguments;
        std::string chosen;
    } oneStudy[] = {
        {last, ct},
        {{L"qv", L"-OpenStudy", std::wstring(ct.begin(), ct.end())}, ct},
        {{L"qv", L"/openstudy", L"1.2.3"}, "1.2.3"},
        {{L"qv", L"/openstudy", L"/log"}, ""},
        {{L"qv", L"/openstudy", L"1.2.3", L"/openstudy"}, "1.2.3"},
        {{L"qv", L"/openstudy", L"1.2.3", L"/openstudy", L"/log"}, ""},
        {{L"qv", L"/log"}, ""},
    };
    for (const auto& c : oneStudy)
        EXPECT_EQ(ReadStudyToOpen(c.arguments, *m_store).studyInstanceUID, c.chosen) << c.arguments.back();
    // "/openstudy /log" chooses nothing and the first pass still turns logging on.
    EXPECT_TRUE(ReadStartupSwitches({L"qv", L"/openstudy", L"/log"}).log.enabled);

    ASSERT_TRUE(AddSample(storetest::kSamples / "MR_small.dcm", false));
    EXPECT_EQ(ReadStudyToOpen(last, *m_store).studyInstanceUID, "");
    EXPECT_EQ(ReadStudyToOpen({L"qv", L"--openstudy", std::wstring(mr.begin(), mr.end())}, *m_store).studyInstanceUID, mr);
}

// A study named on the command line that the store does not hold is kept for the devices, and a
// store folder that is not there holds nothing: one line each in the log names what was missing.
TEST_F(CommandLine, WhatTheSecondPassDoesNotFindIsNamedInTheLog)
{
    ASSERT_TRUE(AddSample(storetest::kSamples / "CT_small.dcm", false));
    const std::filesystem::path logPath = m_folder / "command-line.log";
    eventlog::logger& log = eventlog::TheLogger();
    ASSERT_TRUE(log.Open(logPath.string(), eventlog::logger::Mode::Truncate, eventlog::logger::Stamp::Seconds));
    EXPECT_EQ(ReadStudyToOpen({L"qv", L"/openstudy", L"1.2.826.0.1.3680043.10.1172.99"}, *m_store).studyInstanceUID,
              "1.2.826.0.1.3680043.10.1172.99");
    const std::filesystem::path missing = m_folder / "no-such-store";
    Settings::SetLocalStudiesFolder(missing.wstring().c_str());
    EXPECT_EQ(ReadStudyToOpen({L"qv", L"/openstudy"}).studyInstanceUID, "");
    log.Close();
    Global_C::Destroy();
    std::ifstream in(logPath);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const auto count = [&](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    };
    EXPECT_EQ(count("no study 1.2.826.0.1.3680043.10.1172.99; the devices are asked"), 1);
    EXPECT_EQ(count(missing.string() + " does not exist"), 1);
}

TEST_F(CommandLine, TheSecondPassTakesTheStoreOfTheState)
{
    Settings::SetLocalStudiesPaths({(m_folder / "state-store").wstring()});
    const utility::intrusive_ptr<LocalStudies::Studies> store = Global_C::Instance().GetLocalStudies();
    ASSERT_TRUE(store->Open(nullptr));
    utility::intrusive_ptr<LocalStudies::DicomObject> object(new LocalStudies::DicomObject(store));
    ASSERT_TRUE(object->CreateFromFile(storetest::kSamples / "MR_small.dcm", false));
    ASSERT_TRUE(store->AddObject(object, 1, 0));
    EXPECT_EQ(ReadStudyToOpen({L"qv", L"/openstudy"}).studyInstanceUID, "1.3.6.1.4.1.5962.1.2.4.20040826185059.5457");
    object = nullptr;
    Global_C::Destroy();
}

}
