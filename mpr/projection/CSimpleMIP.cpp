#include "mpr/projection/CSimpleMIP.h"
#include "mpr/projection/ProjectionMessages.h"

#include "core/threads/CWorkQueue.h"
#include "core/threads/ProcessorTopology.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/main/CMIPCreateInfo.h"
#include "frames/main/MainFrameMessages.h"
#include "frames/main/VirtualImageWaitSteps.h"
#include "mpr/projection/CCalcMIP.h"
#include "mpr/projection/CCalcMIPWorkerInfo.h"
#include "mpr/projection/CMIPInfo.h"
#include "mpr/projection/CSourceMIP.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/resources/StringTable.h"
#include "platform/threads/Synchronization.h"
#include "platform/window/MessageFunctions.h"
#include "studies/OnDemandLoadWithProgress.h"
#include "studies/Study_C.h"
#include "views/base/ViewSelection.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <new>
#include <string>

namespace {

constexpr int kDirections = 36;
constexpr int kStepsPerQuarter = 9;
constexpr DWORD kPollPause = 100;              // ms between two looks at a cancel request
constexpr DWORD kDegenerateMessageDelay = 666; // ms before the degenerate-stack message
constexpr double kSmallestSliceSpacing = 1e-4; // mm
constexpr int kMaximumWorkers = 8;
constexpr int kWorkerPriority = -1;
constexpr std::int32_t kProjectionVersion = 3;
constexpr LPARAM kResultReady = 0;
constexpr LPARAM kResultExists = 1;
// The range beyond the counted work, so that the bar never reaches its end before the job.
constexpr std::int32_t kRangeReserve = 5;

// The jobs alive now. A message of a job carries nothing but its address; the frame's thread
// asks here before it touches the job, and a job leaves only under this lock.
struct LiveJobs {
    std::mutex lock; // Guards jobs and the hand-over state of every job in it.
    std::map<const CWorkerThread*, CSimpleMIP*> jobs;
};

LiveJobs& Registry()
{
    static LiveJobs registry;
    return registry;
}

template <typename T>
bool MakeAccumulators(std::vector<CEmptyMIP*>& accumulators, T neutral, T background)
{
    for (CEmptyMIP*& entry : accumulators) {
        entry = new (std::nothrow) CCalcMIP<T>(neutral, background);
        if (entry == nullptr)
            return false;
    }
    return true;
}

// The line a task needs for any direction: the part of the slice before resampling or after it,
// whichever is longer, in samples.
template <typename T>
std::size_t LargestLine(const std::vector<CEmptyMIP*>& accumulators)
{
    std::size_t largest = 0;
    for (CEmptyMIP* entry : accumulators)
        largest = std::max(largest, static_cast<CCalcMIP<T>*>(entry)->GetLineBufferSamples());
    return largest;
}

}

CSimpleMIP::CSimpleMIP(CGenericFrameWnd& frame, const CMIPCreateInfo& info, bool quiet)
    : CWorkerThread(nullptr, frame.GetSafeHwnd()),
      m_frame(&frame),
      m_quiet(quiet ? 1 : 0),
      m_subset(info.volume),
      m_currentImage(info.startImage),
      m_frameWindow(frame.GetSafeHwnd())
{
    m_info.mode = info.projectionMode;
    if (info.hasRegion != 0)
        m_info.roiStructure = info.region;
    m_info.roiSense = info.regionFlag;
    m_info.roiThreshold = info.regionValue;
    m_info.targetView = info.view;
    m_accumulators.clear();
    char name[64];
    std::snprintf(name, sizeof name, "MIP_event_%p", static_cast<void*>(this));
    m_handOverEvent = CreateEventA(nullptr, FALSE, FALSE, name);
    // Nothing outside the process waits on it: where names are not served, a plain event does.
    if (m_handOverEvent == nullptr)
        m_handOverEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    LiveJobs& registry = Registry();
    const std::lock_guard guard(registry.lock);
    registry.jobs[static_cast<CWorkerThread*>(this)] = this;
}

