/*
 * Keeps the set of open studies and answers questions that span them. Opening, inserting and
 * removing change the set and drop the cached snapshots under the lock, then release it, recompute
 * the latest study and raise the event. Read calls go one of two ways: some walk an immutable
 * snapshot with the lock released, others hold the lock for the whole walk. The lock has to be
 * recursive, because methods that hold it call others that take it: UpdateLatestStudy reaches
 * GetStudies through GetAllSeries. Studies delivered by the loader sit in a separate list, and a
 * delivery also refreshes the newest study.
 */
#include "studies/StudiesContainer_C.h"

#include "dicom/STUDY.h"
#include "objectmodel/DateTimeRecord.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/resources/StringTable.h"
#include "studies/GlobalState.h"
#include "studies/Study_C.h"
#include "studies/ThumbnailStudyOrder.h"

#include <algorithm>
#include <cwchar>
#include <limits>
#include <utility>

namespace {

// Joins the non-empty lists of every study of the snapshot without copying their elements.
template <class List, class Take>
List JoinLists(const utility::intrusive_ptr<StudiesList::_Container>& snapshot, Take take)
{
    // Only non-empty lists are kept, so the two shortcuts below cover zero and one of them.
    // Example: lists of 0, 3 and 0 elements leave one, which is returned without a join; lists of
    // 2, 0 and 4 elements reach Join as two.
    std::vector<List> kept;
    if (snapshot) {
        kept.reserve(snapshot->size());
        for (const auto& study : *snapshot) {
            List list = take(*study);
            if (!list.empty())
                kept.push_back(std::move(list));
        }
    }
    if (kept.empty())
        return List(std::vector<typename std::iterator_traits<typename List::const_iterator>::value_type>());
    if (kept.size() == 1)
        return kept.front();
    return List::Join(kept);
}

}

// This order also decides identity in the set: std::set treats two studies as the same when
// neither comes before the other. What it compares must therefore not change while a study is in
// the set, or find and erase would miss it.
bool StudiesContainer_C::OpeningLess::operator()(const StudyPtr& a, const StudyPtr& b) const
{
    return Study_C::LessByOpeningOrder(a, b);
}

StudiesContainer_C::StudiesContainer_C() = default;

StudiesContainer_C::~StudiesContainer_C() = default;

// Belongs in the same locked step as the change to the set, so that no reader gets a cached
// snapshot of the old set afterwards. Only the container's own references go: a caller still
// walking an old snapshot keeps it alive and unchanged.
void StudiesContainer_C::InvalidateSnapshots()
{
    m_snapshot = nullptr;
    m_sortedSnapshot = nullptr;
}

void StudiesContainer_C::ResetStructureHandler()
{
    // The shared pointer keeps the state alive for the call; without a global state there is
    // nothing to reset.
    if (const std::shared_ptr<IGlobalState> state = IGlobalState::Instance())
        state->ResetStructureHandler();
}

StudiesContainer_C::StudyPtr StudiesContainer_C::OpenStudy(const STUDY& record, bool onDemand)
{
    StudyPtr study;
    {
        std::lock_guard guard(m_lock);
        // Search and insertion share one lock, so two threads that open the same UID get the same
        // study. An already open study is returned without an event, and the record and onDemand
        // are not applied to it.
        for (const StudyPtr& open : m_studies) {
            if (open->GetStudyInstanceUID() == record.studyInstanceUID)
                return open;
        }
        InvalidateSnapshots();
        study = Study_C::Create(record, onDemand);
        m_studies.insert(study);
    }
    UpdateLatestStudy();
    StudyInserted.Emit(study);
    return study;
}

bool StudiesContainer_C::InsertStudy(StudyPtr study)
{
    if (!study)
        return false;
    {
        std::lock_guard guard(m_lock);
        // The set compares with OpeningLess and not by pointer, so this also refuses a different
        // object that ranks equal to an open study.
        if (m_studies.contains(study))
            return false;
        InvalidateSnapshots();
        m_studies.insert(study);
    }
    UpdateLatestStudy();
    StudyInserted.Emit(study);
    return true;
}

