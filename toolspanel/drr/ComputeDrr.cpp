#include "toolspanel/drr/ComputeDrr.h"

#include "frames/neighbours/ViewBase.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Volume_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "studies/CProgressDlg.h"
#include "studies/CWorkerThread.h"
#include "frames/neighbours/ViewTypes.h"
#include "toolspanel/drr/DrrMarching.h"
#include "toolspanel/drr/DrrPresets.h"
#include "toolspanel/drr/DrrSliceStack.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace toolspanel {
namespace {

// Below this the beam runs nearly along the patient's long axis, which cannot be up.
constexpr double kSteepBeam = 0.05;
// Detector rows marched together: enough rays to share a slice's pages, few enough that the
// bands keep every processor busy.
constexpr std::int32_t kBandRows = 4;

HWND ProgressWindow(const CWorkerThread& worker)
{
    // The handle the window published: the window object belongs to the interface thread.
    const HWND window = worker.progressHwnd.load();
    return window != nullptr && IsWindow(window) ? window : nullptr;
}

// The progress window shows the box on the interface thread.
void Tell(const CWorkerThread& worker, UINT text, UINT icon)
{
    if (const HWND window = ProgressWindow(worker))
        SendMessageW(window, WM_WORKER_MESSAGEBOX, text, icon);
}

zolib::Point3 VolumeCentre(const odm::SeriesSubset& selection)
{
    const utility::intrusive_ptr<odm::Volume_C> volume = selection.series->GetVolumeAt(selection.key);
    return volume ? volume->GetCenter() : zolib::Point3{};
}

// Waits for the placeholders of the selection's series; then the series is regrouped, the
// selection rebuilt from the job's series object when it names the whole series, and the preset
// points placed about the new volume. False when the worker was cancelled.
bool WaitForPlaceholders(DrrJob& job, CWorkerThread& worker, const DrrLoading& loading, odm::SeriesSubset& selection,
                         ReprojectionParameters& parameters)
{
    const std::int32_t maximum = worker.progressMaximum.load();
    worker.progressMaximum = 0;
    worker.progressPosition = 0;
    worker.indeterminate = true;
    if (!frames::WaitForVirtualImages({selection.series}, worker, loading.virtualImages))
        return false;
    selection.series->SplitByDimensions();
    if (selection.key.empty() && job.seriesObject) {
        ViewBaseServices& viewBase = GetViewBaseServices();
        if (const auto rebuilt = viewBase.BuildImageSelection(
                static_cast<int>(frames::ToKind(frames::ViewType::Reprojection)), job.seriesObject)) {
            const odm::SeriesSubset subset = viewBase.GetSelectionSubset(*rebuilt);
            if (subset.series) {
                job.rebuiltSelection = subset;
                selection = subset;
            }
        }
    }
    worker.indeterminate = false;
    worker.progressMaximum = maximum;
    worker.progressPosition = 0;
    if (parameters.direction != kDrrArbitraryDirection) {
        const zolib::Point3 centre = VolumeCentre(selection);
        parameters.viewPoint = DrrPresetViewPoint(parameters.direction, centre);
        parameters.target = centre;
        job.placedParameters = parameters;
    }
    return true;
}

// Images that are not loaded: once the progress window is there (or the worker was cancelled
// while it did not come) it shows the error, and the worker is cancelled as its Cancel button
// would.
void ReportNotLoaded(CWorkerThread& worker, const DrrLoading& loading)
{
    while (ProgressWindow(worker) == nullptr) {
        if (worker.cancelRequested.load())
            return;
        loading.pause();
    }
    Tell(worker, IDS_STDLD_NO_LOAD_IMAGES, MB_ICONERROR);
    worker.Cancel();
}

// The axes of the volume in patient coordinates, from the image's orientation codes (1 -x,
// 2 +x, 3 -y, 4 +y, 5 +z, 6 -z): a patient vector p lies at mx * p.x + my * p.y + mz * p.z in
// volume coordinates (image x, image y, slice axis).
struct PatientToVolume {
    zolib::Point3 mx;
    zolib::Point3 my;
    zolib::Point3 mz;

