#pragma once
// The texts of the studies list's cells and the orders of its studies and of an embedded list's
// series. A column kind names one attribute of a study: 0 state, 1 patient ID, 2 patient name,
// 3 sex, 4 birth date, 5 study date, 6 study time, 7 study ID, 8 modalities, 9 description,
// 10 accession number, 11 referring physician, 12 study UID, 13 reading state, 14 the source's
// additional text, 15 source name. A sort key is a signed kind: +k ascending, -k descending,
// 0 list order.
#include "dicom/STUDY.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CStudiesListCtrl;
class StudiesListItem;

namespace browser {

// The shown text of each reading-state keyword.
using ReadingStateTexts = std::map<std::string, std::wstring>;

enum ColumnKind : int {
    kStateColumn = 0,
    kPatientIdColumn = 1,
    kPatientNameColumn = 2,
    kSexColumn = 3,
    kBirthDateColumn = 4,
    kStudyDateColumn = 5,
    kStudyTimeColumn = 6,
    kStudyIdColumn = 7,
    kModalitiesColumn = 8,
    kDescriptionColumn = 9,
    kAccessionNumberColumn = 10,
    kReferringPhysicianColumn = 11,
    kStudyUidColumn = 12,
    kReadingStateColumn = 13,
    kAdditionalTextColumn = 14,
    kSourceNameColumn = 15,
};

}

// The text of `record` in a cell of `kind` on `row` of the control; called under the study's
// lock. Empty for kinds outside 0 ... 15.
std::wstring FormatStudyCell(const CStudiesListCtrl& control, int row, int kind, const STUDY& record);
// The study's modalities: one value unchanged, several sorted bytewise and joined by commas.
std::string FormatModalities(const std::string& value);
// Negative when `x` goes before `y` under `key`, positive when after; 0 only for one record.
// Studies that the key's kind and its fallback kinds (name, date, time, UID) find equal, and every
// study under a kind without a comparison, go by the places of their records (lower first for a
// positive key): a sort must keep the records where they are and move only references to them.
int CompareStudies(const STUDY& x, const STUDY& y, int key, const browser::ReadingStateTexts& texts);
// The positions of `records` in the order CompareStudies gives them under `key` (a record listed
// twice keeps its places in turn), from keys made once per study: a sort of a whole list.
void OrderStudies(std::span<const STUDY* const> records, int key, const browser::ReadingStateTexts& texts,
                  std::vector<std::size_t>& order);
// The order of a study's related studies: newest first.
bool CompareRelatedStudies(const STUDY& x, const STUDY& y);
// The text a reading state sorts by: its shown text when there is one, else the keyword.
std::wstring ReadingStateSortText(const browser::ReadingStateTexts& texts, const std::string& value);
// Whether the row's series i goes before its series j under the row's series sort key.
bool CompareSeries(const StudiesListItem& row, std::int64_t i, std::int64_t j);
// Sets `found` when the control's typed text begins the record's patient name, in any case.
void MatchesTypedPrefix(const CStudiesListCtrl& control, const STUDY& record, bool& found);
// Whether the record's patient name, lower-cased, begins with `typed`, itself lower-cased.
bool NameBeginsWith(const STUDY& record, std::wstring_view typed);
