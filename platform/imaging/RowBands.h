#pragma once
// The kit's split of a target's rows over its threads, for the loops of this folder only.
#include "platform/imaging/ImagingKit.h"

#include <algorithm>
#include <cstddef>
#include <exception>

namespace imaging {

// Below this many target samples a resize or filter runs on the calling thread: starting the
// team and meeting at its barrier cost more than the work saves. Measured with the resize
// benchmark (bench/platform/imaging) on a shared, loaded machine: a 512 x 512 cubic resize (about
// 1 ms on one thread) often ran slower on 4 threads, above all with the viewer's passive OpenMP
// wait, where each worker must be woken and scheduled; from about a million samples (3 to 4 ms
// of work) the split won back its start.
inline constexpr std::size_t kSplitSamples = std::size_t{1024} * 1024;

// Runs band(first, end) over rows [firstRow, endRow): in one call on the calling thread when
// `samples` is below kSplitSamples or one thread is set, else as one band per thread of the kit,
// each band a contiguous run of rows. A band writes only its own rows, so the result does not
// depend on the split. An exception of a band is raised again on the calling thread once every
// band has ended.
template <typename Band>
void ForEachRowBand(int firstRow, int endRow, std::size_t samples, const Band& band)
{
    const int rows = endRow - firstRow;
    const int threads = std::min(GetImagingThreadCount(), rows);
    if (threads <= 1 || samples < kSplitSamples) {
        band(firstRow, endRow);
        return;
    }
    std::exception_ptr failure;
#pragma omp parallel for schedule(static, 1) num_threads(threads)
    for (int b = 0; b < threads; ++b) {
        const int first = firstRow + static_cast<int>(static_cast<long long>(rows) * b / threads);
        const int end = firstRow + static_cast<int>(static_cast<long long>(rows) * (b + 1) / threads);
        try {
            band(first, end);
        } catch (...) {
#pragma omp critical(imaging_row_band_failure)
            {
                if (!failure)
                    failure = std::current_exception();
            }
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

}
