/*
 * Checks what the whole library shares: initialisation, self-tests, handle checks, the last-error
 * slot and fatal errors. Refused calls are tested in process, with the slot read straight after
 * each one. Paths that end the program need another process: death tests match the fatal error
 * text, and a spawned probe has its output collected through a pipe and its exit status examined.
 */
#include "core/crypto/CryptoCipher.h"
#include "core/crypto/CryptoHash.h"
#include "core/crypto/CryptoKeyExchange.h"
#include "core/crypto/CryptoLib.h"
#include "core/crypto/CryptoSignature.h"

#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; it passes the current environment on to the
// spawned probe.
extern char** environ;

namespace {

// Recorded while this file's statics are constructed, after the start-up guard of the library
// (linked into this program) may or may not have run; the library must be usable either way.
const bool g_initialisedDuringStaticConstruction = CryptoLibInitialize();

TEST(CryptoLib, InitialisesDuringStaticConstructionAndAgainAtOnce)
{
    EXPECT_TRUE(g_initialisedDuringStaticConstruction);
    EXPECT_FALSE(CryptoLibInitFailed());
    CryptoSetLastError(CRYPTO_E_BAD_DATA);
    EXPECT_TRUE(CryptoLibInitialize());
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_DATA) << "initialisation leaves the slot as it is";
}

TEST(CryptoLib, SelfTestsPass)
{
    EXPECT_EQ(CryptoRunSelfTests(), nullptr);
}

// The casts hand live objects of one kind to the calls of another, so a non-null pointer alone
// must not be enough. Both objects are freed normally at the end, which shows that the refused
// calls, a refused free among them, left them usable.
TEST(CryptoLib, ForeignAndNullHandlesAreRefused)
{
    CryptoHash* hash = nullptr;
    ASSERT_TRUE(CryptoHashCreate(kCryptoHashMd5, &hash));
    CryptoCipher* cipher = nullptr;
    ASSERT_TRUE(CryptoCipherCreate(kCryptoCipherAes, &cipher));

    const std::int32_t mode = kCryptoModeEcb;
    EXPECT_FALSE(CryptoCipherSetParam(reinterpret_cast<CryptoCipher*>(hash), kCryptoCipherParamMode, &mode, 4));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_HANDLE);
    EXPECT_FALSE(CryptoHashUpdate(reinterpret_cast<CryptoHash*>(cipher), "x", 1));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_HANDLE);
    std::uint32_t size = 4;
    std::int32_t value = 0;
    EXPECT_FALSE(CryptoSignatureGetParam(reinterpret_cast<CRYPTO_SIGNATURE*>(hash), 1, &value, &size));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_HANDLE);
    EXPECT_FALSE(CryptoKeyExchangeFree(reinterpret_cast<CryptoKeyExchange*>(cipher)));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_HANDLE);

    EXPECT_FALSE(CryptoHashFree(nullptr));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_HANDLE);
    EXPECT_FALSE(CryptoSignatureFree(nullptr));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_HANDLE);

    EXPECT_TRUE(CryptoHashFree(hash));
    EXPECT_TRUE(CryptoCipherFree(cipher));
}

TEST(CryptoLib, LastErrorIsPerThread)
{
    CryptoSetLastError(CRYPTO_E_BAD_DATA);
    auto other = std::async(std::launch::async, [] {
        CryptoHash* h = nullptr;
        const bool created = CryptoHashCreate(3, &h);
        // The code has to be read on the worker thread, since the main thread has its own slot and
        // must still see the value it set.
        return std::make_pair(created, CryptoGetLastError());
    });
    ASSERT_EQ(other.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    const auto [created, code] = other.get();
    EXPECT_FALSE(created);
    EXPECT_EQ(code, CRYPTO_E_UNSUPPORTED);
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_DATA);
}

// The patterns are regular expressions, hence the escaped parentheses, and the anchors rule out
// extra output. An empty and a null detail both drop the colon as well.
TEST(CryptoLibDeathTest, FatalErrorWritesOneLineAndAborts)
{
    EXPECT_DEATH(CryptoFatalError("built-in test failed(PRNG:3)"),
                 "^zo-crypto fatal error: built-in test failed\\(PRNG:3\\)\n$");
    EXPECT_DEATH(CryptoFatalError(""), "^zo-crypto fatal error\n$");
    EXPECT_DEATH(CryptoFatalError(nullptr), "^zo-crypto fatal error\n$");
}

// The kernel's generator refusing at seeding must end the program, not leave a generator
// seeded from rand and the clock alone.
TEST(CryptoLib, FailedKernelSeedEndsTheProgramBeforeMain)
{
    int errPipe[2];
    ASSERT_EQ(pipe(errPipe), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both output streams of the child go into the pipe, so the text searched for at the end is
    // found whichever stream carries it.
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 1);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    std::string path = qvtest::BesideThisProgram(QV_FAILING_SEED_PROBE).string();
    char* argv[] = {path.data(), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end, or read would never report end of file and the loop
    // below would hang.
    close(errPipe[1]);
    std::string output;
    char buffer[512];
    ssize_t got;
    // Draining the pipe before waitpid matters: a child blocked on a full pipe would never exit.
    while ((got = read(errPipe[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, std::size_t(got));
    close(errPipe[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << output;
    // rfind with position 0 matches only at the start, so the message must come first, though more
    // text may follow.
    EXPECT_EQ(output.rfind("zo-crypto fatal error: could not initialize PRNG\n", 0), 0u) << output;
    EXPECT_EQ(output.find("generator ran"), std::string::npos);
}

}