CSimpleMIP::~CSimpleMIP()
{
    {
        LiveJobs& registry = Registry();
        const std::lock_guard guard(registry.lock);
        registry.jobs.erase(static_cast<CWorkerThread*>(this));
    }
    // A job that goes while its thread still runs stops it and waits before its memory goes.
    cancelRequested = true;
    deleteAfterWait = false;
    WaitForEnd();
    FreeWorkMemory();
    if (m_handOverEvent != nullptr)
        CloseHandle(m_handOverEvent);
}

void CSimpleMIP::FreeWorkMemory()
{
    ReleaseBlocks();
    for (CEmptyMIP*& entry : m_accumulators) {
        delete entry;
        entry = nullptr;
    }
    m_accumulators.clear();
    m_source.reset();
    m_offsetLines.clear();
}

bool CSimpleMIP::IsLiveJob(const CWorkerThread* job)
{
    LiveJobs& registry = Registry();
    const std::lock_guard guard(registry.lock);
    return registry.jobs.contains(job);
}

IFrameView* CSimpleMIP::GetLiveJobView(const CWorkerThread* job)
{
    LiveJobs& registry = Registry();
    const std::lock_guard guard(registry.lock);
    const auto found = registry.jobs.find(job);
    return found != registry.jobs.end() ? found->second->m_info.targetView : nullptr;
}

utility::intrusive_ptr<odm::Image> CSimpleMIP::GetLiveJobReusedImage(const CWorkerThread* job)
{
    LiveJobs& registry = Registry();
    const std::lock_guard guard(registry.lock);
    const auto found = registry.jobs.find(job);
    if (found == registry.jobs.end() || found->second->m_handOver != HandOver::Shown)
        return {};
    return found->second->m_reusedImage;
}

bool CSimpleMIP::FinishHandOver(const CWorkerThread* job, const std::function<void(CSimpleMIP&)>& store)
{
    CSimpleMIP* waiting = nullptr;
    {
        LiveJobs& registry = Registry();
        const std::lock_guard guard(registry.lock);
        const auto found = registry.jobs.find(job);
        if (found == registry.jobs.end() || found->second->m_handOver != HandOver::Posted)
            return false;
        waiting = found->second;
        // From here the job waits for the event whatever its cancel flag says.
        waiting->m_handOver = HandOver::Begun;
    }
    struct Release {
        HANDLE event;
        ~Release() { SetEvent(event); }
    } const release{waiting->m_handOverEvent};
    if (store)
        store(*waiting);
    return true;
}

std::intptr_t CSimpleMIP::Work()
{
    if (!m_subset.series)
        return 0;
    FreeWorkMemory();
    progressPosition = 0;
    const bool produced = WaitForSeries() && ChooseSource() && LoadImages() && PrepareSource() &&
                          !FindReusableProjection() && CreateAccumulators() && Project();
    if (produced && !IsCancelled()) {
        ChooseDefaultWindow();
        HandOverResult();
    }
    FreeWorkMemory();
    return 0;
}

bool CSimpleMIP::WaitForSeries()
{
    const utility::intrusive_ptr<odm::SeriesBase_C>& series = m_subset.series;
    if (!series->HasVirtualImages()) {
        indeterminate = false;
        progressMaximum = static_cast<std::int32_t>(m_subset.GetImageCount()) + kRangeReserve;
        return true;
    }
    progressMaximum = 0;
    progressPosition = 0;
    indeterminate = true;
    if (!frames::WaitForVirtualImages({series}, *this, frames::ProcessVirtualImageWaitSteps()))
        return false;
    progressPosition = 0;
    // The series may have been split differently once its images were read.
    if (m_subset.key.size() != series->GetFirstPosition().size() || !series->IsProjectable(m_subset.key)) {
        odm::SeriesSubset rebuilt;
        if (m_currentImage) {
            constexpr std::uint32_t kProjectionViewMode = 19;
            rebuilt =
                views::BuildImageSelection(kProjectionViewMode, series, m_currentImage->GetDimensionIndexValues());
        }
        if (!rebuilt.series || !rebuilt.series->IsProjectable(rebuilt.key)) {
            const std::int32_t open = static_cast<std::int32_t>(
                std::find(m_subset.key.begin(), m_subset.key.end(), -1) - m_subset.key.begin());
            const auto key = series->FindProjectionStackKey(open);
            if (key.empty() && !series->IsProjectable(key))
                return false;
            rebuilt = odm::SeriesSubset(series, key);
        }
        m_subset = rebuilt;
    }
    indeterminate = false;
    progressMaximum = 2 * static_cast<std::int32_t>(m_subset.GetImageCount()) + kRangeReserve;
    return !IsCancelled();
}

