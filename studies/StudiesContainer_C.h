#pragma once
// The studies open in the process. The application state owns the one container; the study
// loader, the import and the explorer open and close studies through it, and the interface walks
// the open studies through cached snapshots without holding any lock. It also answers what spans
// all open studies and keeps the list of studies the loader delivered, the newest study and the
// latest study.
//
// Locks: the container's lock comes before a study's lock and before the locks of a study's
// containers. Events are raised after it is released, and studies are cleared without it.
#include "core/events/Event.h"
#include "core/events/SplicedList.h"
#include "core/events/intrusive_ptr.h"
#include "studies/SeriesDict_C.h"
#include "studies/StudiesContentSnapshot.h"
#include "studies/StudiesList.h"
#include "studies/StudyContainers.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

struct STUDY;
class Study_C;

namespace odm {
class Image;
}

class StudiesContainer_C : public events::emitter {
public:
    using StudyPtr = utility::intrusive_ptr<Study_C>;
    using SnapshotPtr = utility::intrusive_ptr<StudiesList::_Container>;

    StudiesContainer_C();
    StudiesContainer_C(const StudiesContainer_C&) = delete;
    StudiesContainer_C& operator=(const StudiesContainer_C&) = delete;
    virtual ~StudiesContainer_C();

    // Raised after a study entered or left the container; each subscriber on its own thread.
    struct event_StudyInserted;
    struct event_StudyDeleted;
    events::event<event_StudyInserted, StudyPtr> StudyInserted;
    events::event<event_StudyDeleted, StudyPtr> StudyDeleted;

    // The open study of the record's UID, made (and announced) when none is open.
    StudyPtr OpenStudy(const STUDY& record, bool onDemand);
    // False for null or an open study.
    bool InsertStudy(StudyPtr study);
    // Closes the study (clears it) also when it was not open; false only for null.
    bool RemoveStudy(StudyPtr study);
    void RemoveAllStudies();

    // The open studies in opening order / in the thumbnail order; the same snapshot until the
    // set of studies changes.
    SnapshotPtr GetStudies();
    SnapshotPtr GetSortedStudies();

    StudyPtr FindStudy(const std::string& studyInstanceUid);
    utility::intrusive_ptr<odm::Image> FindImage(const std::string& uid, std::int32_t frame);
    utility::intrusive_ptr<IReport> FindReport(const std::string& key);
    std::uint64_t GetSeriesCount();
    std::uint64_t GetStructureCount();
    std::uint64_t GetAnalysisCount();
    std::uint64_t GetLoadingStudyCount();

    // The lists of all open studies joined without copying their elements.
    SeriesDict_C::SeriesList GetAllSeries(bool withoutDerived);
    IStructuresContainer::StructureList GetAllStructures();
    IReportsContainer::ReportList GetAllReports();
    IWaveformContainer::WaveformList GetAllWaveforms();

    SnapshotPtr GetStudiesWithAnalyses();
    // Removes the region from the analyses of the first study that holds it.
    void RemoveAnalysisROI(std::int32_t roiId);

    bool HasStructureWithName(const std::wstring& name);
    // The first "new structure" name (numbered 1, 2, ...) that no open study uses.
    std::wstring MakeNewStructureName();

    // The series, waveforms, structures and analyses of every study loaded from the local store,
    // each list sorted by address; taken under the container's lock.
    StudiesContentSnapshot TakeContentSnapshot();
    // What a snapshot taken now holds that `previous` does not.
    StudiesContentChanges CompareContent(const StudiesContentSnapshot& previous);

    void AddLoadedStudy(const StudyPtr& study);
    void ClearLoadedStudies();
    std::vector<StudyPtr> GetLoadedStudies();
    // The owner of the series with the latest study date and time becomes the newest study.
    void UpdateNewestStudy();
    StudyPtr GetNewestStudy();
    // The owner of the open series with the greatest (study date, study time) becomes the latest
    // study: an unknown date or time orders below every known one, and of equal pairs the
    // series met first wins, so that any open series makes a latest study. Runs whenever a study
    // is opened, inserted, delivered by the loader (its series are in only then) or removed.
    void UpdateLatestStudy();
    // Null while no study with a series is open.
    StudyPtr GetLatestStudy();
    void AddMammoCADReportToStudy(const utility::intrusive_ptr<IReport>& report);

private:
    struct OpeningLess {
        bool operator()(const StudyPtr& a, const StudyPtr& b) const;
    };

    // The caller holds m_lock.
    void InvalidateSnapshots();
    // The owner of the series with the greatest (study date, study time) of all open series, the
    // first of equal ones; with `undatedCounts` false a series whose date and time are both
    // unknown is passed over. The caller holds m_lock.
    StudyPtr FindStudyOfLatestSeries(bool undatedCounts);
    static void ResetStructureHandler();

    std::recursive_mutex m_lock; // Guards the members below.
    std::set<StudyPtr, OpeningLess> m_studies;
    SnapshotPtr m_snapshot;
    SnapshotPtr m_sortedSnapshot;
    std::vector<StudyPtr> m_loadedStudies;
    StudyPtr m_newestStudy;
    StudyPtr m_latestStudy;
};
