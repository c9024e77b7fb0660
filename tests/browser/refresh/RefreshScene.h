#pragma once
// The scene of the refill tests: a studies list with the table's default columns that shows the
// local store's source, whose studies list the test publishes in the registry, with a sort key
// stored for that source by the test. Rows are named as the tests expect them: a study row by
// its patient name (a related-study row indented by one blank), a spacer row "-".
#include "browser/list/CStudiesListCtrl.h"
#include "dicom/STUDY.h"
#include "dicom/StudiesSource.h"
#include "platform/controls/HeaderMessages.h"
#include "settings/DicomListState.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "studies/StudiesSourceRegistry.h"
#include "tests/browser/HeaderArrows.h"
#include "tests/browser/RowInvariants.h"
#include "tests/browser/TestListOwner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace refreshtest {

using namespace browsertest;

inline constexpr STUDY::Key kLocal{zodcm::StudiesSourceKey::kLocalStudies, -1};
inline constexpr STUDY::Key kWorklist{zodcm::StudiesSourceKey::kWorklist, -1};
// The local store's sort key lives under its identifier.
inline const std::string kLocalListName = zodcm::StudiesSource::kLocalStudiesIdentifier;

// A study of `key` whose patient name names its row; `day` counts from an arbitrary Julian day.
inline STUDY Record(const std::string& uid, const std::string& name, std::int32_t day = 0, STUDY::Key key = kLocal)
{
    STUDY record;
    record.studyInstanceUID = uid;
    record.patientName = name;
    record.patientID = "ID-" + name;
    record.studyDate = 2450000 + day;
    record.sourceKey = key;
    return record;
}

// `count` studies "Patient i" of study "<prefix>.i" on day i.
inline std::vector<STUDY> NumberedRecords(const std::string& prefix, int count)
{
    std::vector<STUDY> records;
    records.reserve(static_cast<std::size_t>(count < 0 ? 0 : count));
    for (int index = 0; index < count; ++index)
        records.push_back(Record(prefix + "." + std::to_string(index), "Patient " + std::to_string(index), index));
    return records;
}

inline void ForgetLocalSortKey()
{
    Profile::DeleteValue((L"DICOM\\" + std::wstring(kLocalListName.begin(), kLocalListName.end())).c_str(),
                         L"SortColumn");
    Settings::ResetCache();
}

class RefreshScene : public StudiesListScene {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StudiesListScene::SetUp());
        ForgetLocalSortKey();
        owner.sourceKey = LocalKey();
        list->m_sourceKey = LocalKey();
        list->SetupColumns(nullptr, nullptr, false);
        qvtest::PumpDialogInput();
    }
    void TearDown() override
    {
        StudiesListScene::TearDown();
        StudiesSourceRegistry::ClearStudiesLists();
        ForgetLocalSortKey();
    }

    static zodcm::StudiesSourceKey LocalKey()
    {
        return zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kLocalStudies);
    }

    // The list becomes the local store's studies list.
    static void Publish(const ListPtr& studies) { StudiesSourceRegistry::SetStudiesList(LocalKey(), studies); }
    static void StoreSortKey(int key) { Settings::SetDicomListSortColumn(kLocalListName, key); }
    void Refill()
    {
        list->RefillRows();
        qvtest::PumpDialogInput();
    }

    static std::string RowName(const StudiesListItem& row)
    {
        if (!row.study)
            return "-";
        std::string name;
        row.study->Read([&name](const STUDY& record) { name = record.patientName; });
        return (row.level == 1 ? " " : "") + name;
    }
    std::vector<std::string> RowNames() const
    {
        std::vector<std::string> names;
        for (const StudiesListItem& row : list->m_rows)
            names.push_back(RowName(row));
        return names;
    }
    std::vector<std::string> SelectedNames() const
    {
        std::vector<std::string> names;
        for (const int row : SelectedRows())
            names.push_back(RowName(list->m_rows[static_cast<std::size_t>(row)]));
        return names;
    }
    // The first row of this name; -1 when none.
    int RowNamed(const std::string& name) const
    {
        const std::vector<std::string> names = RowNames();
        for (std::size_t row = 0; row < names.size(); ++row)
            if (names[row] == name)
                return static_cast<int>(row);
        return -1;
    }
    // The header item that carries the sort arrow and whether it points down; (-1, false) for
    // none.
    std::pair<int, bool> HeaderArrow() const
    {
        const std::vector<std::pair<int, int>> arrows = browsertest::ArrowItems(list->GetHeaderCtrl()->GetSafeHwnd());
        if (arrows.empty())
            return {-1, false};
        return {arrows.front().first, (arrows.front().second & HDF_SORTDOWN) != 0};
    }

    // Opens the shown top-level row `row` by hand as an expansion does: below it the row of its
    // own study expanded into an embedded list of `series` over as many spacer rows, then one
    // collapsed level-1 row per related study. The related studies list holds the own study
    // first, then the others, as copies listed afresh.
    void ExpandByHand(int row, const std::vector<STUDY>& related, const std::vector<SERIES>& series)
    {
        StudiesListItem& top = list->m_rows[static_cast<std::size_t>(row)];
        std::vector<STUDY> relatedRecords{top.study->GetStudy()};
        relatedRecords.insert(relatedRecords.end(), related.begin(), related.end());
        const ListPtr relatedList = MakeStudiesList(relatedRecords);
        const std::vector<StudyPtr> relatedStudies = StudiesOf(relatedList);
        top.state = StudiesListItem::kExpanded;
        top.relatedStudies = relatedList;

        std::vector<StudiesListItem> below;
        StudiesListItem& own = below.emplace_back(relatedStudies[0], 1);
        own.state = StudiesListItem::kExpanded;
        own.series = series;
        for (std::size_t index = 0; index < series.size(); ++index)
            own.seriesOrder.push_back(static_cast<std::int64_t>(index));
        own.childRows = static_cast<std::int32_t>(series.size());
        own.seriesList = MakeSeriesList(row + 1);
        own.seriesList->SetItemCount(static_cast<int>(series.size()));
        for (std::size_t index = 0; index < series.size(); ++index)
            below.emplace_back();
        for (std::size_t index = 1; index < relatedStudies.size(); ++index)
            below.emplace_back(relatedStudies[index], 1);
        list->m_rows[static_cast<std::size_t>(row)].childRows = static_cast<std::int32_t>(below.size());
        list->m_rows.insert(list->m_rows.begin() + row + 1, std::make_move_iterator(below.begin()),
                            std::make_move_iterator(below.end()));
        SetItemCount(static_cast<int>(list->m_rows.size()));
        qvtest::PumpDialogInput();
    }
};

inline SERIES MakeSeries(const std::string& uid, std::int32_t number)
{
    SERIES series;
    series.seriesInstanceUID = uid;
    series.seriesNumber = number;
    return series;
}

}
