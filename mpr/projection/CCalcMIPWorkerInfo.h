#pragma once
// One queued task of a projection job: the slice of one index projected into all 36 directions.
// The task owns its line buffer (from its own pool) and nothing else; the job's source and
// accumulators outlive the work queue that runs the task.
#include "mpr/projection/CMem4B.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

class CEmptyMIP;
class CSourceMIP;

class CCalcMIPWorkerInfo : public CMem4B {
public:
    // The scratch line of lineBufferSize bytes (rounded up to a multiple of 4), made on first
    // use; null when the memory cannot be had.
    void* GetLineBuffer()
    {
        if (lineBuffer == nullptr)
            lineBuffer = Allocate((lineBufferSize + 3) & ~static_cast<std::size_t>(3), true);
        return lineBuffer;
    }

    const std::atomic<bool>* cancelRequested = nullptr; // the job's
    void* lineBuffer = nullptr;
    std::int32_t sliceIndex = 0;
    std::int32_t sourceColumns = 0;
    std::int32_t sourceRows = 0;
    std::int32_t mode = 0;
    std::size_t lineBufferSize = 0; // bytes
    CSourceMIP* source = nullptr;
    std::vector<CEmptyMIP*> accumulators;
    std::atomic<std::int32_t>* progressPosition = nullptr; // the job's
    // The job's: set when the task could not project its slice (no line buffer, or an
    // accumulator refused it), so that the job hands over no result with background rows.
    std::atomic<bool>* failed = nullptr;
};

// The work-queue function of one task: `argument` is a CCalcMIPWorkerInfo made with new, which
// the function deletes.
void ProjectSliceTask(void* argument);
