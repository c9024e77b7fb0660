#pragma once
// What the checks of the viewer on the two-series store share: the store made in the work
// folder, a folder beside the program for the screenshots (emptied first), the viewer's home set
// to the Separated display mode, which shows one grid per series, and the start on the store
// with its study open.
#include "settings/ThumbnailPaneSettings.h"
#include "tests/TestProgramPaths.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/ViewerSession.h"
#include "tests/thumbnails/viewer/TwoSeriesStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include <unistd.h>

namespace thumbnailsviewer {

class TwoSeriesViewerTest : public ::testing::Test {
protected:
    // `screens`: the name of the screenshots' folder beside the program.
    explicit TwoSeriesViewerTest(std::string screens) : m_screens(std::move(screens)) {}

    std::filesystem::path ScreensFolder() const { return qvtest::BesideThisProgram(m_screens.c_str()); }
    // The screenshot last taken, kept in that folder under `name`.
    void KeepLastScreenshot(const std::string& name) const { qvtest::KeepLastScreenshot(ScreensFolder() / name); }

    void SetUp() override
    {
        m_store = MakeTwoSeriesStore(qvtest::WorkFolder() / "store", qvtest::WorkFolder() / "made");
        m_sessionStore.folder = m_store.folder;
        std::filesystem::remove_all(ScreensFolder());
        std::filesystem::create_directories(ScreensFolder());
    }

    // Before the start: a process fixes its settings store at the first use, and the writer is a
    // fork of this one, so this process reads settings only after it.
    static bool WriteSeparatedMode(qvtest::Session& session)
    {
        return session.WriteSettings([] {
            if (!Settings::SetThumbnailsMode(1))
                _exit(4);
        });
    }
    bool StartOnStore(qvtest::Session& session) const
    {
        return session.Start({"/localstudies", m_store.folder.string(), "/openstudy", m_store.studyUID});
    }

    TwoSeriesStore m_store;
    // The session's own record of a store: only its folder is the one started on.
    qvtest::StudyStore m_sessionStore;

private:
    std::string m_screens;
};

}
