/*
 * Checks how endpoint files in a folder are judged live or dead: a pair counts as live while some
 * process holds the flock on its lock file, whatever files exist. Each test gets an empty folder,
 * fills it through Make and looks at what remains after the sweep.
 */
#include "platform/access/AutomationEndpoint.h"
#include "platform/ipc/UniqueFd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A private temporary folder, removed at the end.
class EndpointFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the six X characters, so this has to be a writable
        // array and not a literal.
        char name[] = "/tmp/qv-endpoints-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        m_path = name;
        m_folder.Reset(open(name, O_DIRECTORY | O_RDONLY | O_CLOEXEC));
        ASSERT_TRUE(m_folder.IsValid());
    }
    void TearDown() override { std::filesystem::remove_all(m_path); }

    // Creates an empty file. A caller that drops the result closes the descriptor at once, but the
    // file stays in the folder.
    platform::UniqueFd Make(const std::string& name)
    {
        return platform::UniqueFd(openat(m_folder.Get(), name.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600));
    }
    bool Exists(const std::string& name) const { return faccessat(m_folder.Get(), name.c_str(), F_OK, 0) == 0; }

    std::string m_path;
    platform::UniqueFd m_folder;
};

}

TEST_F(EndpointFolder, OnlyPairsWhoseLockIsHeldAreLiveAndTheOthersAreSwept)
{
    // Has to stay open until the end, because closing the descriptor would drop the flock and turn
    // pair 41 into a dead one.
    const platform::UniqueFd held = Make(platform::AutomationLockName(41));
    ASSERT_EQ(flock(held.Get(), LOCK_EX), 0);
    Make(platform::AutomationSocketName(41));
    Make(platform::AutomationLockName(42));   // left by a process that died
    Make(platform::AutomationSocketName(42));
    Make("automation-41.sock.new-7");   // its server is still starting
    Make("automation-43.sock.new-9");   // its server died while starting
    Make("automation-x.lock");
    Make("automation-.lock");
    Make("other.lock");

    // 42 has both files but no lock holder, and the malformed names yield no process id, so 41
    // alone is listed.
    EXPECT_EQ(platform::ListLiveAutomationServers(m_folder.Get()), std::vector<pid_t>{41});
    platform::RemoveDeadAutomationEndpoints(m_folder.Get());
    EXPECT_TRUE(Exists("automation-41.sock"));
    EXPECT_TRUE(Exists("automation-41.lock"));
    EXPECT_FALSE(Exists("automation-42.sock"));
    EXPECT_FALSE(Exists("automation-42.lock"));
    EXPECT_TRUE(Exists("automation-41.sock.new-7"));
    EXPECT_FALSE(Exists("automation-43.sock.new-9"));
    EXPECT_TRUE(Exists("automation-x.lock")) << "not a name of the channel's";
    EXPECT_TRUE(Exists("other.lock"));
}
