#pragma once
// The scene of the expansion tests: a studies list with its table's columns, showing the Doe
// studies of a local store (or of their DICOMDIR), whose owner's services count the series
// queries they answer. Rows are expanded and collapsed as a click on the expander does it: the
// list view's item count and the embedded lists' owning rows are given afterwards.
#include "browser/list/CListCtrlPlus.h"
#include "browser/list/CStudiesListCtrl.h"
#include "browser/list/StudyTexts.h"
#include "dicom/SERIES.h"
#include "dicom/STUDY.h"
#include "studies/CDICOMServices.h"
#include "tests/browser/DoeStudiesStore.h"
#include "tests/browser/RowInvariants.h"
#include "tests/browser/TestListOwner.h"
#include "ui/controls/CListCtrlWrapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace expansiontest {

using namespace browsertest;

// Newest first, as the store's rows are usually shown; written here from the dates and times.
inline bool ShownNewestFirst(const STUDY& x, const STUDY& y)
{
    if (x.studyDate != y.studyDate)
        return x.studyDate > y.studyDate;
    if (x.studyTime != y.studyTime)
        return x.studyTime > y.studyTime;
    return x.studyInstanceUID < y.studyInstanceUID;
}

inline SERIES MadeSeries(const std::string& uid, int number, const std::string& modality)
{
    SERIES series;
    series.seriesInstanceUID = uid;
    series.seriesNumber = number;
    series.modality = modality;
    series.imageCount = 1;
    return series;
}

// A medium with one study on it (so no related studies): "7.1" of Roe^Ann with the series
// "7.1.1" (MR) and "7.1.2" (SR), published as the DICOMDIR source's list.
inline ListPtr LoneMediumStudy()
{
    STUDY record = studytest::MakeRecord("7.1", "Roe^Ann", "R1");
    record.sourceKey = {zodcm::StudiesSourceKey::kDicomDir, -1};
    record.series = {MadeSeries("7.1.1", 1, "MR"), MadeSeries("7.1.2", 2, "SR")};
    record.modality = "MR\\SR";
    ListPtr medium = MakeStudiesList({record});
    StudiesSourceRegistry::SetStudiesList(zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kDicomDir), medium);
    return medium;
}

class ExpansionScene : public StudiesListScene {
protected:
    void SetUp() override
    {
        StudiesListScene::SetUp();
        list->SetupColumns(nullptr, nullptr, false);
        m_doe.Open(owner.services);
    }

    // Shows the studies newest first, as the list of `source`.
    void Show(const ListPtr& studies, const zodcm::StudiesSourceKey& source)
    {
        owner.sourceKey = source;
        list->m_sourceKey = source;
        zodcm::StudiesSource shown;
        StudiesSourceRegistry::FindSource(source, shown, false);
        studies->SetSortFunction(&ShownNewestFirst);
        ShowStudies(studies, shown);
    }
    void ShowStore() { Show(m_doe.Studies(), DoeStudiesStore::LocalKey()); }
    ListPtr ShowLoneMediumStudy()
    {
        ListPtr medium = LoneMediumStudy();
        Show(medium, zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kDicomDir));
        return medium;
    }

    // The row showing the study with this UID at this level; -1 when none.
    int RowOf(const std::string& uid, int level = 0) const
    {
        for (std::size_t row = 0; row < list->m_rows.size(); ++row) {
            const StudiesListItem& item = list->m_rows[row];
            if (item.state != 0 && item.level == level && RowStudyUID(item) == uid)
                return static_cast<int>(row);
        }
        return -1;
    }
    int RowOf(const std::string& patientName, const std::string& description, int level = 0) const
    {
        const StudyPtr study = m_doe.Find(patientName, description);
        return study ? RowOf(study->GetStudy().studyInstanceUID, level) : -1;
    }

    // What a click on the expander does after the row changed.
    void Renumber() const
    {
        for (std::size_t row = 0; row < list->m_rows.size(); ++row) {
            if (CListCtrlPlus* lines = list->m_rows[row].GetSeriesList())
                lines->m_ownerRow = static_cast<int>(row);
        }
        SetItemCount(static_cast<int>(list->m_rows.size()));
    }
    bool Expand(int row) const
    {
        const bool changed = list->ExpandRow(row);
        Renumber();
        return changed;
    }
    void Collapse(int row) const
    {
        list->CollapseRow(row);
        Renumber();
    }

    const StudiesListItem& Row(int row) const { return list->m_rows.at(static_cast<std::size_t>(row)); }
    // The descriptions of the row's series, in display order.
    std::vector<std::string> SeriesDescriptions(int row) const
    {
        std::vector<std::string> shown;
        const StudiesListItem& item = Row(row);
        for (const std::int64_t index : item.seriesOrder)
            shown.push_back(item.series.at(static_cast<std::size_t>(index)).seriesDescription);
        return shown;
    }

    DoeStudiesStore m_doe;
};

}
