#pragma once
// The list of studies on a search page: an owner-data report list (the list view holds only an
// item count and asks for every text) showing the studies of one studies source, one row per
// study, with the patient's related studies and an embedded series list under expanded rows,
// sortable and configurable columns, and the shared layout of the embedded lists.
//
// Everything runs on the interface thread that owns the window. A study's record is read only
// under the lock its studies list shares with its studies; a saved row's related-studies lock
// is taken inside the lock of the list shown, never the other way.
#include "browser/list/CListCtrlPlus.h"
#include "browser/list/SelectedStudy.h"
#include "browser/list/StudiesListItem.h"
#include "browser/list/StudyTexts.h"
#include "platform/mfc/controls/CImageList.h"
#include "core/events/intrusive_ptr.h"
#include "dicom/STUDY.h"
#include "dicom/Study.h"
#include "dicom/StudiesList.h"
#include "dicom/StudiesSource.h"
#include "dicom/StudiesSourceKey.h"
#include "platform/resources/ResourceIdentifiers.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

class CCmdUI;
class StudiesListOwner;

// The union of two backslash-separated value lists, in byte order, each value once, empty values
// left out: CT\MR and MR\US give CT\MR\US.
std::string MergeMultiValue(const std::string& a, const std::string& b);

class CStudiesListCtrl : public CListCtrlPlus {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // One record of the column table, per column kind 0 ... 12.
    struct ColumnTableEntry {
        std::int32_t title = 0; // string resource; 0 for no title
        std::int32_t width = 0; // pixels
        std::int32_t hidingMask = 0;
        std::int32_t position = 0;
        bool splitButton = false;
        bool headerFlag = false; // header format bit 0x80
        bool rightAligned = false;
    };
    // The list's record of one column kind.
    struct ColumnRecord {
        int width = 0;    // pixels; 0 or less: none set yet
        int position = 0; // display position, compacted to 0 ... n - 1
        bool visible = false;
        int title = 0;
        int hidingMask = 0;
        bool dropDown = false;
        bool headerFlag = false;
        bool rightAligned = false;
    };

    // The layout record's version written; 1 is read too.
    static constexpr std::int32_t kColumnLayoutVersion = 2;
    // Columns of an embedded series list.
    static constexpr int kSeriesColumnCount = 6;

    explicit CStudiesListCtrl(StudiesListOwner* owner);
    ~CStudiesListCtrl() override;

    // --- Rows.
    // Sets the list view's item count to 0 and destroys every row.
    void RemoveAllRows();
    // Rebuilds the rows from the sorted studies of `source`, bringing back the saved expanded
    // rows whose studies are still listed. Each row brought back leaves `saved` for `spent`,
    // holding what did not come back (the children of studies no longer related, with their
    // embedded lists). Runs under the lock of the list shown; the caller destroys both vectors
    // after that lock's visit, when no message a window's destruction sends can find the rows
    // half built.
    void BuildRows(std::vector<SavedExpandedRow>& saved, std::vector<SavedExpandedRow>& spent,
                   const zodcm::StudiesSource& source, bool hideDuplicates,
                   std::span<const utility::intrusive_ptr<DicomServices::Study>> studies);
    // Shows the owner's current source; selects row 0 when asked and no row is remembered.
    void Reload(bool selectFirst);
    // The source's list forgets its remembered focused and top studies.
    void ForgetPosition();
    void ClearSelection() override;
    // Deselects the rows (unless `keep` is this list's window) and the lines of every embedded
    // list other than `keep`.
    void ClearSelection(HWND keep);
    // The first selected row + 1; 0 when none is selected.
    int HasSelection() const;
    // Whether the local store's list holds a locked, on-demand or encrypted study.
    bool HasLockedOrOnDemandStudies() const;
    RowKey GetRowKey(int row) const;

    // --- Cell texts.
    std::vector<ColumnTableEntry> GetColumnTable() const;
    // Empty for a row outside the rows or without a study.
    std::wstring GetCellText(int row, int kind) const;
    // Per column kind: its position, and (header width or 0 when hidden, record width).
    void GetColumnPositions(std::vector<int>& positions, std::vector<std::pair<int, int>>& widths);
    // The shown text of a reading state; remembers an empty text for a keyword it has none for.
    std::wstring GetReadingStateText(const std::string& value) const;

