#pragma once
// The counted work that runs on a listed study (a retrieval, a load). Study records keep one
// reference to it so that the job lives as long as any record that shows it; the background
// loading builds its jobs on this base.
#include "core/events/counted_base.h"

class IStudyJob : public counted_base<IStudyJob> {
public:
    ~IStudyJob() override = default;

protected:
    IStudyJob() = default;
};
