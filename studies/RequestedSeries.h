#pragma once
// The process-wide registry of requested studies and series: which received objects are wanted.
// Each study counts its registrations; each series of it counts its own, and the empty series
// text stands for the whole study.
//
// Its lock is a critical section that the import also holds while it places images into series;
// it comes before the series, dictionary and study locks.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class RequestedSeries {
public:
    struct Entry {
        std::int32_t count = 0;
        std::map<std::string, std::int32_t> series;
    };

    static RequestedSeries& Instance();

    // One registration of the study with these series; none or an empty list: the whole study.
    void Register(const std::string& studyInstanceUid, const std::vector<std::string>* seriesInstanceUids);
    // Takes back one registration: a study registered once leaves the registry; otherwise each
    // listed series (or the whole-study entry) is counted down, up to the first series that is
    // not registered. Unknown studies are left alone.
    void Unregister(const std::string& studyInstanceUid, const std::vector<std::string>* seriesInstanceUids);
    // Whether the study is registered for the series, or as a whole.
    bool IsRequested(const std::string& studyInstanceUid, const std::string& seriesInstanceUid);

    // A copy of the study's entry; false when it is not registered.
    [[nodiscard]] bool GetEntry(const std::string& studyInstanceUid, Entry& entry);
    // Forgets every registration (a program that starts again, and tests).
    void Clear();

    // The registry's lock, for the import's placement of images.
    std::recursive_mutex& GetLock() { return m_lock; }

private:
    RequestedSeries() = default;

    std::recursive_mutex m_lock; // Guards m_studies.
    std::map<std::string, Entry> m_studies;
};