    // --- Columns and header.
    // Inserts the columns: the table's layout without `positions`; else the stored positions
    // and widths (pairs of (width when visible, else 0; width) with `hasVisibility`, else one
    // width per column, all visible).
    void SetupColumns(const std::int32_t* positions, const std::int32_t* widths, bool hasVisibility);
    // The layout record (little-endian 32-bit integers); empty when the source is not
    // registered.
    std::vector<std::uint8_t> GetColumnLayout();
    // Applies a stored layout record; false (the columns unchanged) when it does not fit.
    bool SetColumnLayout(const std::uint8_t* record, std::size_t size);
    // The default width of a column title in pixels.
    int DefaultColumnWidth(int titleId) const;
    void SetHiddenColumnMask(int mask);
    void ToggleColumn(int kind);
    void SyncColumnPositions();
    void ShowHeaderMenu();
    // Signed maps: sign(v) * map[|v|], sign(0) = +1; 0 without a map.
    int VisibleToColumn(int visible) const;
    int ColumnToVisible(int kind) const;

    // --- Embedded series lists.
    void OnSeriesListColumnClick(CListCtrlPlus& list, int column);
    void SortSeriesRows(int row);
    // Takes over the layout of the embedded list whose header sent `notification`; false when
    // no embedded list has that header.
    bool StoreSeriesListLayout(const NMHEADERW& notification);
    void PropagateSeriesListLayout(HWND header);
    void ApplySeriesListLayout(CListCtrlPlus& list);
    // The shared layout record as the owner stores it ("StudiesSubList"), and the stored one.
    const std::vector<std::uint8_t>& GetSeriesListLayout() const { return m_seriesListLayout; }
    void SetSeriesListLayout(std::vector<std::uint8_t> record) { m_seriesListLayout = std::move(record); }

    // --- Drawing.
    // Builds the state and expander icons once; the icon size stays 0 without a usable bitmap.
    void LoadStateIcons();
    // Column 0 holds one icon, or two beside each other, plus 3 pixels.
    void UpdateExpanderColumnWidth();

    // --- Expansion and embedded series lists.
    // Opens a collapsed row with a study into its related studies or its series list; the
    // caller sets the item count afterwards. False when nothing changed.
    bool ExpandRow(int row);
    void CollapseRow(int row);
    // The number of related studies loaded into the row; 0 when none or on failure.
    int LoadRelatedStudies(int row);
    // Loads the row's series; the number of rows to reserve for its embedded list.
    int LoadSeries(int row);
    void AddRelatedRows(int row, bool hideDuplicates,
                        std::span<const utility::intrusive_ptr<DicomServices::Study>> studies);
    // The rectangle of an embedded list over `n` rows from `row` (-1: the top row), indented.
    void GetRowsRect(int n, RECT* out, int row, int indent) const;
    // Moves, shows or hides the row's embedded list for `target` within `client`.
    void PlaceSeriesList(int row, const RECT& target, const RECT& client);

    // --- Refresh and choice.
    void ResetCaches();
    void RefillRows();
    std::vector<SelectedStudy> GetSelectedStudies() const;
    // Remembers the focused row's study (none: the current focus) as the list's position.
    void RememberPosition(const DicomServices::Study* study);
    void RestorePosition();
    void BuildSourceNames();
    // Null for a negative or too large index.
    StudiesListItem* GetRow(int index);
    const StudiesListItem* GetRow(int index) const;

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* message) override;

    // --- State. The rows, columns and texts the later parts of the list and the tests read.
    StudiesListOwner* m_owner = nullptr;
    zodcm::StudiesSourceKey m_sourceKey;
    utility::intrusive_ptr<DicomServices::StudiesList> m_studies;
    std::vector<StudiesListItem> m_rows;
    int m_rememberedRow = -1;
    // The display name of each source key.
    std::map<STUDY::Key, std::wstring> m_sourceNames;
    mutable browser::ReadingStateTexts m_readingStateTexts;
    std::wstring m_typedText;
    // The key the rows are sorted by.
    int m_sortKey = 0;
    std::vector<ColumnRecord> m_columns;
    int m_columnCount = 0;
    std::vector<int> m_visibleToColumn;
    std::vector<int> m_columnToVisible;
    bool m_columnsReordered = false;
    int m_hiddenColumnMask = 0;
    std::vector<std::uint8_t> m_seriesListLayout;
    // Drawing.
    CImageList m_stateIcons;
    int m_iconWidth = 0;
    int m_iconHeight = 0;
    int m_expanderColumnWidth = 0; // header item 0, read at every paint cycle
    bool m_twoIconColumn = false;
    // Input.
    UINT_PTR m_typeAheadTimer = 0;
    bool m_pressedOnExpander = false;
    bool m_keyboardMove = false;
    int m_lastStudyRow = -1;
    int m_focusRow = -1;
    int m_seriesListFocusRow = -1;
    int m_wheelRemainder = 0;

    // The type-ahead timer's id and period.
    static constexpr UINT_PTR kTypeAheadTimerId = 1;
    static constexpr UINT kTypeAheadPeriod = 500;
    // The control id of every embedded series list.
    static constexpr int kSeriesListId = 10001;
    // Posted to the owner after every change of selection.
    static constexpr UINT kSelectionChangedMessage = WM_USER + 39;

