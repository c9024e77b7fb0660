#pragma once
// The fixture of the checks of the real viewer: the store folder they all start the viewer on,
// made once for the run, and the folder "e2e-screens" beside the test program where every check
// keeps what the screen showed. The checks of several files share it, so it is one type of a
// named namespace.
#include "tests/TestProgramPaths.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/ViewerSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qvtest {

// Where the checks' screenshots go: "e2e-screens" beside this program.
inline const std::filesystem::path& ScreensFolder()
{
    static const std::filesystem::path folder = BesideThisProgram("e2e-screens");
    return folder;
}

// Keeps what the screen shows now as a PNG of that folder.
inline void KeepScreenNow(const std::string& name)
{
    int status = 0;
    Run("import -window root png:'" + (ScreensFolder() / (name + ".png")).string() + "'", status);
    EXPECT_EQ(status, 0) << name;
}

// What a row of a table of user actions found wrong; empty when it passed.
using RowCheck = std::function<std::string(Session&)>;

struct Row {
    const char* name;
    RowCheck run;
};

class ViewerEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_store = new StudyStore(MakeStudyStore(WorkFolder() / "store"));
        std::filesystem::remove_all(ScreensFolder());
        std::filesystem::create_directories(ScreensFolder());
    }
    static void TearDownTestSuite()
    {
        delete s_store;
        s_store = nullptr;
    }

    // Keeps what the screen shows now as the row's PNG.
    static void KeepScreen(int number, const std::string& name)
    {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%02d-", number);
        KeepScreenNow(prefix + name);
    }

    // Runs the rows one after the other, each with its screenshot kept.
    static void RunRows(Session& session, const std::vector<Row>& rows, int& number)
    {
        using Clock = std::chrono::steady_clock;
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            const Clock::time_point start = Clock::now();
            const std::string failure = row.run(session);
            KeepScreen(++number, row.name);
            EXPECT_EQ(failure, "") << row.name;
            // What each row took, for a run that comes close to its time limit.
            std::printf("row %s: %.1f s\n", row.name, std::chrono::duration<double>(Clock::now() - start).count());
            std::fflush(stdout);
        }
    }

    inline static StudyStore* s_store = nullptr;
};

}
