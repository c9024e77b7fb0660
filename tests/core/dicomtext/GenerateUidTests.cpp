#include "core/dicomtext/GenerateUid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* kRoot = "1.3.6.1.4.1.32473.2.5.10";

// The random bytes are taken from the kernel a block at a time: across several blocks, and on
// threads with blocks of their own, no UID comes twice.
TEST(GenerateUidBlocks, ManyUidsOnSeveralThreadsAreAllDistinct)
{
    constexpr int kPerThread = 500;
    std::vector<std::vector<std::string>> made(4);
    std::vector<std::thread> threads;
    threads.reserve(made.size());
    for (auto& list : made) {
        threads.emplace_back([&list] {
            list.reserve(kPerThread);
            for (int i = 0; i < kPerThread; ++i)
                list.push_back(GenerateUid(kRoot));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::set<std::string> all;
    for (const auto& list : made)
        all.insert(list.begin(), list.end());
    EXPECT_EQ(all.size(), made.size() * kPerThread);
}

// A child process made while the parent holds random bytes it has not handed out yet must not
// hand out the same ones: its next UID differs from the parent's next UID.
TEST(GenerateUidBlocks, AForkedChildDoesNotRepeatTheParentsNextUid)
{
    static_cast<void>(GenerateUid(kRoot)); // the parent now holds the rest of a block
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string uid = GenerateUid(kRoot);
        const ssize_t written = ::write(pipe[1], uid.data(), uid.size());
        ::_exit(written == static_cast<ssize_t>(uid.size()) ? 0 : 1);
    }
    ::close(pipe[1]);
    const std::string parent = GenerateUid(kRoot);
    char buffer[80] = {};
    const ssize_t read = ::read(pipe[0], buffer, sizeof buffer - 1);
    ::close(pipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GT(read, 0);
    EXPECT_NE(std::string(buffer, static_cast<std::size_t>(read)), parent);
}

}