bool StudiesContainer_C::RemoveStudy(StudyPtr study)
{
    if (!study)
        return false;
    bool erased = false;
    StudyPtr loaded;
    {
        std::lock_guard guard(m_lock);
        const auto found = m_studies.find(study);
        if (found != m_studies.end()) {
            InvalidateSnapshots();
            m_studies.erase(found);
            erased = true;
        }
        // Searched even when the study was not in the set, since AddLoadedStudy takes studies
        // without checking that they are open. The match here is by pointer.
        const auto entry = std::find(m_loadedStudies.begin(), m_loadedStudies.end(), study);
        if (entry != m_loadedStudies.end()) {
            // Moved out and not merely erased, so that the list's reference is dropped at the end
            // of the method and not under the lock.
            loaded = std::move(*entry);
            m_loadedStudies.erase(entry);
        }
    }
    // Listeners of the removal already see the study that is latest without it.
    UpdateNewestStudy();
    UpdateLatestStudy();
    if (erased)
        StudyDeleted.Emit(study);
    study->Clear();
    ResetStructureHandler();
    return true;
}

void StudiesContainer_C::RemoveAllStudies()
{
    for (;;) {
        std::set<StudyPtr, OpeningLess> studies;
        std::vector<StudyPtr> loaded;
        {
            std::lock_guard guard(m_lock);
            if (m_studies.empty())
                break;
            InvalidateSnapshots();
            // Both containers are swapped into locals that outlive the locked block, so the
            // studies are announced, cleared and released without the lock.
            loaded.swap(m_loadedStudies);
            studies.swap(m_studies);
        }
        UpdateLatestStudy();
        // Studies opened meanwhile are closed by the next pass.
        for (const StudyPtr& study : studies) {
            StudyDeleted.Emit(study);
            study->Clear();
        }
    }
    ResetStructureHandler();
    // The loop leaves as soon as the set is empty, without touching the loaded list, so studies
    // delivered but not open are still in it. The local is declared before the guard and is
    // therefore destroyed after the lock is released.
    std::vector<StudyPtr> loaded;
    std::lock_guard guard(m_lock);
    loaded.swap(m_loadedStudies);
}

StudiesContainer_C::SnapshotPtr StudiesContainer_C::GetStudies()
{
    std::lock_guard guard(m_lock);
    if (!m_snapshot)
        m_snapshot = StudiesList::MakeContainer(m_studies.begin(), m_studies.end());
    return m_snapshot;
}

StudiesContainer_C::SnapshotPtr StudiesContainer_C::GetSortedStudies()
{
    std::lock_guard guard(m_lock);
    if (!m_sortedSnapshot) {
        // The copy starts in opening order, and the stable sort keeps that order among studies
        // that the thumbnail order ranks equal.
        std::vector<StudyPtr> sorted(m_studies.begin(), m_studies.end());
        // A stable merge sort stays in bounds even while the settings change between two
        // comparisons.
        std::stable_sort(sorted.begin(), sorted.end(), ThumbnailStudyOrder::Less);
        m_sortedSnapshot = StudiesList::MakeContainer(sorted.begin(), sorted.end());
    }
    return m_sortedSnapshot;
}

StudiesContainer_C::StudyPtr StudiesContainer_C::FindStudy(const std::string& studyInstanceUid)
{
    // The walk runs on a snapshot without the lock. A study found here may leave the container
    // meanwhile; the counted pointer keeps the object alive for the caller all the same.
    const SnapshotPtr snapshot = GetStudies();
    for (const StudyPtr& study : *snapshot) {
        if (study->GetStudyInstanceUID() == studyInstanceUid)
            return study;
    }
    return nullptr;
}

utility::intrusive_ptr<odm::Image> StudiesContainer_C::FindImage(const std::string& uid, std::int32_t frame)
{
    // Unlike FindStudy, this holds the container's lock for the whole walk, so no study can enter
    // or leave the set until the image is found.
    std::lock_guard guard(m_lock);
    for (const StudyPtr& study : m_studies) {
        if (utility::intrusive_ptr<odm::Image> image = study->GetSeriesDict().FindImage(uid, frame))
            return image;
    }
    return nullptr;
}