    explicit PatientToVolume(const PatientOrientation& orientation)
    {
        Assign(orientation.rowCode, {1.0, 0.0, 0.0}, true);
        Assign(orientation.columnCode, {0.0, 1.0, 0.0}, true);
        // The normal names only the axis the slices are stacked along.
        Assign(orientation.farSide, {0.0, 0.0, 1.0}, false);
    }
    zolib::Point3 operator()(const zolib::Point3& p) const { return mx * p.x + my * p.y + mz * p.z; }

private:
    void Assign(std::uint32_t code, const zolib::Point3& axis, bool signedCode)
    {
        const double sign = signedCode && (code == 1 || code == 3 || code == 6) ? -1.0 : 1.0;
        switch (code) {
        case 1:
        case 2:
            mx = axis * sign;
            break;
        case 3:
        case 4:
            my = axis * sign;
            break;
        case 5:
        case 6:
            mz = axis * sign;
            break;
        default:
            break;
        }
    }
};

// A point of the detector or the source in the volume's normalised coordinates.
zolib::Point3 Normalised(const zolib::Point3& p, double physicalWidth, double physicalHeight)
{
    return {p.x / physicalWidth + 0.5, p.y / physicalHeight + 0.5, p.z};
}

}

std::intptr_t ComputeDrr(DrrJob& job, CWorkerThread& worker)
{
    return ComputeDrr(job, worker, ProcessDrrLoading());
}

