#pragma once
// What the study loader tells interested windows: which study was queued, started, loaded or
// cancelled, which retrieval job it waits for, and how far the current study's load has come.
// Subscribers live in one process-wide table; they are called on the reporting thread (usually
// the loader's worker thread), must copy what they need and must not wait for an interface
// thread while called.
#include "core/events/intrusive_ptr.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

class CJob;
class Study_C;

class StudyLoadProgress {
public:
    // The reported states. 1 is not used.
    enum State : std::int32_t {
        kQueued = 0,          // the study was put into the loader's queue
        kWaitingForJob = 2,   // the loader waits for the study's retrieval job
        kJobNotCompleted = 3, // the study's retrieval job ended otherwise than completed
        kJobCompleted = 4,    // the study's retrieval job completed
        kStarted = 5,         // loading of the study started
        kLoading = 6,         // the objects are being loaded: range, position and text change
        kLoaded = 7,          // the study is loaded and open
        kCancelled = 8,       // removed from the queue or interrupted
    };

    using StudyPtr = utility::intrusive_ptr<Study_C>;
    using JobPtr = utility::intrusive_ptr<CJob>;
    using Subscriber = std::function<void(const StudyLoadProgress&)>;

    StudyLoadProgress();
    virtual ~StudyLoadProgress();
    StudyLoadProgress(const StudyLoadProgress&) = delete;
    StudyLoadProgress& operator=(const StudyLoadProgress&) = delete;

    // Under the process-wide lock: hands out the next number (the first is 1, numbers are never
    // reused) and keeps `subscriber` under it.
    static std::uint64_t Subscribe(Subscriber subscriber);
    // Number 0 or an unknown number does nothing.
    static void Unsubscribe(std::uint64_t number);
    // Calls every subscriber in number order, under the process-wide lock. The next entry is
    // looked up again after each call, so a subscriber may subscribe or unsubscribe (itself
    // included) while it is called; one added with a greater number is called in the same walk.
    static void Notify(const StudyLoadProgress& progress);

    // Copies the range, position and text; for subscribers, on the record they are handed.
    void GetRange(std::uint32_t& start, std::uint32_t& end, std::uint32_t& position,
                  std::wstring& text) const;

    // A state that refers to a study sets the study and clears the job; one that refers to a job
    // sets the job and clears the study. Both under the record lock; nobody is notified.
    void SetStudyState(std::int32_t newState, StudyPtr newStudy);
    void SetJobState(std::int32_t newState, JobPtr newJob);

    std::int32_t state = kQueued;
    StudyPtr study;
    JobPtr job;
    std::uint32_t rangeStart = 0;
    std::uint32_t rangeEnd = 0;
    std::uint32_t position = 0;
    std::wstring text;
    // Guards the fields while they change and while subscribers are called. Taken before the
    // process-wide subscriber lock.
    mutable std::recursive_mutex lock;
};
