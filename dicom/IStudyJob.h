#pragma once
// The counted work that runs on a listed study (a retrieval, a load). Study records keep one
// reference to it so that the job lives as long as any record that shows it; the background
// loading builds its jobs on this base.
#include "core/events/counted_base.h"

class IStudyJob : public counted_base<IStudyJob> {
public:
    ~IStudyJob() override = default;

    // Whether image views prefetch the rest of a displayed series and the study, once loaded,
    // is fed object by object in the background: option bit 0x01 of the job's flags, read under
    // the job's lock. A job without option bits answers false.
    virtual bool PrefetchesImages() { return false; }

    // Takes `other` into this job when both describe the same work, locking the two jobs in
    // address order; whether it did. A job that merges nothing answers false.
    virtual bool Merge(IStudyJob& /*other*/, bool /*force*/) { return false; }

protected:
    IStudyJob() = default;
};