protected:
    // Drawing (reflected notifications of the list itself).
    void OnCustomDraw(NMHDR* header, LRESULT* result);
    void OnGetDispInfo(NMHDR* header, LRESULT* result);
    // LVN_GETDISPINFO of an embedded series list; result 0, handled.
    void OnSeriesListGetDispInfo(NMLVDISPINFOW& info);

    // Input, in the message table's order.
    void OnDestroy();
    void OnSetFocus(HWND previous);
    void OnChar(UINT character, UINT repeat, UINT flags);
    void OnTimer(UINT_PTR id);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnItemChanged(NMHDR* header, LRESULT* result);
    void OnODStateChanged(NMHDR* header, LRESULT* result);
    void OnKeyDown(NMHDR* header, LRESULT* result);
    void OnClick(NMHDR* header, LRESULT* result);
    void OnDblClick(NMHDR* header, LRESULT* result);
    LRESULT OnWheelRows(WPARAM delta, LPARAM);
    // Notifications of an embedded series list (control id kSeriesListId); false when not one.
    bool OnSeriesListNotify(NMHDR& header, LRESULT* result);
    // Copies the selected rows to the clipboard as tab-separated text; false when not handled.
    bool CopySelectionToClipboard();

    void OnColumnClick(NMHDR* header, LRESULT* result);
    void OnToggleColumn(UINT id);
    void OnUpdateToggleColumn(CCmdUI* command);

    // --- Columns and header's own steps
    // SetupColumns and SetColumnLayout over a given column table, one entry per column kind;
    // the public forms pass GetColumnTable().
    void SetupColumnsFrom(const std::vector<ColumnTableEntry>& table, const std::int32_t* positions,
                          const std::int32_t* widths, bool hasVisibility);
    bool SetColumnLayoutFrom(const std::vector<ColumnTableEntry>& table, const std::uint8_t* record, std::size_t size);

private:
    // Inserts the column of `kind` at `visibleIndex` with its title, width and format flags.
    void InsertColumnOfKind(int kind, int visibleIndex);
    // Both maps from the visible records that the hiding mask leaves, in kind order.
    void RebuildColumnMaps();
    // The records' positions of the visible columns become the list's column order.
    void ApplyColumnOrder();
    // Every column's sub-item becomes its index, so that a cell's sub-item is its visible index.
    void NumberSubItems();
    bool IsMasked(const ColumnRecord& column) const { return (column.hidingMask & m_hiddenColumnMask) != 0; }
    // The settings name of the shown source's sort key; false when the source is not registered.
    bool FindSortListName(std::string& name) const;
    // The header item's width; -1 when the header cannot tell.
    int HeaderItemWidth(int item) const;
    // The size of the order array that the column table's positions index.
    static std::size_t OrderArraySize(const std::vector<ColumnTableEntry>& table);
    // The column kind under the header's sort arrow; -1 when no arrow stands on a shown column.
    int SortArrowKind() const;
    // After columns were taken out or put back, the arrow goes back onto the column of `kind`
    // (SortArrowKind before the change) wherever it now stands, in the same direction.
    void FollowSortArrow(int kind);
    // Puts the header's arrow on the column of `kind` (ascending or `descending`); a column not
    // shown gives the first data column, kind 0 or one beyond the table no arrow. The arrow is
    // cleared first: the header items may have been made again since it was last drawn, and an
    // arrow set to the key already shown would not be drawn on them.
    void PlaceSortArrow(int kind, bool descending);

    // --- Rows' own steps.
private:
    // Destroys every row; the rows leave m_rows before any embedded list's window goes.
    void DestroyRows();
    // Appends `count` spacer rows.
    void AppendSpacerRows(std::int32_t count);
    // Brings back the saved row of a study still listed, with the row of its own study first and
    // then its related-study rows that are still related, each with its spacer rows.
    void RestoreSavedRow(SavedExpandedRow& saved, const zodcm::StudiesSource& source, bool hideDuplicates);
};
