// Refilling the rows from the shown source's studies list while keeping expanded rows and the
// selection; the sort key stored for the source; the studies and series the user chose; the
// remembered position; the names of the studies sources.
#include "browser/list/CStudiesListCtrl.h"

#include "browser/list/CListCtrlPlus.h"
#include "browser/list/StudyTexts.h"
#include "dicom/Utf8Conversion.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/resources/WaitCursor.h"
#include "settings/DicomListState.h"
#include "settings/GeneralSwitchSettings.h"
#include "studies/StudiesSourceRegistry.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using StudyPtr = utility::intrusive_ptr<DicomServices::Study>;

// Compares the study first, then its parent, then its source, so a study listed under two parents
// or from two sources stays two separate entries in a std::set.
struct RowKeyOrder {
    bool operator()(const RowKey& x, const RowKey& y) const
    {
        return std::tie(x.studyUID, x.parentUID, x.sourceKey) < std::tie(y.studyUID, y.parentUID, y.sourceKey);
    }
};

// A related-study row's parent row, when the parent shows another study than the row; null
// otherwise.
const StudiesListItem* ParentStudyRow(const std::vector<StudiesListItem>& rows, std::size_t index)
{
    // The result points into `rows` and holds only until that vector changes. A related row that
    // shows the same study as its parent has no parent in this sense, which lets callers treat
    // both rows as one study.
    const StudiesListItem& row = rows[index];
    if (row.level != 1)
        return nullptr;
    const int parentRow = FindParentRow(rows, static_cast<int>(index));
    if (parentRow < 0)
        return nullptr;
    const StudiesListItem& parent = rows[static_cast<std::size_t>(parentRow)];
    if (!parent.study || parent.GetStudyUID() == row.GetStudyUID())
        return nullptr;
    return &parent;
}

// The first entry chosen for the study of `uid`; the end when none.
std::vector<SelectedStudy>::iterator FindChoice(std::vector<SelectedStudy>& choices, const std::string& uid)
{
    // The iterator is good only until the next erase or push_back on `choices`, so callers use it
    // at once.
    return std::find_if(choices.begin(), choices.end(),
                        [&uid](const SelectedStudy& choice) { return choice.study.studyInstanceUID == uid; });
}
}

// Joins two backslash-separated lists into one, sorted and without duplicates or empty parts:
// "MR\CT" and "CT\\SR" give "CT\MR\SR". Values are compared exactly as they stand, so "CT" and "CT
// " remain two.
std::string MergeMultiValue(const std::string& a, const std::string& b)
{
    // std::string orders bytewise, as unsigned characters.
    std::set<std::string_view> values;
    // The set holds views into `a` and `b` instead of copies; both outlive it.
    for (const std::string* text : {&a, &b}) {
        std::size_t begin = 0;
        // With `<=`, a text that is empty or ends in a backslash gets one more pass with begin ==
        // size. That pass finds an empty part, adds nothing and moves begin past the end, which
        // stops the loop.
        while (begin <= text->size()) {
            std::size_t end = text->find('\\', begin);
            if (end == std::string::npos)
                end = text->size();
            if (end > begin)
                values.emplace(text->data() + begin, end - begin);
            begin = end + 1;
        }
    }
    std::string merged;
    for (const std::string_view value : values) {
        if (!merged.empty())
            merged += '\\';
        merged += value;
    }
    return merged;
}

void CStudiesListCtrl::ResetCaches()
{
    m_readingStateTexts.clear();
    SetHiddenColumnMask(1);
}