bool CSimpleMIP::ChooseSource()
{
    std::unique_ptr<CSourceMIP> source;
    if (m_currentImage && m_currentImage->IsMultiFrameObject())
        source = std::make_unique<CMultiFrameMIP>(m_currentImage);
    else
        source = std::make_unique<CMultiSliceMIP>(m_subset);
    if (source->IsTilted())
        source = std::make_unique<CTiltedSliceMIP>(std::move(source));
    if (m_info.roiStructure)
        source = std::make_unique<CROISliceMIP>(std::move(source), &cancelRequested);
    m_source = std::move(source);
    return true;
}

bool CSimpleMIP::LoadImages()
{
    const bool multiFrame = m_currentImage && m_currentImage->IsMultiFrameObject();
    std::vector<utility::intrusive_ptr<odm::Image>> images;
    if (multiFrame) {
        images.push_back(m_currentImage);
    } else if (const auto list = m_subset.GetImageList()) {
        images.assign(list->begin(), list->end());
    }
    // A multi-slice source knows its images only once prepared; until then the listed ones stand
    // for them.
    const std::int32_t known = m_source->GetImageCount();
    const std::int32_t sourceImages = known > 0 ? known : static_cast<std::int32_t>(images.size());
    m_countedSourceImages = sourceImages;
    progressMaximum = sourceImages + static_cast<std::int32_t>(images.size()) + kRangeReserve;

    // Images still being added to a series of single-frame objects leave its stack incomplete:
    // the series' pending-image count is that late-image counter.
    bool loadable = multiFrame || !m_subset.series || m_subset.series->GetPendingImageCount() == 0;
    const auto isLoaded = [](const utility::intrusive_ptr<odm::Image>& image) {
        return !image || image->GetOnDemandLoadStatus() == 0;
    };
    if (!loadable) {
        // Refused below without loading anything.
    } else if (std::all_of(images.begin(), images.end(), isLoaded)) {
        progressMaximum = sourceImages + kRangeReserve;
    } else {
        if (!OnDemandLoad::LoadGroupedAndTrack(images, *this))
            cancelRequested = true;
        if (!IsCancelled()) {
            loadable = std::none_of(images.begin(), images.end(), [](const utility::intrusive_ptr<odm::Image>& image) {
                return image && image->GetOnDemandLoadStatus() == 3;
            });
        }
    }
    if (!loadable) {
        ShowProjectionError(IDS_STDLD_NO_LOAD_IMAGES, m_frame);
        cancelRequested = true;
    }
    return !IsCancelled();
}

bool CSimpleMIP::PrepareSource()
{
    // The stored range of the stack is that of the middle image of its list; the wrappers take
    // their neutral value from it while they prepare.
    utility::intrusive_ptr<odm::Image> middle = m_currentImage;
    if (!(m_currentImage && m_currentImage->IsMultiFrameObject())) {
        if (const auto list = m_subset.GetImageList())
            middle = list->GetMiddle();
    }
    if (middle) {
        odm::NormalizedImageList& normalized = m_source->GetNormalizedSlices();
        m_info.smallestStoredValue = static_cast<std::uint16_t>(normalized.GetMinStoredValue(middle.get()));
        m_info.largestStoredValue = static_cast<std::uint16_t>(normalized.GetMaxStoredValue(middle.get()));
    }
    const StackMessages messages = m_quiet != 0 ? StackMessages::Quiet : StackMessages::Show;
    if (!m_source->Prepare(m_info, &progressPosition, messages) || IsCancelled())
        return false;
    // Samples of a width the accumulators do not hold are refused at once; only a degenerate
    // stack waits before its message.
    if (m_info.bytesPerSample != 1 && m_info.bytesPerSample != 2) {
        if (m_quiet == 0)
            ShowProjectionError(IDS_MIP_IMPROPERSLICES, m_frame);
        return false;
    }
    if (m_info.sliceSpacing <= kSmallestSliceSpacing) {
        if (m_quiet == 0) {
            m_waits.pause(kDegenerateMessageDelay);
            ShowProjectionError(IDS_MIP_IMPROPERSLICES, m_frame);
        }
        return false;
    }
    // A multi-frame object gives no plane per slice, which the region's mask needs: every slice
    // would be unavailable and the result all background.
    if (m_info.roiStructure && m_currentImage && m_currentImage->IsMultiFrameObject()) {
        if (m_quiet == 0)
            ShowProjectionError(IDS_MIP_IMPROPERSLICES, m_frame);
        return false;
    }
    return true;
}

