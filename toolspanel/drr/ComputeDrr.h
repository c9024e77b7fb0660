#pragma once
// The computation of a digitally reconstructed radiograph for a reprojection view: for every
// pixel of the job's square detector a ray from a point source 1000 mm from the target through
// the slices of the job's selection, the samples met along it summed. It runs on a worker thread
// while a modal progress window watches; what it has to tell the user goes to that window
// (WM_WORKER_MESSAGEBOX), and its result goes into the job, which the page then applies to the
// view (ApplyDrrJob). It answers 0 in every case.
#include "toolspanel/drr/DrrJob.h"
#include "toolspanel/drr/DrrLoading.h"

#include <cstdint>

class CWorkerThread;

namespace toolspanel {

std::intptr_t ComputeDrr(DrrJob& job, CWorkerThread& worker);
std::intptr_t ComputeDrr(DrrJob& job, CWorkerThread& worker, const DrrLoading& loading);
}
