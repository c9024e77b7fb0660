/*
 * Checks that a QuietNetworkLog object holds the "dcmtk.dcmnet" logger at INFO or quieter while it
 * lives, and that the level returns once the last of several overlapping objects is gone. One test
 * replays scripted openings, endings and level changes on a single thread and looks at the logger
 * after each step; the other runs short spells on eight threads at once. Both work on one logger
 * shared by the whole process, so the fixture saves its level before a test and sets it again
 * afterwards.
 */
#include "core/diagnostics/QuietNetworkLog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace {

using dcmtk::log4cplus::LogLevel;

OFLogger Network()
{
    return OFLog::getLogger("dcmtk.dcmnet");
}

// Each test leaves the logger as the program's other tests expect it.
class QuietNetworkLogTest : public ::testing::Test {
protected:
    void SetUp() override { m_before = eventlog::NetworkLogLevel(); }
    // GoogleTest runs this even after a failed expectation, so a failing case cannot pass its
    // level on to the next test.
    void TearDown() override { eventlog::SetNetworkLogLevel(m_before); }

private:
    LogLevel m_before = 0;
};

TEST_F(QuietNetworkLogTest, OverlappingSpellsEndWithTheLastAndKeepTheLevelSetMeanwhile)
{
    enum class Step { OpenA, OpenB, EndA, EndB, SetDebug, SetWarn };
    struct Case {
        const char* name;
        LogLevel start;
        std::vector<std::pair<Step, LogLevel>> steps; // each step and the logger's level after it
        LogLevel after;                               // the level once every spell ended
    };
    const LogLevel kDebug = OFLogger::DEBUG_LOG_LEVEL;
    const LogLevel kInfo = OFLogger::INFO_LOG_LEVEL;
    const LogLevel kWarn = OFLogger::WARN_LOG_LEVEL;
    const LogLevel kTrace = OFLogger::TRACE_LOG_LEVEL;
    // A higher log4cplus level is a quieter one. In the third case the logger starts at WARN, so
    // opening A changes nothing. Setting DEBUG during the spell shows as INFO only, and ending A
    // keeps INFO because B is still open. Ending B then brings out the DEBUG that was asked for,
    // not the WARN from the start.
    const Case cases[] = {
        {"the first spell ends while the second reads",
         kDebug,
         {{Step::OpenA, kInfo}, {Step::OpenB, kInfo}, {Step::EndA, kInfo}, {Step::EndB, kDebug}},
         kDebug},
        {"the spells end in the order they began",
         kTrace,
         {{Step::OpenA, kInfo}, {Step::OpenB, kInfo}, {Step::EndB, kInfo}, {Step::EndA, kTrace}},
         kTrace},
        {"the exchanges are switched on during a spell",
         kWarn,
         {{Step::OpenA, kWarn},
          {Step::SetDebug, kInfo},
          {Step::OpenB, kInfo},
          {Step::EndA, kInfo},
          {Step::EndB, kDebug}},
         kDebug},
        {"the exchanges are switched off during a spell",
         kDebug,
         {{Step::OpenA, kInfo}, {Step::SetWarn, kWarn}, {Step::EndA, kWarn}},
         kWarn},
        {"a logger quieter than the spell is left alone", kWarn, {{Step::OpenA, kWarn}, {Step::EndA, kWarn}}, kWarn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eventlog::SetNetworkLogLevel(c.start);
        // Optionals let a spell begin and end at a chosen step. Nested scopes could only end the
        // spells in reverse order.
        std::optional<eventlog::QuietNetworkLog> a;
        std::optional<eventlog::QuietNetworkLog> b;
        int index = 0;
        for (const auto& [step, level] : c.steps) {
            SCOPED_TRACE(index++);
            switch (step) {
            case Step::OpenA:
                a.emplace();
                break;
            case Step::OpenB:
                b.emplace();
                break;
            case Step::EndA:
                a.reset();
                break;
            case Step::EndB:
                b.reset();
                break;
            case Step::SetDebug:
                eventlog::SetNetworkLogLevel(kDebug);
                break;
            case Step::SetWarn:
                eventlog::SetNetworkLogLevel(kWarn);
                break;
            }
            EXPECT_EQ(Network().getLogLevel(), level);
        }
        // Closes a spell that a script might leave open; reset does nothing on an optional that is
        // already empty.
        a.reset();
        b.reset();
        EXPECT_EQ(Network().getLogLevel(), c.after);
        EXPECT_EQ(eventlog::NetworkLogLevel(), c.after);
    }
}

TEST_F(QuietNetworkLogTest, SpellsOnManyThreadsNeverLetTheDetailThroughAndRestoreTheLevel)
{
    // The start must be DEBUG: from a quieter level the count below would stay zero even if the
    // spells did nothing.
    eventlog::SetNetworkLogLevel(OFLogger::DEBUG_LOG_LEVEL);
    std::atomic<int> detailed{0};
    std::vector<std::thread> threads;
    threads.reserve(8);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                // Lives to the end of the iteration, so the check below falls inside this spell
                // while spells on other threads end around it.
                const eventlog::QuietNetworkLog quiet;
                if (Network().isEnabledFor(OFLogger::DEBUG_LOG_LEVEL))
                    ++detailed;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(detailed.load(), 0) << "spells in which a received request would have been dumped";
    EXPECT_EQ(Network().getLogLevel(), OFLogger::DEBUG_LOG_LEVEL);
}

}