utility::intrusive_ptr<IReport> StudiesContainer_C::FindReport(const std::string& key)
{
    std::lock_guard guard(m_lock);
    for (const StudyPtr& study : m_studies) {
        if (utility::intrusive_ptr<IReport> report = study->GetReports().FindReport(key))
            return report;
    }
    return nullptr;
}

std::uint64_t StudiesContainer_C::GetSeriesCount()
{
    std::uint64_t count = 0;
    const SnapshotPtr snapshot = GetStudies();
    for (const StudyPtr& study : *snapshot)
        count += study->GetSeriesDict().GetSeriesCount(false);
    return count;
}

std::uint64_t StudiesContainer_C::GetStructureCount()
{
    std::uint64_t count = 0;
    const SnapshotPtr snapshot = GetStudies();
    for (const StudyPtr& study : *snapshot)
        count += study->GetStructures().GetCount();
    return count;
}

std::uint64_t StudiesContainer_C::GetAnalysisCount()
{
    std::uint64_t count = 0;
    std::lock_guard guard(m_lock);
    for (const StudyPtr& study : m_studies)
        count += study->GetAnalyses().GetCount();
    return count;
}

std::uint64_t StudiesContainer_C::GetLoadingStudyCount()
{
    const SnapshotPtr snapshot = GetStudies();
    return static_cast<std::uint64_t>(
        std::count_if(snapshot->begin(), snapshot->end(), [](const StudyPtr& study) { return study->IsLoading(); }));
}

SeriesDict_C::SeriesList StudiesContainer_C::GetAllSeries(bool withoutDerived)
{
    return JoinLists<SeriesDict_C::SeriesList>(
        GetStudies(), [withoutDerived](Study_C& study) { return study.GetSeriesDict().GetSeriesList(withoutDerived); });
}

IStructuresContainer::StructureList StudiesContainer_C::GetAllStructures()
{
    return JoinLists<IStructuresContainer::StructureList>(GetStudies(),
                                                          [](Study_C& study) { return study.GetStructures().GetAll(); });
}

IReportsContainer::ReportList StudiesContainer_C::GetAllReports()
{
    return JoinLists<IReportsContainer::ReportList>(GetStudies(),
                                                    [](Study_C& study) { return study.GetReports().GetReportList(); });
}

IWaveformContainer::WaveformList StudiesContainer_C::GetAllWaveforms()
{
    return JoinLists<IWaveformContainer::WaveformList>(
        GetStudies(), [](Study_C& study) { return study.GetWaveforms().GetWaveFormList(true); });
}

StudiesContainer_C::SnapshotPtr StudiesContainer_C::GetStudiesWithAnalyses()
{
    // Built anew on each call and not cached: analyses come and go without a change to the set of
    // studies, so InvalidateSnapshots would not notice them.
    std::vector<StudyPtr> studies;
    std::lock_guard guard(m_lock);
    for (const StudyPtr& study : m_studies) {
        if (study->GetAnalyses().HasAnalyses())
            studies.push_back(study);
    }
    return StudiesList::MakeContainer(studies.begin(), studies.end());
}

void StudiesContainer_C::RemoveAnalysisROI(std::int32_t roiId)
{
    const SnapshotPtr snapshot = GetStudies();
    for (const StudyPtr& study : *snapshot) {
        if (study->GetAnalyses().RemoveROI(roiId))
            return;
    }
}

bool StudiesContainer_C::HasStructureWithName(const std::wstring& name)
{
    std::lock_guard guard(m_lock);
    return std::any_of(m_studies.begin(), m_studies.end(),
                       [&](const StudyPtr& study) { return study->GetStructures().HasStructureWithName(name); });
}

std::wstring StudiesContainer_C::MakeNewStructureName()
{
    const std::wstring format = LoadStringText(IDS_NEW_VOI_XX);
    // Tries the numbers in order and takes the first free name: with the names for 1 and 2 in use,
    // the third pass returns the one for 3.
    for (int number = 1; number < std::numeric_limits<int>::max(); ++number) {
        wchar_t buffer[256] = {};
        const int written = std::swprintf(buffer, std::size(buffer), format.c_str(), number);
        // swprintf returns a negative value when it fails, for example when the text does not fit
        // the buffer. The test keeps that value from being cast to a huge length.
        const std::wstring name = written > 0 ? std::wstring(buffer, static_cast<std::size_t>(written)) : std::wstring();
        if (!HasStructureWithName(name))
            return name;
    }
    return {};
}

