#include "studies/StudyLoadJob.h"

#include "studies/Study_C.h"

#include <mutex>
#include <utility>

namespace {

std::mutex g_loadJobMakerLock;
IStudyLoadJob::Maker g_loadJobMaker;

}

void IStudyLoadJob::RegisterMaker(Maker maker)
{
    Maker previous;
    {
        std::lock_guard guard(g_loadJobMakerLock);
        previous = std::exchange(g_loadJobMaker, std::move(maker));
    }
}

std::unique_ptr<IStudyLoadJob> IStudyLoadJob::Make(StudyPtr study)
{
    Maker maker;
    {
        std::lock_guard guard(g_loadJobMakerLock);
        maker = g_loadJobMaker;
    }
    return maker ? maker(std::move(study)) : nullptr;
}
