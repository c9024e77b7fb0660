#pragma once
// The study loader's progress report: the record its subscribers receive, driven through the
// progress interface of the loading operations. Made on the loader's stack for one report, or
// once for a whole load; never shared between threads except through the subscribers' calls.
#include "studies/CEventHandler.h"
#include "studies/StudyLoadProgress.h"

#include <cstdint>

class CWorkerThread;

class LoadProgress : public CEventHandler, public StudyLoadProgress {
public:
    // `owner`: the loader whose stop request ends the operations; null never stops them.
    explicit LoadProgress(CWorkerThread* owner);

    // True unless the owner's stop has been requested.
    bool ShouldContinue() override;
    // Only when start < end: position = start, range = [start, end], step; then notifies.
    // Otherwise changes nothing, notifies nobody and fails.
    std::int32_t SetRange(std::uint32_t start, std::uint32_t end, std::uint32_t step) override;
    std::int32_t ResetPosition() override;
    // Advances by the step, never past the range end; notifies even at the end.
    std::int32_t StepIt() override;
    // Null empties the text.
    std::int32_t SetStatusText(const wchar_t* text) override;

    // Sets a state of the study (or of the job) and tells the subscribers, under the record lock.
    void ReportStudy(std::int32_t newState, StudyPtr newStudy);
    void ReportJob(std::int32_t newState, JobPtr newJob);

    CWorkerThread* ownerLoader = nullptr;
    std::int32_t step = 1;
};