// Row indexes mean nothing after a refill, so selection and focus are carried over as row keys,
// and expanded rows are moved aside and handed to BuildRows. Keys and expanded rows must be taken
// before DestroyRows, and states can be set again only after SetItemCount. When the source is not
// found, the present rows stay as they are.
void CStudiesListCtrl::RefillRows()
{
    const utility::intrusive_ptr<DicomServices::StudiesList> studies =
        StudiesSourceRegistry::GetStudiesList(m_sourceKey);
    zodcm::StudiesSource source;
    if (!StudiesSourceRegistry::FindSource(m_sourceKey, source, false))
        return;

    // The sort is costly: it runs only for another list or another stored key. A list keeps its
    // sort function and sorted view for every later visit until then.
    const int stored = m_owner != nullptr ? Settings::GetDicomListSortColumn(source.GetIdentity()) : 0;
    // Without an owner the stored key counts as 0 and is not compared, so such a list comes in
    // here only for another studies list, and then clears its sort function.
    if (studies != m_studies || (m_owner != nullptr && stored != m_sortKey)) {
        const platform::WaitCursor wait;
        m_studies = studies;
        const int key = stored;
        m_sortKey = key;
        if (key != 0) {
            // Sorted now from keys made once per study; the list keeps the comparison for its
            // later sorts after a change.
            const browser::ReadingStateTexts& texts = m_readingStateTexts;
            // The comparison captures its own copy of the texts, so clearing m_readingStateTexts
            // in ResetCaches does not alter a function already handed over.
            studies->SetSortFunction(
                [key, texts](const STUDY& x, const STUDY& y) { return CompareStudies(x, y, key, texts) < 0; },
                [key, &texts](std::span<const STUDY* const> records, std::vector<std::size_t>& order) {
                    OrderStudies(records, key, texts, order);
                });
        } else {
            studies->SetSortFunction(nullptr);
        }
        // The visitor does nothing; the visit is made so that the sorting happens here, while the
        // wait cursor is shown.
        studies->VisitSorted([](std::span<const StudyPtr>) {});
        // A key whose column is not shown puts the arrow on the first data column, in the key's
        // direction, as hiding the sorted column does.
        const long long magnitude = key < 0 ? -static_cast<long long>(key) : key;
        // Key -5 gives column 5 and true. The magnitude is taken as long long because negating
        // INT_MIN would overflow an int; that one key is cut to INT_MAX.
        PlaceSortArrow(static_cast<int>(std::min<long long>(magnitude, INT_MAX)), key < 0);
    }

    m_rememberedRow = -1;

    std::vector<RowKey> selectedKeys;
    if (const std::vector<int> selected = GetSelectedItems(); !selected.empty()) {
        for (const int row : selected) {
            // Spacer rows have no study to be found by later, so they are deselected without being
            // remembered.
            if (static_cast<std::size_t>(row) < m_rows.size() && m_rows[static_cast<std::size_t>(row)].study)
                selectedKeys.push_back(GetRowKey(row));
            // The list view keeps states by index; left alone, they would fall on whatever study
            // lands there after the refill.
            SetItemState(row, 0, LVIS_SELECTED);
        }
    }
    const RowKey focusKey = GetRowKey(m_focusRow);

    // A group with a single member is never filtered, whatever the setting says.
    const bool hideDuplicates = source.isGroup && source.members.size() >= 2 && Settings::GetHideDuplicateStudies();

    std::vector<SavedExpandedRow> saved;
    for (std::size_t index = 0; index < m_rows.size(); ++index) {
        StudiesListItem& row = m_rows[index];
        if (row.level != 0 || row.state != StudiesListItem::kExpanded)
            continue;
        SavedExpandedRow& expanded = saved.emplace_back();
        // Moved, not copied: the embedded list leaves m_rows with its row before DestroyRows runs,
        // so BuildRows can put it back.
        expanded.row = std::move(row);
        const std::size_t next = index + 1;
        if (next >= m_rows.size() || m_rows[next].state == 0 || m_rows[next].level == 0)
            continue;
        // Collects related rows up to the next level-0 row that has a study and a state. Rows
        // without either are passed over: an expanded row A followed by B and C at level 1 and D
        // at level 0 saves A with B and C.
        for (std::size_t child = next; child < m_rows.size(); ++child) {
            StudiesListItem& candidate = m_rows[child];
            if (!candidate.study || candidate.state == 0)
                continue;
            if (candidate.level == 0)
                break;
            expanded.children.push_back(std::move(candidate));
        }
    }
    DestroyRows();

    // The rows leave `saved` for `spent` as they come back; what is left of both goes only after
    // the visit, outside the list's lock, when no message of a closing window finds the rows
    // half built.
    std::vector<SavedExpandedRow> spent;
    studies->VisitSorted(
        [&](std::span<const StudyPtr> sorted) { BuildRows(saved, spent, source, hideDuplicates, sorted); });
    // OnSeriesListNotify takes m_seriesListFocusRow from m_ownerRow, so a list that came back must
    // learn its row's new index.
    for (std::size_t index = 0; index < m_rows.size(); ++index)
        if (CListCtrlPlus* lines = m_rows[index].GetSeriesList())
            lines->m_ownerRow = static_cast<int>(index);
    SetItemCount(static_cast<int>(m_rows.size()));
    saved.clear();
    spent.clear();

    const int rowCount = static_cast<int>(m_rows.size());
    // m_focusRow is still the index from before the refill; its focus is cleared first because the
    // focused study may now be on another row.
    if (m_focusRow >= 0 && m_focusRow < rowCount)
        SetItemState(m_focusRow, 0, LVIS_FOCUSED);

    // The focus follows its study only in this block. When no study was selected, m_focusRow keeps
    // its number, subject to the range check below.
    if (!selectedKeys.empty()) {
        const std::set<RowKey, RowKeyOrder> wanted(selectedKeys.begin(), selectedKeys.end());
        for (int row = 0; row < rowCount; ++row) {
            const RowKey key = GetRowKey(row);
            if (!m_rows[static_cast<std::size_t>(row)].study || key.studyUID.empty())
                continue;
            if (wanted.count(key) != 0)
                SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
            // Tested apart from the selection, since the focused row need not be a selected one.
            if (key == focusKey)
                m_focusRow = row;
        }
    }

    // A focus on row 7 of a list that shrank to 5 rows goes to row 0. An empty list also gets 0,
    // but no state is set.
    if (m_focusRow < 0 || m_focusRow >= rowCount)
        m_focusRow = 0;
    if (rowCount > 0) {
        SetItemState(m_focusRow, LVIS_FOCUSED, LVIS_FOCUSED);
        EnsureVisible(m_focusRow, FALSE);
    }
}

