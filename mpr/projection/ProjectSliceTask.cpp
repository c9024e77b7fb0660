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
    void* line = task->GetLineBuffer();
    for (CEmptyMIP* accumulator : task->accumulators) {
        // Without a line buffer nothing can be projected; the rows then show the background
        // value, as for a slice the source cannot deliver.
        const void* samples = line != nullptr ? slice.samples : nullptr;
        if (accumulator != nullptr)
            (void)accumulator->AddSlice(task->sourceColumns, task->sourceRows, samples, slice.columns, slice.rows,
                                        slice.columnOffset, slice.rowOffset, task->sliceIndex, line,
                                        line != nullptr ? task->lineBufferSize : 0, task->mode);
        if (task->cancelRequested != nullptr && task->cancelRequested->load()) {
            task->source->ReleaseSlice(task->sliceIndex);
            return;
        }
    }
    task->source->ReleaseSlice(task->sliceIndex);
    if (task->progressPosition != nullptr)
        task->progressPosition->fetch_add(1);
}