bool CSimpleMIP::FindReusableProjection()
{
    if (m_info.roiStructure)
        return false;
    auto* study = dynamic_cast<Study_C*>(m_subset.series->GetStudy().get());
    if (study == nullptr)
        return false;
    for (const utility::intrusive_ptr<odm::Image>& image : study->GetDerivedImages(m_subset.series)) {
        if (!image || image->GetDerivedState() != odm::Image::kDerivedComplete)
            continue;
        const odm::MipDescription& description = image->GetMipDescription();
        if (description.mode != m_info.mode || description.version != kProjectionVersion || description.roi)
            continue;
        if (image->GetSourceReferences() != m_info.sourceImageKeys)
            continue;
        {
            // A job cancelled by now shows nothing: the frame's thread sees the earlier
            // projection only while this job asks for it.
            const std::lock_guard guard(Registry().lock);
            if (IsCancelled())
                return true;
            m_reusedImage = image;
            m_handOver = HandOver::Shown;
        }
        SendMessageW(m_frameWindow, frames::WM_ROTATING_PROJECTION,
                     reinterpret_cast<WPARAM>(static_cast<CWorkerThread*>(this)), kResultExists);
        const std::lock_guard guard(Registry().lock);
        m_handOver = HandOver::None;
        return true;
    }
    return false;
}

bool CSimpleMIP::CreateAccumulators()
{
    progressMaximum += m_info.sliceCount - m_countedSourceImages;
    m_accumulators.assign(kDirections, nullptr);
    const std::uint16_t smallest = m_info.smallestStoredValue;
    const std::uint16_t neutral = NeutralValue(m_info);
    const std::int32_t larger = std::max(m_info.sourceColumns, m_info.sourceRows);
    bool made = false;
    if (m_info.bytesPerSample == 1) {
        made = MakeAccumulators<unsigned char>(m_accumulators, static_cast<unsigned char>(neutral),
                                               static_cast<unsigned char>(smallest));
        m_lineBufferSize = 4 * static_cast<std::int64_t>(larger);
    } else if (m_info.bytesPerSample == 2) {
        made = MakeAccumulators<unsigned short>(m_accumulators, neutral, smallest);
        m_lineBufferSize = 8 * static_cast<std::int64_t>(larger);
    }
    if (!made)
        return false;
    progressPosition += 1;
    if (IsCancelled())
        return false;

    m_offsetLines = BuildOffsetLines(m_source->GetMaxDimension(), kStepsPerQuarter);
    if (m_offsetLines.size() != static_cast<std::size_t>(kStepsPerQuarter) + 3)
        return false;
    progressPosition += 1;
    if (IsCancelled())
        return false;

    // The directions 0, 5, ..., 175 degrees: the table's lines walked forth and back, each turn at
    // an end marker moving on to the next case.
    std::size_t entry = 1;
    int step = 1;
    std::int32_t caseNumber = 1;
    for (CEmptyMIP* accumulator : m_accumulators) {
        const COffsetLine& line = m_offsetLines[entry];
        if (!accumulator->Init(m_info.outputWidth, m_info.sliceCount, caseNumber, line.offsets.get(), line.angle,
                               m_info.outputPixelSize, m_info.sourceColumns, m_info.sourceRows, m_info.columnSpacing,
                               m_info.rowSpacing))
            return false;
        if (m_offsetLines[entry + step].IsEndMarker()) {
            step = -step;
            ++caseNumber;
        }
        entry += step;
    }
    // The resampled line of a slice seen across its longer diagonal outgrows four times its
    // larger dimension when its two spacings differ enough: the buffer holds the longest line.
    const std::size_t longest = m_info.bytesPerSample == 1 ? LargestLine<unsigned char>(m_accumulators)
                                                           : LargestLine<unsigned short>(m_accumulators);
    m_lineBufferSize =
        std::max<std::int64_t>(m_lineBufferSize, static_cast<std::int64_t>(longest) * m_info.bytesPerSample);
    return true;
}