// Walks the rows from top to bottom and makes one choice per row, either of the series lines
// chosen in its embedded list or of the whole study. Later rows correct the choices made above
// them, so the order of the walk matters.
std::vector<SelectedStudy> CStudiesListCtrl::GetSelectedStudies() const
{
    std::vector<SelectedStudy> choices;
    if (GetSafeHwnd() == nullptr)
        return choices;
    std::vector<bool> selected(m_rows.size(), false);
    for (const int row : GetSelectedItems())
        if (static_cast<std::size_t>(row) < selected.size())
            selected[static_cast<std::size_t>(row)] = true;

    for (std::size_t index = 0; index < m_rows.size(); ++index) {
        const StudiesListItem& row = m_rows[index];
        if (!row.study)
            continue;
        const CListCtrlPlus* lines = row.GetSeriesList();
        const std::vector<int> chosenLines =
            row.state == StudiesListItem::kExpanded && lines != nullptr && lines->GetSafeHwnd() != nullptr
                ? lines->GetSelectedItems()
                : std::vector<int>{};
        // Chosen lines take precedence: the row's own selection is not looked at any more.
        if (!chosenLines.empty()) {
            SelectedStudy choice(row.study, 0);
            const StudiesListItem* parent = ParentStudyRow(m_rows, index);
            if (parent != nullptr)
                choice.parentStudy = parent->study;
            for (const int line : chosenLines) {
                if (static_cast<std::size_t>(line) >= row.seriesOrder.size())
                    continue;
                const std::int64_t series = row.seriesOrder[static_cast<std::size_t>(line)];
                if (series >= 0 && static_cast<std::size_t>(series) < row.series.size())
                    choice.seriesUIDs.push_back(row.series[static_cast<std::size_t>(series)].seriesInstanceUID);
            }
            // The series chosen replace the study chosen as a whole on its row above.
            if (const auto whole = FindChoice(choices, choice.study.studyInstanceUID); whole != choices.end())
                choices.erase(whole);
            if (parent != nullptr)
                if (const auto parentChoice = FindChoice(choices, parent->GetStudyUID()); parentChoice != choices.end())
                    parentChoice->tag = 0;
            choices.push_back(std::move(choice));
            continue;
        }
        if (!selected[index])
            continue;
        SelectedStudy choice(row.study, 0);
        if (row.level == 0)
            choice.tag = 1;
        const StudiesListItem* parent = ParentStudyRow(m_rows, index);
        if (parent != nullptr)
            choice.parentStudy = parent->study;
        const std::string parentUID = parent != nullptr ? parent->GetStudyUID() : std::string();
        // With level-0 row A and its related row B both selected, A enters with tag 1, and B then
        // sets it to 0. The check of parentStudy keeps the empty parentUID of a row without a
        // parent from matching an earlier study whose UID is empty.
        const auto referred = std::find_if(choices.begin(), choices.end(), [&](const SelectedStudy& earlier) {
            return earlier.study.studyInstanceUID == choice.study.studyInstanceUID ||
                   (choice.parentStudy && earlier.study.studyInstanceUID == parentUID);
        });
        if (referred != choices.end())
            referred->tag = 0;
        // Must come before the push_back, which moves `choice` away.
        row.study->Read([&](const STUDY& record) { choice.AddSelectedSeries(row, record); });
        choices.push_back(std::move(choice));
    }
    return choices;
}

