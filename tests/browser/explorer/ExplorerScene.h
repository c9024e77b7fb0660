#pragma once
// The scene of the studies explorer's tests: the six Doe studies in the application's local store,
// their list published as the store's (so the search page lists them without searching), a
// headless screen of 1600 x 900, and a test main frame whose queue manager records the load
// requests it is handed instead of loading, with "OpenStudiesInBackground" on.
#include "browser/explorer/CStudiesExplorer.h"
#include "browser/explorer/CStudiesSearchDlg.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/window/InputFunctions.h"
#include "settings/CachedGetters.h"
#include "settings/SettingsCache.h"
#include "studies/CQueueManager.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "tests/MessageQueue.h"
#include "tests/browser/DoeStudiesStore.h"
#include "tests/browser/SelectOnly.h"
#include "tests/browser/TestListOwner.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/studies/StudyLoaderTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace explorertest {

// A queue manager that keeps each request as the caller made it and loads nothing.
class RecordingQueueManager final : public CQueueManager {
public:
    struct Request {
        std::vector<STUDY> studies;
        std::size_t jobs = 0;
        bool background = false;
        // The open-studies container's loaded studies when the request came.
        std::size_t loadedBefore = 0;
    };
    bool LoadStudies(IFrameWindow*, const std::vector<STUDY>& studies, const std::vector<JobPtr>& jobs,
                     bool background) override
    {
        std::lock_guard guard(m_lock);
        m_requests.push_back({studies, jobs.size(), background, OpenStudies().GetLoadedStudies().size()});
        return true;
    }
    std::vector<Request> Requests()
    {
        std::lock_guard guard(m_lock);
        return m_requests;
    }

private:
    std::mutex m_lock;
    std::vector<Request> m_requests;
};

class ExplorerScene : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(browsertest::kBrowserTestHome);
        m_host = platform::UseHeadlessDisplay({{{0, 0, 1600, 900}, {0, 0, 1600, 900}, true}});
        ASSERT_TRUE(m_host);
        platform::ResetInputState();
        ASSERT_NO_FATAL_FAILURE(m_doe.Open(m_services));
        m_frames.frames->mainFrame.manager = &m_queue;
        m_background = Settings::GetOpenStudiesInBackground();
        Settings::SetOpenStudiesInBackground(true);
    }
    void TearDown() override
    {
        qvtest::DrainQueue();
        Settings::SetOpenStudiesInBackground(m_background);
        Settings::ResetCache();
        OpenStudies().ClearLoadedStudies();
        HeadlessDialogTest::TearDown();
    }

    // The row of the search page's list selected alone.
    static void SelectOnly(CStudiesSearchDlg& page, int row)
    {
        browsertest::SelectOnly(page.GetList().GetSafeHwnd(), row);
    }

    browsertest::TestListServices m_services;
    browsertest::DoeStudiesStore m_doe;
    RecordingQueueManager m_queue;
    loadingtest::FramesGuard m_frames; // Its main frame hands out m_queue.
    bool m_background = false;
};

}
