// The manager's value-ratio operations, each on the calling thread's value ratio.
#include "measurements/manager/CMeasurementManager.h"

#include "frames/generic/ViewModes.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/manager/CMeasurementValueRatio.h"
#include "measurements/manager/ThreadValueRatio.h"
#include "measurements/manager/ValueRatioStatistics.h"
#include "measurements/objects/CMeasurement.h"
#include "platform/resources/StringTable.h"
#include "views/base/CBaseView.h"
#include "views/bitmap/CBitmapView.h"

#include <array>
#include <cstdio>
#include <string>

namespace {

using measurements::kValueRatioStatisticNames;

constexpr wchar_t kUndefinedRatioText[] = L"A/B:??? %";

}

bool CMeasurementManager::StartValueRatio(CBaseView* view, CMeasurement* seed)
{
    if (seed != nullptr && !Measurement::WithMeasurementLocked(*seed, [](CMeasurement& held) {
            return CMeasurementValueRatio::IsRegionKind(held.GetType());
        }))
        return false;
    // The tool change starts the collecting.
    SetMeasurementType(frames::VALUE_RATIO);
    CMeasurementValueRatio& ratio = measurements::GetThreadValueRatio();
    if (seed != nullptr)
        ratio.AddRegion(CMeasurementValueRatio::Region(seed, view));
    return ratio.IsCollecting();
}

void CMeasurementManager::RebindValueRatioRegion(const CMeasurement& measurement, CBaseView* view)
{
    // A thread that never used the value ratio holds no region to move.
    if (CMeasurementValueRatio* ratio = measurements::FindThreadValueRatio())
        ratio->RebindRegion(measurement, view);
}

bool CMeasurementManager::HasValueRatioCandidates()
{
    int regions = 0;
    // The walk holds the store's lock throughout and ends at the second region.
    return m_container.AnyOf(
        [&](CMeasurement& measurement) {
            return CMeasurementValueRatio::IsRegionKind(measurement.GetType()) && ++regions >= 2;
        },
        [](const CMeasurement&) { return true; });
}

std::wstring CMeasurementManager::FormatValueRatioText()
{
    // The statistic the window shows, so that the label boxes and the window agree.
    const int statistic = measurements::StoredValueRatioStatistic();
    const double ratio = measurements::GetThreadValueRatio().GetRatio(statistic);
    if (ratio == kMissingMeasurementValue)
        return kUndefinedRatioText;
    const std::wstring name = LoadStringText(kValueRatioStatisticNames[static_cast<std::size_t>(statistic)]);
    // The largest double has 309 digits before the point.
    std::wstring text(name.size() + 400, L'\0');
    const int length = std::swprintf(text.data(), text.size(), L"A/B: %ls: %5.2lf %%", name.c_str(), ratio * 100.0);
    if (length < 0)
        return kUndefinedRatioText;
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void CMeasurementManager::UpdateValueRatioTip(CBaseView* view, CMeasurement* measurement)
{
    auto* bitmapView = dynamic_cast<CBitmapView*>(view);
    if (bitmapView == nullptr || GetMeasurementType() != frames::VALUE_RATIO)
        return;
    POINT cursor{0, 0};
    if (::GetCursorPos(&cursor) == FALSE)
        return;
    ::ScreenToClient(bitmapView->GetSafeHwnd(), &cursor);
    if (!frames::IsViewMode(bitmapView->GetActionCode(0, cursor), frames::VM_MEASURE, true))
        return;
    const std::wstring prompt = measurements::GetThreadValueRatio().GetPrompt(measurement);
    // A tip of the view's own at the cursor keeps its place.
    if (prompt.empty() || !bitmapView->IsCurrentView() || bitmapView->OnToolHitTest(cursor, nullptr) != -1)
        return;
    bitmapView->ShowTooltip(cursor, prompt);
}

void CMeasurementManager::HideValueRatioTip(CBaseView* view)
{
    // Hiding also asks for the mouse's leave again, which the tip took from the view.
    if (auto* bitmapView = dynamic_cast<CBitmapView*>(view))
        bitmapView->HideTooltip(false);
}
