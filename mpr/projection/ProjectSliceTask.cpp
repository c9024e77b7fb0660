/*
 * Adds one source slice to every accumulator of a projection, as a single worker job. The job owns
 * its argument, borrows the slice from the source and gives it back on every return after that,
 * and reports failure and progress through flags and a counter shared with its starter.
 */
#include "mpr/projection/CCalcMIPWorkerInfo.h"

#include "mpr/projection/CCalcMIP.h"
#include "mpr/projection/CSourceMIP.h"

#include <memory>

void ProjectSliceTask(void* argument)
{
    std::unique_ptr<CCalcMIPWorkerInfo> task(static_cast<CCalcMIPWorkerInfo*>(argument));
    if (!task || task->source == nullptr)
        return;
    const SourceSlice slice = task->source->GetSlice(task->sliceIndex);
    const auto fail = [&task] {
        if (task->failed != nullptr)
            task->failed->store(true);
    };
    void* line = task->GetLineBuffer();
    if (line == nullptr) {
        // Without a line buffer nothing can be projected: the job's result would be wrong.
        fail();
        task->source->ReleaseSlice(task->sliceIndex);
        return;
    }
    for (CEmptyMIP* accumulator : task->accumulators) {
        if (accumulator != nullptr &&
            !accumulator->AddSlice(task->sourceColumns, task->sourceRows, slice.samples, slice.columns, slice.rows,
                                   slice.columnOffset, slice.rowOffset, task->sliceIndex, line, task->lineBufferSize,
                                   task->mode))
            fail();
        // Looked at after each accumulator, so a cancelled job stops between two of them and does
        // not count as progress.
        if (task->cancelRequested != nullptr && task->cancelRequested->load()) {
            task->source->ReleaseSlice(task->sliceIndex);
            return;
        }
    }
    task->source->ReleaseSlice(task->sliceIndex);
    // A slice that an accumulator refused still counts here; only the failure flag tells the
    // difference.
    if (task->progressPosition != nullptr)
        task->progressPosition->fetch_add(1);
}
