// The block's loading state and the work the palette's timer has it do in the background: the
// image counts, the grids of updated series moved into place, the loading job's progress.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "app/core/LanguagePacks.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "studies/CJob.h"
#include "studies/LoaderTestSetup.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/GridMatch.h"
#include "thumbnails/windows/CThumbGrid.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"
#include "views/drawers/ResourceText.h"

#include <algorithm>
#include <limits>

namespace {

// The job kinds whose transfer runs through a network loader, and the kind that reports its
// own progress only.
constexpr std::uint32_t kRetrieveJob = 1;
constexpr std::uint32_t kMoveJob = 2;
constexpr std::uint32_t kOwnProgressJob = 6;

// Half a megabyte: the rounding of the received text, and the share of an object under way
// from which it counts as one more object.
constexpr std::uint64_t kHalfMegabyte = 500000;
constexpr std::uint64_t kMegabyte = 1000000;

struct SeriesCounts {
    std::int64_t pending = 0; // placeholders still waiting for their image
    std::int64_t listed = 0;  // every image the series will hold: its images and those placeholders
};

// Each series counts what it holds itself, under its own lock: its images, and the placeholders
// still waiting among its own. A series that answers its placeholder queries through a delegate
// holds none, and the delegate, itself a series of the study, counts its own once; following
// the delegate here would count them twice and lose the images that arrive into this series.
SeriesCounts CountsOf(odm::SeriesBase_C& series)
{
    std::lock_guard guard(series.GetLock());
    const utility::intrusive_ptr<odm::VirtualImageList> placeholders = series.GetVirtualImagesUnlocked();
    const auto pending = static_cast<std::int64_t>(placeholders != nullptr ? placeholders->size() : 0);
    return {pending, series.GetImageCount() + pending};
}

std::int32_t ToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The received part of a transfer: megabytes rounded to the nearest, objects that arrived (an
// object under way counts once more than half a megabyte has come).
CJob::Progress NetworkProgress(const CJob::NetworkLoader& loader)
{
    const std::uint64_t bytes = loader.GetReceivedBytes();
    const std::uint64_t objects = loader.GetReceivedObjects();
    const bool partial = loader.HasPartialObject();
    const std::int32_t expected = loader.GetExpectedObjects();

    CJob::Progress progress;
    // The text comes from a language pack: it is filled as data, never used as a format.
    const std::uint64_t megabytes = (bytes + kHalfMegabyte) / kMegabyte;
    progress.text = views::resourcetext::FormatText(
        LoadResourceStringPart(IDS_X_MB_RECEIVED, -1),
        {static_cast<int>(std::min<std::uint64_t>(megabytes, std::numeric_limits<int>::max()))});
    progress.high = std::max(expected, 0);
    const std::uint64_t arrived = objects + (partial && bytes > kHalfMegabyte ? 1 : 0);
    progress.position = static_cast<std::int32_t>(std::min<std::uint64_t>(arrived, progress.high));
    return progress;
}

}

void CThmbStudyInfo::SetWaiting(bool on)
{
    if (!m_loading && on) {
        m_progressText = LoadResourceStringPart(IDS_WAITING_FOR_LOAD, -1);
        m_progressLow = m_progressHigh = m_progressPos = 0;
    }
    m_loading = on;
}

void CThmbStudyInfo::SetProgressFlag(bool on)
{
    m_showLoadProgress = on;
}

std::pair<std::int32_t, std::int32_t> CThmbStudyInfo::GetLoadingCounts()
{
    if (m_imageCounts)
        return *m_imageCounts;
    std::int64_t pending = 0;
    std::int64_t listed = 0;
    if (m_study != nullptr) {
        for (const SeriesPtr& series : m_study->GetSeriesDict().GetSeriesList(false)) {
            if (series == nullptr)
                continue;
            const SeriesCounts counts = CountsOf(*series);
            pending += counts.pending;
            listed += counts.listed;
        }
    }
    m_imageCounts = std::pair{ToInt32(listed - pending), ToInt32(listed)};
    return *m_imageCounts;
}

std::pair<bool, bool> CThmbStudyInfo::CheckLoadingCounts(bool force)
{
    // Taken and cleared in one step: an event arriving between a test and a clearing would be
    // lost, and the counts would stay stale until the next one.
    if (!m_imageCounts) {
        // No counts kept to compare with: one reading is both the old and the new counts. The
        // mark is taken before it, so that an event during the reading is left for the next check.
        const bool changed = m_countsChanged.exchange(false);
        (void)GetLoadingCounts();
        return {false, force || changed};
    }
    const auto [oldLoaded, oldAll] = GetLoadingCounts();
    const bool changed = m_countsChanged.exchange(false);
    const bool recount = force || changed;
    if (recount)
        m_imageCounts.reset();
    const auto [loaded, all] = GetLoadingCounts();
    return {(oldLoaded < oldAll) != (loaded < all), recount};
}

void CThmbStudyInfo::ProcessPendingSeries()
{
    std::set<SeriesPtr> updated;
    {
        std::lock_guard guard(m_updateLock);
        updated.swap(m_updatedVirtualSeries);
    }
    for (const SeriesPtr& series : updated) {
        if (series == nullptr)
            continue;
        const GridMatch match(series, CThumbGridInfo::kNoSubKind);
        const auto at = std::find_if(m_grids.begin(), m_grids.end(),
                                     [&match](const GridPtr& grid) { return match.Matches(grid.get()); });
        if (at == m_grids.end())
            continue;
        const GridPtr grid = *at;
        // In place by the strict grid order: after its predecessor and before its successor (the
        // records are only read here, so no counted copies of them are taken).
        const CThumbGridInfo* record = RecordOf(grid.get());
        const bool first = at == m_grids.begin();
        const bool last = std::next(at) == m_grids.end();
        const CThumbGridInfo* previous = first ? nullptr : RecordOf(std::prev(at)->get());
        const CThumbGridInfo* next = last ? nullptr : RecordOf(std::next(at)->get());
        if ((first || (previous != nullptr && CThumbGridInfo::Less(*previous, *record))) &&
            (last || (next != nullptr && CThumbGridInfo::Less(*record, *next))))
            continue;

        m_grids.erase(at);
        InsertGrid(grid);
        RenewGridTab(grid);
    }
}

bool CThmbStudyInfo::UpdateProgress(const utility::intrusive_ptr<CJob>& job)
{
    if (job == nullptr)
        return false;
    CJob::Progress progress;
    switch (job->GetType()) {
    case kRetrieveJob:
    case kMoveJob: {
        const std::shared_ptr<const CJob::NetworkLoader> loader = job->GetNetworkLoader();
        if (loader == nullptr)
            return false;
        const bool loadingDisabled = OnDemandLoad::TestSetupActive() && OnDemandLoad::IsImageLoadDisabled();
        progress = !loader->IsOnDemand() || loadingDisabled ? NetworkProgress(*loader) : job->GetProgress();
        break;
    }
    case kOwnProgressJob:
        progress = job->GetProgress();
        break;
    default:
        return false;
    }
    // A position past the range (a series that gained placeholders meanwhile) shows the range
    // full, one below it none.
    progress.position = std::clamp(progress.position, 0, std::max(progress.high, 0));

    if (progress.low == m_progressLow && progress.high == m_progressHigh && progress.position == m_progressPos &&
        progress.text == m_progressText)
        return false;
    m_progressLow = progress.low;
    m_progressHigh = progress.high;
    m_progressPos = progress.position;
    m_progressText = std::move(progress.text);
    return m_showLoadProgress && m_palette != nullptr && !m_palette->m_layoutStale;
}

bool CThmbStudyInfo::StudyTransferChanged()
{
    if (m_study == nullptr)
        return false;
    // Read together under the study's lock.
    const Study_C::ObjectCounts counts = m_study->GetObjectCounts();
    const std::pair<std::uint64_t, std::uint64_t> state{counts.changeCount, counts.objectCount};
    if (state == m_lastLoadState)
        return false;
    m_lastLoadState = state;
    return true;
}