std::intptr_t ComputeDrr(DrrJob& job, CWorkerThread& worker, const DrrLoading& loading)
{
    odm::SeriesSubset selection = job.selection;
    ReprojectionParameters parameters = job.parameters;
    if (!selection.series) {
        Tell(worker, IDS_NO_MAKE_REPROJECTION, MB_ICONWARNING);
        return 0;
    }
    if (selection.series->HasVirtualImages() && !WaitForPlaceholders(job, worker, loading, selection, parameters))
        return 0;
    const utility::intrusive_ptr<odm::SeriesBase_C> series = selection.series;

    // Work relative to the volume centre, the source 1000 mm from the target on the same line.
    const zolib::Point3 centre = VolumeCentre(selection);
    const zolib::Point3 target = parameters.target - centre;
    zolib::Point3 source = parameters.viewPoint - centre;
    // A view point on the target names no beam.
    const double sourceDistance = (source - target).Length();
    if (!(sourceDistance > 0.0)) {
        Tell(worker, IDS_NO_MAKE_REPROJECTION, MB_ICONWARNING);
        return 0;
    }
    source = target + (source - target) * (kDrrSourceDistance / sourceDistance);

    const utility::intrusive_ptr<odm::ImageList_C> list =
        selection.key.empty() ? series->GetGeometricImageList(true)
                              : series->GetPositionGeometricImageList(selection.key, true);
    if (!list) {
        Tell(worker, IDS_NO_MAKE_REPROJECTION, MB_ICONWARNING);
        return 0;
    }
    const auto listLength = static_cast<std::int32_t>(list->size());
    worker.progressMaximum.fetch_add(listLength);

    bool loaded = series->GetPendingImageCount() == 0;
    if (loaded && !list->GetLoadState().first) {
        worker.progressMaximum.fetch_add(listLength);
        worker.indeterminate = false;
        if (!loading.loadImages(std::span<const utility::intrusive_ptr<odm::Image>>(list->begin(), list->end()),
                                worker))
            return 0;
    }
    DrrSliceStack stack;
    if (loaded) {
        switch (CollectDrrSlices(*list, centre, worker, stack)) {
        case DrrCollection::Cancelled:
            return 0;
        case DrrCollection::NotLoaded:
            loaded = false;
            break;
        case DrrCollection::Collected:
            break;
        }
    }
    if (!loaded) {
        ReportNotLoaded(worker, loading);
        return 0;
    }
    if (stack.empty()) {
        Tell(worker, IDS_NO_MAKE_REPROJECTION, MB_ICONWARNING);
        return 0;
    }

    // The beam and the detector's axes, in patient coordinates; up is what the view shows up.
    const zolib::Point3 beam = (target - source).Normalized();
    const zolib::Point3 reference =
        std::hypot(beam.x, beam.y) >= kSteepBeam ? zolib::Point3{0.0, 0.0, 1.0} : zolib::Point3{0.0, 1.0, 0.0};
    const zolib::Point3 up =
        (reference - beam * (zolib::Point3::Dot(reference, beam) / zolib::Point3::Dot(beam, beam))).Normalized();
    const zolib::Point3 right = zolib::Point3::Cross(beam, up).Normalized();

    const PatientToVolume toVolume(stack.orientation);
    const zolib::Point3 volumeSource = toVolume(source);
    const zolib::Point3 volumeTarget = toVolume(target);
    const zolib::Point3 volumeUp = toVolume(up);
    const zolib::Point3 volumeRight = toVolume(right);

    const std::size_t count = stack.size();
    const double sliceSpacing = count >= 2 ? (stack.positions.back() - stack.positions.front()) / (count - 1.0) : 1.0;
    const zolib::Point3 voxelDiagonal{stack.columnSpacing, stack.rowSpacing, sliceSpacing};
    const double physicalWidth = stack.columnSpacing * stack.width;
    const double physicalHeight = stack.rowSpacing * stack.height;
    if (physicalWidth == 0.0 || physicalHeight == 0.0) {
        Tell(worker, IDS_NO_MAKE_REPROJECTION, MB_ICONWARNING);
        return 0;
    }
    const std::int32_t size = job.imageSize;
    std::vector<std::int32_t> sums;
    try {
        if (size <= 0)
            throw std::bad_alloc();
        sums.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
    } catch (const std::bad_alloc&) {
        Tell(worker, IDS_NO_MAKE_REPROJECTION, MB_ICONWARNING);
        return 0;
    }
    const double pixel = parameters.windowSize / size;

    const DrrVolume volume(stack);
    const DrrAxis axis = ChooseDrrMarchingAxis(volumeTarget - volumeSource, voxelDiagonal);
    std::int32_t minimum = std::numeric_limits<std::int32_t>::max();
    std::int32_t maximum = std::numeric_limits<std::int32_t>::min();
    std::atomic<bool> cancelled{false};
    if (axis == DrrAxis::None) {
        Tell(worker, IDS_NO_MAKE_REPROJECTION, MB_ICONWARNING);
    } else {
        const zolib::Point3 from = Normalised(volumeSource, physicalWidth, physicalHeight);
        const std::int32_t half = size / 2;
        // The rows are independent: bands of them are shared among the processors, each
        // looking at the cancel flag before its band. A band's rays are marched together, so
        // that along z they read each slice's part once.
        const std::int32_t bands = (size + kBandRows - 1) / kBandRows;
#pragma omp parallel for schedule(dynamic, 1) reduction(min : minimum) reduction(max : maximum)
        for (std::int32_t band = 0; band < bands; ++band) {
            if (cancelled.load(std::memory_order_relaxed))
                continue;
            if (worker.cancelRequested.load()) {
                cancelled = true;
                continue;
            }
            const std::int32_t firstRow = band * kBandRows;
            const std::int32_t rows = std::min(kBandRows, size - firstRow);
            std::vector<zolib::Point3> ends;
            ends.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(size));
            for (std::int32_t r = firstRow; r < firstRow + rows; ++r) {
                const zolib::Point3 rowStart = volumeTarget - volumeUp * ((r - half) * pixel);
                for (std::int32_t c = 0; c < size; ++c) {
                    const zolib::Point3 detector = rowStart + volumeRight * ((c - half) * pixel);
                    ends.push_back(Normalised(detector, physicalWidth, physicalHeight));
                }
            }
            const std::span<std::int32_t> out(
                sums.data() + static_cast<std::size_t>(firstRow) * static_cast<std::size_t>(size), ends.size());
            volume.MarchBand(axis, from, ends, out);
            for (const std::int32_t sum : out) {
                minimum = std::min(minimum, sum);
                maximum = std::max(maximum, sum);
            }
            worker.progressPosition.fetch_add(rows);
        }
    }

    if (cancelled || worker.cancelRequested.load()) {
        std::fill(sums.begin(), sums.end(), 0);
        // The extremes of the cleared image, not those of the rows marched (none, when the
        // cancel came before the first row, leaves the reductions at their starting values).
        job.image = DrrImage{std::move(sums), 0, 0};
        return 0;
    }
    if (maximum >= minimum)
        job.image = DrrImage{std::move(sums), minimum, maximum};
    job.upVector = up;
    return 0;
}

}
