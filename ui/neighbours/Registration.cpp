#include "ui/neighbours/Registration.h"

#include <atomic>

namespace {

std::atomic<FusionRangeSetter> g_baseRange{nullptr};
std::atomic<FusionRangeSetter> g_fusionRange{nullptr};

void CallFusionRangeSetter(const std::atomic<FusionRangeSetter>& slot, CWnd* view, int low, int high)
{
    const FusionRangeSetter setter = slot.load();
    if (setter != nullptr && view != nullptr) {
        setter(view, low, high);
    }
}

}

void RegisterBaseRangeSetter(FusionRangeSetter setter)
{
    g_baseRange.store(setter);
}

void RegisterFusionRangeSetter(FusionRangeSetter setter)
{
    g_fusionRange.store(setter);
}

void SetBaseRange(CWnd* view, int low, int high)
{
    CallFusionRangeSetter(g_baseRange, view, low, high);
}

void SetFusionRange(CWnd* view, int low, int high)
{
    CallFusionRangeSetter(g_fusionRange, view, low, high);
}
