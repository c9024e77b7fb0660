/*
 * Looks for a series by UID in the study's dictionary and, when there is none, fills a new one
 * from the study and the record and inserts it. The requested-series lock is held from the search
 * to the insert, so two callers cannot both miss the same UID and each add a series.
 */
#include "studies/SeriesOfOpenStudy.h"

#include "dicom/MappedUIDKey_C.h"
#include "objectmodel/DateTimeRecord.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/RequestedSeries.h"
#include "studies/Study_C.h"

#include <mutex>

utility::intrusive_ptr<odm::SeriesBase_C> FindOrMakeSeriesOfOpenStudy(const utility::intrusive_ptr<Study_C>& study,
                                                                      const SeriesRecordFields& record)
{
    using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
    const odm::MappedUIDKey_C wanted(record.seriesInstanceUID);
    std::lock_guard guard(RequestedSeries::Instance().GetLock());
    for (const SeriesPtr& series : study->GetSeriesDict().GetSeriesList(false)) {
        // Both UIDs are compared as mapped keys, not as raw text.
        if (!series || odm::MappedUIDKey_C(series->GetSeriesUID()) != wanted)
            continue;
        if (const SeriesPtr delegate = series->GetDelegate())
            return delegate;
        return series;
    }
    SeriesPtr series = odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(study.get()));
    // The patient and study attributes are read under the study's lock and written under the
    // series' lock, one after the other.
    series->SetPatientName(study->GetPatientName());
    series->SetPatientID(study->GetPatientID());
    series->SetPatientBirthDate(study->GetBirthDate());
    series->SetStudyDate(study->GetStudyDate());
    series->SetStudyTime(study->GetStudyTime());
    series->SetReferringPhysicianName(study->GetReferringPhysician());
    series->SetStudyID(study->GetStudyID());
    series->SetAccessionNumber(study->GetAccessionNumber());
    series->SetStudyDescription(study->GetStudyDescription());
    series->SetStudyInstanceUID(study->GetStudyInstanceUID());
    series->SetPatientSex(study->GetPatientSex());
    if (!record.modality.empty())
        series->SetModality(record.modality);
    // An optional is used here because zero and negative numbers can be real series numbers.
    if (record.seriesNumber)
        series->SetSeriesNumber(*record.seriesNumber);
    // Day 0 is a value and is set; only a negative one, such as the default -1, leaves the new
    // series' date alone.
    if (record.seriesDate >= 0)
        series->SetSeriesDate(odm::DateRecordFromDay(record.seriesDate));
    if (record.seriesTime >= 0)
        series->SetSeriesTime(odm::TimeRecordFromTime(record.seriesTime));
    series->SetSeriesUID(record.seriesInstanceUID);
    // Inserted last, so a series found through the dictionary already has its attributes. A
    // refused one is emptied before the reference is dropped.
    if (!study->GetSeriesDict().Insert(series)) {
        series->Clear();
        return nullptr;
    }
    return series;
}
