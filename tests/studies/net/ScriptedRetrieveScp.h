#pragma once
// A Study Root C-GET and C-MOVE SCP of the test's own on DCMTK's association API, on
// 127.0.0.1, for what real peers cannot be made to do on request: each retrieval sends the
// script's objects (C-GET: as C-STORE sub-operations on the same association; C-MOVE: over an
// association of its own to the destination port), then the script's final status with its
// Failed SOP Instance UID List, or breaks the connection off in the middle of an object. It
// records the requests and C-CANCELs it saw. Stopped and joined by the destructor.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace netpeers {

class ScriptedRetrieveScp {
public:
    struct Script {
        // Sent whole, in order, for every request; only those the request names at image level.
        std::vector<std::filesystem::path> objects;
        std::uint16_t finalStatus = 0x0000;
        std::vector<std::string> failedInstances; // the final response's Failed SOP Instance UID List
        std::string errorComment;                 // sent with the final response when not empty
        // After that many whole objects the next goes out half written and the connection is
        // closed; -1: never.
        int cutAfter = -1;
        // A request naming more than one instance is answered 0xC000 with nothing sent.
        bool refusesLists = false;
        // A C-CANCEL seen between sub-operations ends the retrieval with 0xFE00; without, the
        // retrieval goes on as if none had come.
        bool honoursCancel = true;
        // A C-CANCEL seen makes the peer fall silent: no further object, no final response,
        // until the requester gives up on the association.
        bool fallsSilentOnCancel = false;
        // C-MOVE: the objects go after the final response, to a requester that no longer waits.
        bool movesAfterFinal = false;
        // C-MOVE: the destination's port on 127.0.0.1, whatever AE title the request names.
        int moveDestinationPort = -1;
        std::string moveDestinationAeTitle;
        // Called on the peer's thread once a request is recorded, before anything is answered.
        std::function<void()> onRequest;
    };

    static constexpr char kAeTitle[] = "SCRIPTEDQR";

    explicit ScriptedRetrieveScp(Script script);
    ~ScriptedRetrieveScp();
    ScriptedRetrieveScp(const ScriptedRetrieveScp&) = delete;
    ScriptedRetrieveScp& operator=(const ScriptedRetrieveScp&) = delete;

    // Listens and waits until the port accepts; false when it does not come up.
    [[nodiscard]] bool Start();
    int Port() const { return m_port; }
    int CancelsSeen() const { return m_cancels.load(); }
    // The A-RELEASE requests it acknowledged; an association dropped or aborted counts none.
    int ReleasesSeen() const { return m_releases.load(); }
    // How many instances each request named (0 for study and series level), in order.
    std::vector<std::size_t> Requests() const;
    // Within the peers' patience, until the destination took that many objects after a final
    // response.
    [[nodiscard]] bool WaitForLateMoves(int count);

private:
    struct Association;
    void Serve();
    void ServeAssociation(Association& association);
    void Retrieve(Association& association, bool move, int context, std::uint16_t messageId,
                  const std::vector<std::string>& instances);
    // After a C-CANCEL it falls silent on: until the requester releases or drops the association.
    void AwaitEnd(Association& association);
    void Notify();

    Script m_script;
    int m_port = -1;
    std::atomic<int> m_cancels{0};
    std::atomic<int> m_releases{0};
    std::atomic<int> m_lateMoves{0};
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_lock; // Guards m_requests; pairs with m_changed.
    std::condition_variable m_changed;
    std::vector<std::size_t> m_requests;
    std::thread m_thread; // last: joined before the members above go
};

}
