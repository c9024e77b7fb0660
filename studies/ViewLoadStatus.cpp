/*
 * Maps load state numbers to statuses in two ways that differ only for state 2, which is Loaded
 * when deciding what to load but NotLoaded when deciding what to show.
 */
#include "studies/ViewLoadStatus.h"

namespace OnDemandLoad::Queue::detail {

Status ToLoadStatus(std::int32_t loadState)
{
    switch (loadState) {
    case 0:
    case 2:
        return Status::Loaded;
    case 1:
        return Status::NotLoaded;
    default:
        return Status::Failed;
    }
}

Status ToViewStatus(std::int32_t loadState)
{
    switch (loadState) {
    case 0:
        return Status::Loaded;
    case 1:
    case 2:
        return Status::NotLoaded;
    default:
        return Status::Failed;
    }
}

const char* StatusWord(Status status)
{
    switch (status) {
    case Status::Void:
        return "VOID";
    case Status::Loaded:
        return "LOADED";
    case Status::Failed:
        return "FAILED";
    case Status::NotLoaded:
        return "NOT-LOADED";
    }
    // Reached only by a value outside the four enumerators.
    return "VOID";
}

}
