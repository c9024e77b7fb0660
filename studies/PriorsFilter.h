#pragma once
// The rules a prior-studies search applies to study lists: same patient, date window, shared
// modalities and how many. Each record is copied under its study's lock and judged on the copy.
#include "core/events/intrusive_ptr.h"
#include "dicom/StoredObjectInterfaces.h"
#include "dicom/StudiesList.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

struct PriorsQuery;
struct PriorsRule;
struct STUDY;

namespace DicomServices {
class ListOfStudies;
class Study;
}

namespace PriorsFilter {

using StudyPtr = utility::intrusive_ptr<DicomServices::Study>;

// Takes every study out of the list.
void Clear(DicomServices::ListOfStudies& studies, bool& changed);
// Keeps only the studies of the query's patient (identity, second identity), with a date not
// later than the query's and sharing the query's modalities. With the DX/CR setting on, a DX
// or CR query also matches the other of the two.
void KeepPriors(const PriorsQuery& query, DicomServices::ListOfStudies& studies, bool& changed);
// Hands a copy of each study of the query's patient (with the same identity kind and, with
// `useDates`, not after the query's day) to `target`.
void CollectSamePatient(const PriorsQuery& query, bool useDates, const DicomServices::ListOfStudies& studies,
                        DicomServices::StudiesList& target);
// Walks `view` in order: a study outside the rule's date window is excluded; once more than the
// maximum count have been kept (a day counting once with the count-dates flag), it and every
// later one are excluded.
void ApplyRule(const PriorsRule& rule, const STUDY& reference, const std::vector<StudyPtr>& view,
               std::set<const DicomServices::Study*>& excluded);
// Takes the first study with the key out of the list: its record goes to `current` (keeping
// current's retrieve job) and its modalities to `modalities`.
void TakeCurrent(const std::string& key, DicomServices::ListOfStudies& studies, STUDY& current, std::string& modalities,
                 bool& changed);
// For each candidate whose key differs from `currentKey`, runs `visit` with the candidate's own
// study list on `current` under current's lock.
void VisitOtherLists(DicomServices::StudiesList& current, const std::string& currentKey,
                     const std::vector<utility::intrusive_ptr<LocalStudies::IDicomObject>>& candidates,
                     const std::function<void(DicomServices::StudiesList& other, DicomServices::ListOfStudies& studies,
                                              bool& changed)>& visit);
// Applies the predicate to each record of the list under its lock, in order, up to the first
// that fails.
void AllMatch(DicomServices::StudiesList& list, const std::function<bool(const STUDY&)>& predicate);
// Appends a new study of the record to the list (under the list's lock held by the caller).
void Append(DicomServices::ListOfStudies& studies, const STUDY& record);

}
