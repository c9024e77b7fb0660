#include "presentation/states/PresentationStatesContainer_C.h"

#include <map>
#include <mutex>
#include <utility>

namespace {

// DcmTagKey orders by group, then element; a key list orders as a whole, so two lists find the
// same row only when they hold the same keys in the same order.
struct MakerTable {
    std::mutex lock;
    std::map<DcmTagKey, PresentationStatesContainer_C::ModuleMaker> bySequence;
    std::map<std::vector<DcmTagKey>, PresentationStatesContainer_C::ModuleMaker> byKeyList;
};

MakerTable& Makers()
{
    static MakerTable table;
    return table;
}

}

void PresentationStatesContainer_C::RegisterModuleMaker(const DcmTagKey& sequenceKey, ModuleMaker maker)
{
    MakerTable& table = Makers();
    std::lock_guard guard(table.lock);
    table.bySequence.insert_or_assign(sequenceKey, std::move(maker));
}

void PresentationStatesContainer_C::RegisterModuleMaker(const std::vector<DcmTagKey>& keyList, ModuleMaker maker)
{
    MakerTable& table = Makers();
    std::lock_guard guard(table.lock);
    table.byKeyList.insert_or_assign(keyList, std::move(maker));
}

void PresentationStatesContainer_C::ClearModuleMakers()
{
    MakerTable& table = Makers();
    std::lock_guard guard(table.lock);
    table.bySequence.clear();
    table.byKeyList.clear();
}

PresentationStatesContainer_C::StatePtr PresentationStatesContainer_C::CreateModule(
    const ObjectPtr& object, const std::string& referencedImageUid, const std::string& referencedSeriesUid,
    const std::string& sopClassUid, const std::vector<std::int32_t>& frames, std::int32_t itemIndex,
    const DcmTagKey* sequenceKey, const std::vector<DcmTagKey>* keyList)
{
    ModuleMaker maker;
    {
        MakerTable& table = Makers();
        std::lock_guard guard(table.lock);
        if (sequenceKey != nullptr) {
            const auto found = table.bySequence.find(*sequenceKey);
            if (found != table.bySequence.end())
                maker = found->second;
        }
        if (!maker && keyList != nullptr) {
            const auto found = table.byKeyList.find(*keyList);
            if (found != table.byKeyList.end())
                maker = found->second;
        }
    }
    // Made outside the table's lock: a module's construction may take locks of its own.
    if (!maker)
        return nullptr;
    return maker(ModuleArguments{object, referencedImageUid, referencedSeriesUid, sopClassUid, frames, itemIndex});
}
