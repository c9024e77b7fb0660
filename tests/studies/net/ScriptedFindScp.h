#pragma once
// A C-FIND SCP of the test's own on DCMTK's DcmSCP, on 127.0.0.1, for what real peers cannot be
// made to do on request: each query gets `answers` pending study-level answers (Study Instance
// UIDs 1.2.826.0.1.3680043.10.1.<n>, from 1) and then the final status, or, when `silent`,
// nothing at all. It records the queries and C-CANCELs it saw. Stopped and joined by the
// destructor (within its one-second connection timeout).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace netpeers {

class ScriptedFindScp {
public:
    struct Script {
        int answers = 0;
        std::uint16_t finalStatus = 0x0000;
        std::string errorComment; // sent with a failure status when not empty
        bool silent = false;
    };

    static constexpr char kAeTitle[] = "SCRIPTED";

    explicit ScriptedFindScp(Script script);
    ~ScriptedFindScp();
    ScriptedFindScp(const ScriptedFindScp&) = delete;
    ScriptedFindScp& operator=(const ScriptedFindScp&) = delete;

    // Listens and waits until the port accepts; false when it does not come up.
    [[nodiscard]] bool Start();
    int Port() const { return m_port; }
    int QueriesSeen() const { return m_queries.load(); }
    int CancelsSeen() const { return m_cancels.load(); }
    // Wait, within the peers' patience, until that many queries or C-CANCELs were seen.
    [[nodiscard]] bool WaitForQueries(int count);
    [[nodiscard]] bool WaitForCancels(int count);

private:
    class Scp;
    void Count(std::atomic<int>& counter);
    bool WaitFor(const std::atomic<int>& counter, int count);
    Script m_script;
    int m_port = -1;
    std::atomic<int> m_queries{0};
    std::atomic<int> m_cancels{0};
    std::atomic<bool> m_stop{false};
    std::mutex m_seenLock; // Pairs with m_seen: the SCP's thread notifies after each count changes.
    std::condition_variable m_seen;
    std::unique_ptr<Scp> m_scp;
    std::thread m_thread; // last: joined before the members above go
};

}
