#include "studies/StudyLoadJob.h"

#include "studies/Study_C.h"

#include <mutex>
#include <utility>

namespace {

// The maker is registered from a static initialiser of the program, which may run before this
// unit's own: both are made on first use and never destroyed.
struct LoadJobMakerSlot {
    std::mutex lock;
    IStudyLoadJob::Maker maker;
};

LoadJobMakerSlot& TheLoadJobMaker()
{
    static auto* slot = new LoadJobMakerSlot;
    return *slot;
}

}

void IStudyLoadJob::RegisterMaker(Maker maker)
{
    Maker previous;
    {
        LoadJobMakerSlot& slot = TheLoadJobMaker();
        std::lock_guard guard(slot.lock);
        previous = std::exchange(slot.maker, std::move(maker));
    }
}

std::unique_ptr<IStudyLoadJob> IStudyLoadJob::Make(StudyPtr study)
{
    Maker maker;
    {
        LoadJobMakerSlot& slot = TheLoadJobMaker();
        std::lock_guard guard(slot.lock);
        maker = slot.maker;
    }
    return maker ? maker(std::move(study)) : nullptr;
}
