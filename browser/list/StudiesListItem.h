#pragma once
// One row of the studies list: a listed study at level 0 or a related study at level 1, or an
// empty spacer row reserved under an expanded row for its embedded series list; with the keys
// that find a row again after the rows are rebuilt.
#include "core/events/intrusive_ptr.h"
#include "dicom/SERIES.h"
#include "dicom/STUDY.h"
#include "dicom/Study.h"
#include "dicom/StudiesList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CListCtrlPlus;

class StudiesListItem {
public:
    static constexpr std::int32_t kCollapsed = 'c';
    static constexpr std::int32_t kExpanded = 'x';

    // A spacer row.
    StudiesListItem();
    // A collapsed row of the study; a spacer row (state 0) for a null study.
    StudiesListItem(utility::intrusive_ptr<DicomServices::Study> study, std::int32_t level);
    StudiesListItem(StudiesListItem&& other) noexcept;
    StudiesListItem& operator=(StudiesListItem&& other) noexcept;
    StudiesListItem(const StudiesListItem&) = delete;
    StudiesListItem& operator=(const StudiesListItem&) = delete;
    // Destroys the embedded series list's window.
    virtual ~StudiesListItem();

    // An expanded row becomes collapsed: its embedded list closed, its related studies released,
    // no rows of its own; its series and their order stay. Other rows do not change.
    void Collapse();
    // Destroys the embedded list's window and frees it.
    void CloseSeriesList();
    // The study's UID, read under its lock; only for rows with a study.
    std::string GetStudyUID() const;
    // The embedded series list's window object, or null.
    CListCtrlPlus* GetSeriesList() const { return seriesList.get(); }
    // A study row, collapsed or expanded; false for a spacer row.
    bool HasState() const { return state != 0; }

    utility::intrusive_ptr<DicomServices::Study> study;
    utility::intrusive_ptr<DicomServices::StudiesList> relatedStudies;
    std::int32_t state = 0;
    std::int32_t level = 0;
    std::int32_t childRows = 0;
    std::int32_t seriesSort = 0;
    std::vector<SERIES> series;
    std::vector<std::int64_t> seriesOrder;
    std::unique_ptr<CListCtrlPlus> seriesList;
};

// The parent of `row`: the nearest row above it with a state at level 0; -1 when there is none.
int FindParentRow(const std::vector<StudiesListItem>& rows, int row);

// Finds a row again after a rebuild.
struct RowKey {
    std::string studyUID;
    std::string parentUID; // a related-study row's parent study; empty otherwise
    STUDY::Key sourceKey;
    friend bool operator==(const RowKey&, const RowKey&) = default;
};

// An expanded top-level row taken out of the rows before a rebuild, with its related-study rows
// (spacer rows are not kept).
struct SavedExpandedRow {
    StudiesListItem row;
    std::vector<StudiesListItem> children;
};