bool CSimpleMIP::Project()
{
    const auto processors = static_cast<int>(std::min<std::uint64_t>(GetLogicalProcessorCount(), kMaximumWorkers));
    bool queued = true;
    m_projectionFailed = false;
    {
        CWorkQueue queue(std::max(m_info.sliceCount, 1), std::max(processors, 1), kWorkerPriority);
        for (std::int32_t index = 0; index < m_info.sliceCount; ++index) {
            CCalcMIPWorkerInfo* task = nullptr;
            try {
                task = new CCalcMIPWorkerInfo;
                task->accumulators = m_accumulators;
            } catch (const std::bad_alloc&) {
                delete task;
                queued = false;
                break;
            }
            task->cancelRequested = &cancelRequested;
            task->source = m_source.get();
            task->sliceIndex = index;
            task->sourceColumns = m_info.sourceColumns;
            task->sourceRows = m_info.sourceRows;
            task->mode = m_info.mode;
            task->lineBufferSize = static_cast<std::size_t>(m_lineBufferSize);
            task->progressPosition = &progressPosition;
            task->failed = &m_projectionFailed;
            queue.AddJob(&ProjectSliceTask, task);
        }
        queue.WaitUntilIdle();
    }
    // A slice that could not be projected would show as a row of background: no result then.
    return queued && !m_projectionFailed.load() && !IsCancelled();
}

void CSimpleMIP::ChooseDefaultWindow()
{
    const std::string modality = m_subset.series->GetModality();
    const std::int32_t largest = m_info.largestStoredValue;
    const std::int32_t smallest = m_info.smallestStoredValue;
    const double slope = m_info.rescaleSlope;
    const double intercept = m_info.rescaleIntercept;
    // The halves and quarters are taken in whole stored values, before the rescale.
    if (modality == "PT" || modality == "NM") {
        const std::int32_t lowerHalf = (largest - smallest) / 2;
        const std::int32_t lowerQuarter = (largest - smallest) / 4;
        m_info.windowWidth = static_cast<double>(lowerHalf) * slope;
        m_info.windowCentre = static_cast<double>(smallest + lowerQuarter) * slope + intercept;
    } else if (modality == "CT") {
        m_info.windowWidth = 4096.0;
        m_info.windowCentre = 1024.0;
    } else {
        const std::int32_t middle = (largest + smallest) / 2;
        m_info.windowWidth = (largest - smallest) * slope;
        m_info.windowCentre = static_cast<double>(middle) * slope + intercept;
    }
}

void CSimpleMIP::HandOverResult()
{
    if (m_handOverEvent == nullptr)
        return;
    ResetEvent(m_handOverEvent);
    {
        LiveJobs& registry = Registry();
        const std::lock_guard guard(registry.lock);
        m_handOver = HandOver::Posted;
    }
    if (!PostMessageW(m_frameWindow, frames::WM_ROTATING_PROJECTION,
                      reinterpret_cast<WPARAM>(static_cast<CWorkerThread*>(this)), kResultReady)) {
        const std::lock_guard guard(Registry().lock);
        m_handOver = HandOver::None;
        return;
    }
    // The frame's thread may never come to the message (no window dispatches while its owner
    // waits for the job): a cancel ends the wait unless the frame has begun to take the result.
    for (;;) {
        if (m_waits.waitForEvent(m_handOverEvent, kPollPause))
            break;
        if (!IsCancelled())
            continue;
        const std::lock_guard guard(Registry().lock);
        if (m_handOver == HandOver::Posted) {
            m_handOver = HandOver::Abandoned;
            return;
        }
    }
    const std::lock_guard guard(Registry().lock);
    m_handOver = HandOver::None;
}