// OnClick passes the clicked study. With null, the selected row that has the focus is taken, or
// else the last study row GetSelectedItems lists: of 2, 5 and 9 with the focus on 5 it is 5, with
// the focus elsewhere 9.
void CStudiesListCtrl::RememberPosition(const DicomServices::Study* study)
{
    if (GetSafeHwnd() == nullptr)
        return;
    std::string focusedUID;
    if (study != nullptr) {
        study->Read([&focusedUID](const STUDY& record) { focusedUID = record.studyInstanceUID; });
    } else {
        int chosen = -1;
        for (const int row : GetSelectedItems()) {
            const StudiesListItem* item = GetRow(row);
            if (item == nullptr || !item->study)
                continue;
            chosen = row;
            if ((GetItemState(row, LVIS_FOCUSED) & LVIS_FOCUSED) != 0)
                break;
        }
        if (chosen >= 0)
            focusedUID = GetRow(chosen)->GetStudyUID();
    }

    std::string topUID;
    // The top row may be a spacer, so the first row with a study from there on stands for the
    // scroll position.
    for (int row = std::max(GetTopIndex(), 0); row < static_cast<int>(m_rows.size()); ++row) {
        if (m_rows[static_cast<std::size_t>(row)].study) {
            topUID = m_rows[static_cast<std::size_t>(row)].GetStudyUID();
            break;
        }
    }
    if (topUID.empty())
        topUID = focusedUID;

    if (!focusedUID.empty())
        StudiesSourceRegistry::StorePosition(m_sourceKey, focusedUID, topUID);
    else
        StudiesSourceRegistry::StoreTopStudy(m_sourceKey, topUID);
}

void CStudiesListCtrl::RestorePosition()
{
    std::string focusedUID;
    std::string topUID;
    StudiesSourceRegistry::GetPosition(m_sourceKey, focusedUID, topUID);

    // A study listed without a UID is never the remembered one: nothing remembered is empty too.
    m_rememberedRow = -1;
    // Stays 0 when the remembered top study is no longer listed.
    int top = 0;
    for (int row = 0; row < static_cast<int>(m_rows.size()); ++row) {
        if (!m_rows[static_cast<std::size_t>(row)].study)
            continue;
        const std::string uid = m_rows[static_cast<std::size_t>(row)].GetStudyUID();
        if (uid.empty())
            continue;
        // No break: when a study is shown on several rows, the last one wins, here and for the
        // top.
        if (uid == focusedUID)
            m_rememberedRow = row;
        if (uid == topUID)
            top = row;
    }
    if (GetSafeHwnd() == nullptr)
        return;

    // Scroll moves by a distance, counted here from row 0: top row 30 at 20 pixels a row gives
    // 600. The view must therefore still stand at its beginning. With no remembered row, -1 fails
    // the test and nothing scrolls.
    if (m_rememberedRow >= top) {
        RECT bounds{};
        if (GetItemRect(top, &bounds, LVIR_BOUNDS))
            Scroll(SIZE{0, top * (bounds.bottom - bounds.top)});
    }
    if (m_rememberedRow < 0 || m_rememberedRow >= static_cast<int>(m_rows.size()))
        return;
    for (const int row : GetSelectedItems())
        if (row != m_rememberedRow)
            SetItemState(row, 0, LVIS_SELECTED);
    SetFocus();
    EnsureVisible(m_rememberedRow, FALSE);
    // m_focusRow is not set here; OnItemChanged takes it over from the notification that this
    // change of state causes.
    SetItemState(m_rememberedRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CStudiesListCtrl::BuildSourceNames()
{
    std::vector<std::string> identifiers;
    zodcm::StudiesSource::ReadDevicesOrder(identifiers);
    for (const char* builtIn :
         {zodcm::StudiesSource::kLocalStudiesIdentifier, zodcm::StudiesSource::kDicomDirIdentifier,
          zodcm::StudiesSource::kWorklistIdentifier, zodcm::StudiesSource::kExternalStudiesIdentifier})
        identifiers.emplace_back(builtIn);
    for (const std::string& identifier : identifiers) {
        zodcm::StudiesSource source;
        if (!StudiesSourceRegistry::FindSourceById(identifier, source))
            continue;
        std::wstring name;
        Utf8ToWide(source.description.data(), source.description.size(), name);
        // Entries are added or replaced, never removed; if two identifiers lead to the same key,
        // the later one gives the name.
        m_sourceNames[STUDY::Key{source.key.kind, source.key.serial}] = std::move(name);
    }
}

// Callers may pass -1, as from a hit test that found nothing, and get null. The pointer holds only
// until m_rows changes, for example when a row is expanded.
StudiesListItem* CStudiesListCtrl::GetRow(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_rows.size())
        return nullptr;
    return &m_rows[static_cast<std::size_t>(index)];
}

const StudiesListItem* CStudiesListCtrl::GetRow(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_rows.size())
        return nullptr;
    return &m_rows[static_cast<std::size_t>(index)];
}
