// Sorting a catalogue's worth of generated studies by patient name, against an order written
// here from the rule (name folded case-blind, then study date, study time and study UID), and
// a studies list sorting its view over studies that nothing but their places tells apart.
#include "browser/list/StudyTexts.h"
#include "core/dicomtext/TextFolding.h"
#include "dicom/Study.h"
#include "dicom/StudiesList.h"
#include "dicom/Utf8Conversion.h"
#include "tests/localstudies/CatalogueStudies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace cataloguesorttest {

const browser::ReadingStateTexts kNoTexts;

std::wstring Folded(const std::string& text)
{
    std::wstring wide;
    Utf8ToWide(text.data(), text.size(), wide);
    return TextFolding::LowerCase(wide);
}

// The generated records with their folded names, made once: the oracle must not be slow.
struct Keyed {
    const STUDY* record;
    std::wstring name;
    std::wstring uid;
};

// Whether x goes before y ascending by name: folded name, date, time, UID by code unit.
bool NameOracle(const Keyed& x, const Keyed& y)
{
    if (x.name != y.name)
        return x.name < y.name;
    if (x.record->studyDate != y.record->studyDate)
        return x.record->studyDate < y.record->studyDate;
    if (x.record->studyTime != y.record->studyTime)
        return x.record->studyTime < y.record->studyTime;
    return x.uid < y.uid;
}

std::vector<Keyed> KeyedRecords(const std::vector<STUDY>& records)
{
    std::vector<Keyed> keyed;
    keyed.reserve(records.size());
    for (const STUDY& record : records) {
        std::wstring uid;
        Utf8ToWide(record.studyInstanceUID.data(), record.studyInstanceUID.size(), uid);
        keyed.push_back({&record, Folded(record.patientName), uid});
    }
    return keyed;
}

TEST(CatalogueSort, ByPatientNameAgreesWithTheRuleInBothDirections)
{
    const std::vector<STUDY> records = cataloguetest::MakeCatalogueStudies();
    std::vector<Keyed> expected = KeyedRecords(records);
    std::sort(expected.begin(), expected.end(), NameOracle);
    ASSERT_EQ(records.size(), static_cast<std::size_t>(cataloguetest::kCatalogueStudies));

    for (const int key : {+browser::kPatientNameColumn, -browser::kPatientNameColumn}) {
        SCOPED_TRACE(key);
        std::vector<const STUDY*> sorted;
        sorted.reserve(records.size());
        for (const STUDY& record : records)
            sorted.push_back(&record);
        std::sort(sorted.begin(), sorted.end(),
                  [key](const STUDY* x, const STUDY* y) { return CompareStudies(*x, *y, key, kNoTexts) < 0; });
        std::size_t mismatches = 0;
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            const std::size_t place = key > 0 ? i : sorted.size() - 1 - i;
            if (sorted[i] != expected[place].record && ++mismatches <= 3)
                ADD_FAILURE() << "place " << i << ": " << sorted[i]->patientName << " instead of "
                              << expected[place].record->patientName;
        }
        EXPECT_EQ(mismatches, 0u);
    }
}

// Every pair of a sample is ordered one way exactly, and the order agrees with a sort of the
// sample: a strict total order on it, so transitive too.
TEST(CatalogueSort, ByPatientNameIsAStrictOrderOnEveryPairOfASample)
{
    const std::vector<STUDY> all = cataloguetest::MakeCatalogueStudies();
    std::vector<STUDY> sample;
    for (std::size_t i = 0; i < all.size(); i += all.size() / 2000)
        sample.push_back(all[i]);
    // Equal names, dates, times and UIDs: only the places decide.
    sample.push_back(sample.front());
    for (const int key : {+browser::kPatientNameColumn, -browser::kPatientNameColumn}) {
        SCOPED_TRACE(key);
        std::vector<const STUDY*> sorted;
        sorted.reserve(sample.size());
        for (const STUDY& record : sample)
            sorted.push_back(&record);
        std::sort(sorted.begin(), sorted.end(),
                  [key](const STUDY* x, const STUDY* y) { return CompareStudies(*x, *y, key, kNoTexts) < 0; });
        std::size_t faults = 0;
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            if (CompareStudies(*sorted[i], *sorted[i], key, kNoTexts) != 0)
                ++faults;
            for (std::size_t j = i + 1; j < sorted.size(); ++j)
                if (CompareStudies(*sorted[i], *sorted[j], key, kNoTexts) >= 0 ||
                    CompareStudies(*sorted[j], *sorted[i], key, kNoTexts) <= 0)
                    ++faults;
        }
        EXPECT_EQ(faults, 0u);
    }
}

// A list sorted by the studies list's order, with one study listed again and again (as a combined
// source lists it from each member): name, date, time and UID all equal, only the places of the
// records tell the entries apart, and each direction is the other's reverse.
TEST(CatalogueSort, AListSortsStudiesThatOnlyTheirPlacesTellApart)
{
    const utility::intrusive_ptr<DicomServices::StudiesList> list(new DicomServices::StudiesList());
    const char* const names[] = {"Novák^Jan", "novák^jan", "Adams^Eve", "Zeller^Max"};
    list->Modify([&names](DicomServices::ListOfStudies& studies, bool&) {
        for (int i = 0; i < 48; ++i) {
            STUDY record;
            record.studyInstanceUID = "1.2.3"; // one study, listed again and again
            record.patientName = names[i % 4];
            record.studyDate = 2451545;
            record.auxValue0 = i;
            studies.Append(utility::intrusive_ptr<DicomServices::Study>(new DicomServices::Study(record, nullptr)));
        }
    });
    std::vector<std::vector<int>> orders;
    for (const int key : {+browser::kPatientNameColumn, -browser::kPatientNameColumn}) {
        SCOPED_TRACE(key);
        // The places of the records that the sort hands over, by study: one each, or the order of
        // equal studies would change under the sort's feet.
        std::map<int, std::set<const STUDY*>> places;
        list->SetSortFunction([key, &places](const STUDY& x, const STUDY& y) {
            places[x.auxValue0].insert(&x);
            places[y.auxValue0].insert(&y);
            return CompareStudies(x, y, key, kNoTexts) < 0;
        });
        std::vector<int> order;
        std::vector<std::wstring> shown;
        list->VisitSorted([&](std::span<const utility::intrusive_ptr<DicomServices::Study>> view) {
            for (const utility::intrusive_ptr<DicomServices::Study>& study : view) {
                const STUDY record = study->GetStudy();
                order.push_back(record.auxValue0);
                shown.push_back(Folded(record.patientName));
            }
        });
        ASSERT_EQ(order.size(), 48u);
        for (const auto& [study, seen] : places)
            EXPECT_EQ(seen.size(), 1u) << "study " << study << " moved during the sort";
        std::vector<int> every = order;
        std::sort(every.begin(), every.end());
        EXPECT_EQ(std::adjacent_find(every.begin(), every.end()), every.end()) << "a study listed twice";
        if (key > 0)
            EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
        else
            EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));
        orders.push_back(order);
    }
    // The two directions are each other's reverse, ties included.
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_TRUE(std::equal(orders[0].begin(), orders[0].end(), orders[1].rbegin()));
}

} // namespace cataloguesorttest