void StudiesContainer_C::AddLoadedStudy(const StudyPtr& study)
{
    if (!study)
        return;
    {
        std::lock_guard guard(m_lock);
        // A study already in the list returns here, before the updates, so a repeated delivery
        // changes nothing.
        if (std::find(m_loadedStudies.begin(), m_loadedStudies.end(), study) != m_loadedStudies.end())
            return;
        m_loadedStudies.push_back(study);
    }
    UpdateNewestStudy();
    UpdateLatestStudy();
}

void StudiesContainer_C::ClearLoadedStudies()
{
    // Declared before the guard, so it is destroyed after it: the last reference to a study may go
    // here, and that must not happen under the lock.
    std::vector<StudyPtr> loaded;
    std::lock_guard guard(m_lock);
    loaded.swap(m_loadedStudies);
}

std::vector<StudiesContainer_C::StudyPtr> StudiesContainer_C::GetLoadedStudies()
{
    std::lock_guard guard(m_lock);
    return m_loadedStudies;
}

// Keeps the greatest (day, time) pair seen so far. The comparisons are strict, so a later equal
// pair does not replace the first. Example: (100, 5), (100, 9), (100, 9), (99, 20) ends with the
// second series, since the time matters only when the days are equal.
StudiesContainer_C::StudyPtr StudiesContainer_C::FindStudyOfLatestSeries(bool undatedCounts)
{
    // Unknown parts are -1, below every Julian day and time of day.
    std::int32_t bestDay = -1;
    std::int32_t bestTime = -1;
    bool found = false;
    utility::intrusive_ptr<odm::IStudy> best;
    for (const SeriesDict_C::SeriesPtr& series : GetAllSeries(false)) {
        std::int32_t day = -1;
        std::int32_t time = -1;
        {
            // Date and time are read under one hold of the series' lock, so that both belong to
            // the same state of the series.
            std::lock_guard guard(series->GetLock());
            day = odm::DayFromDateRecord(series->GetStudyDate());
            time = odm::TimeFromTimeRecord(series->GetStudyTime());
        }
        // With undatedCounts the first series is taken whatever its values, so a lone (-1, -1) can
        // win. Without it, -1 > -1 fails and such a series is passed over.
        const bool first = undatedCounts && !found;
        if (first || day > bestDay || (day == bestDay && time > bestTime)) {
            bestDay = day;
            bestTime = time;
            best = series->GetStudy();
            found = true;
        }
    }
    // With no series chosen, or an owner that is not a Study_C, the cast gives null and so does
    // the method.
    return StudyPtr(dynamic_cast<Study_C*>(best.get()));
}

// The walk and the store are one step under the lock: of two updates that overlap, the later
// one finds and stores last, so an answer made before an add or a removal never outlives it.
// The study given up goes after the lock.
void StudiesContainer_C::UpdateNewestStudy()
{
    StudyPtr previous;
    std::lock_guard guard(m_lock);
    previous = std::exchange(m_newestStudy, FindStudyOfLatestSeries(false));
}

// Works like UpdateNewestStudy, except that undated series count too: a study whose series all
// lack date and time can become the latest study but not the newest one.
void StudiesContainer_C::UpdateLatestStudy()
{
    StudyPtr previous;
    std::lock_guard guard(m_lock);
    previous = std::exchange(m_latestStudy, FindStudyOfLatestSeries(true));
}

StudiesContainer_C::StudyPtr StudiesContainer_C::GetLatestStudy()
{
    std::lock_guard guard(m_lock);
    return m_latestStudy;
}

StudiesContainer_C::StudyPtr StudiesContainer_C::GetNewestStudy()
{
    std::lock_guard guard(m_lock);
    return m_newestStudy;
}

void StudiesContainer_C::AddMammoCADReportToStudy(const utility::intrusive_ptr<IReport>& report)
{
    if (!report)
        return;
    // A report that belongs to no study is left alone.
    if (const StudyPtr study = report->GetStudy())
        study->GetReports().AddMammoCADReport(report);
}
