/*
 * Turns the progress calls of a loading operation into changes of one record, each followed by
 * Notify under the same lock, so that subscribers see values that belong together. SetRange sets
 * the start, end and step that ResetPosition and StepIt then use.
 */
#include "studies/LoadProgress.h"

#include "studies/CJob.h"
#include "studies/CWorkerThread.h"
#include "studies/Study_C.h"

#include <algorithm>
#include <mutex>
#include <utility>

LoadProgress::LoadProgress(CWorkerThread* owner) : ownerLoader(owner) {}

bool LoadProgress::ShouldContinue()
{
    // Polls an atomic flag without taking the record lock.
    return ownerLoader == nullptr || !ownerLoader->cancelRequested.load();
}

std::int32_t LoadProgress::SetRange(std::uint32_t start, std::uint32_t end, std::uint32_t newStep)
{
    std::lock_guard guard(lock);
    // An empty range is refused too: 0 to 0 fails and leaves the earlier range in place.
    if (!(start < end))
        return kFailure;
    position = start;
    rangeStart = start;
    rangeEnd = end;
    step = static_cast<std::int32_t>(newStep);
    Notify(*this);
    return kSuccess;
}

std::int32_t LoadProgress::ResetPosition()
{
    std::lock_guard guard(lock);
    position = rangeStart;
    Notify(*this);
    return kSuccess;
}

std::int32_t LoadProgress::StepIt()
{
    std::lock_guard guard(lock);
    // Signed, as positions are counted: a step past the end stops at the end.
    const std::int64_t next = static_cast<std::int64_t>(position) + step;
    // The 64-bit sum cannot overflow before it is capped: position 90 with step 20 and end 100
    // gives 100.
    position = static_cast<std::uint32_t>(std::min<std::int64_t>(next, rangeEnd));
    Notify(*this);
    return kSuccess;
}

std::int32_t LoadProgress::SetStatusText(const wchar_t* newText)
{
    std::lock_guard guard(lock);
    // Copied, so the caller's buffer may go away after the call.
    text = newText != nullptr ? std::wstring(newText) : std::wstring();
    Notify(*this);
    return kSuccess;
}

void LoadProgress::ReportStudy(std::int32_t newState, StudyPtr newStudy)
{
    std::lock_guard guard(lock);
    SetStudyState(newState, std::move(newStudy));
    Notify(*this);
}

void LoadProgress::ReportJob(std::int32_t newState, JobPtr newJob)
{
    std::lock_guard guard(lock);
    SetJobState(newState, std::move(newJob));
    Notify(*this);
}
