#include "browser/list/CStudiesListCtrl.h"

#include "browser/list/StudiesListOwner.h"
#include "dicom/ListOfStudies.h"
#include "platform/controls/ListViewMessages.h"
#include "studies/StudiesSourceRegistry.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

namespace {

using StudyPtr = utility::intrusive_ptr<DicomServices::Study>;

// What a rebuild reads of a listed study: its UID and source key, and where that key stands in
// the shown source's member keys (-1: not a member).
struct MemberStudy {
    std::string uid;
    STUDY::Key key;
    int member = -1;
};

bool SameKey(const zodcm::StudiesSourceKey& member, const STUDY::Key& key)
{
    return member.kind == key.kind && member.serial == key.index;
}

// Reads the record under the study's lock.
MemberStudy ReadMemberStudy(const DicomServices::Study& study, const zodcm::StudiesSource& source)
{
    STUDY record = study.GetStudy();
    MemberStudy read{std::move(record.studyInstanceUID), record.sourceKey, -1};
    const auto found =
        std::find_if(source.members.begin(), source.members.end(),
                     [&read](const zodcm::StudiesSourceKey& member) { return SameKey(member, read.key); });
    if (found != source.members.end())
        read.member = static_cast<int>(found - source.members.begin());
    return read;
}

std::vector<MemberStudy> ReadMemberStudies(std::span<const StudyPtr> studies, const zodcm::StudiesSource& source)
{
    std::vector<MemberStudy> read;
    read.reserve(studies.size());
    for (const StudyPtr& study : studies)
        read.push_back(study ? ReadMemberStudy(*study, source) : MemberStudy{});
    return read;
}

// Per UID, the earliest member position that lists it.
using BestPositions = std::unordered_map<std::string, int>;

BestPositions FindBestPositions(const std::vector<MemberStudy>& studies)
{
    BestPositions best;
    for (const MemberStudy& study : studies) {
        if (study.member < 0)
            continue;
        const auto [entry, added] = best.emplace(study.uid, study.member);
        if (!added)
            entry->second = std::min(entry->second, study.member);
    }
    return best;
}

// A member's study is hidden when a member listed earlier has the same UID; a study of any
// other source is always shown.
bool IsHiddenDuplicate(const MemberStudy& study, const BestPositions& best)
{
    if (study.member < 0)
        return false;
    const auto found = best.find(study.uid);
    return found != best.end() && found->second != study.member;
}

std::size_t CountStudies(const utility::intrusive_ptr<DicomServices::StudiesList>& list)
{
    std::size_t count = 0;
    if (list)
        list->Visit([&count](const DicomServices::ListOfStudies& studies) { count = studies.Count(); });
    return count;
}

}

void CStudiesListCtrl::DestroyRows()
{
    std::vector<StudiesListItem> rows;
    rows.swap(m_rows);
    rows.clear();
}

void CStudiesListCtrl::RemoveAllRows()
{
    if (GetSafeHwnd() != nullptr)
        SetItemCount(0);
    DestroyRows();
}

void CStudiesListCtrl::AppendSpacerRows(std::int32_t count)
{
    for (std::int32_t spacer = 0; spacer < count; ++spacer)
        m_rows.emplace_back();
}

void CStudiesListCtrl::BuildRows(std::vector<SavedExpandedRow>& saved, const zodcm::StudiesSource& source,
                                 bool hideDuplicates,
                                 std::span<const utility::intrusive_ptr<DicomServices::Study>> studies)
{
    std::size_t capacity = studies.size();
    for (const SavedExpandedRow& expanded : saved) {
        if (expanded.children.empty()) {
            capacity += static_cast<std::size_t>(std::max(expanded.row.childRows, 0));
            continue;
        }
        // The related-studies lock is taken inside the lock of the list shown.
        capacity += std::max(expanded.children.size(), CountStudies(expanded.row.relatedStudies));
        for (const StudiesListItem& child : expanded.children)
            capacity += static_cast<std::size_t>(std::max(child.childRows, 0));
    }
    m_rows.reserve(m_rows.size() + capacity);

    std::vector<MemberStudy> listed;
    BestPositions best;
    if (hideDuplicates) {
        listed = ReadMemberStudies(studies, source);
        best = FindBestPositions(listed);
    }
    for (std::size_t index = 0; index < studies.size(); ++index) {
        const StudyPtr& study = studies[index];
        if (hideDuplicates && IsHiddenDuplicate(listed[index], best))
            continue;
        const auto holder = std::find_if(saved.begin(), saved.end(), [&study](const SavedExpandedRow& expanded) {
            return expanded.row.study && expanded.row.study.get() == study.get();
        });
        if (holder == saved.end()) {
            m_rows.emplace_back(study, 0);
            continue;
        }
        RestoreSavedRow(*holder, source, hideDuplicates);
        saved.erase(holder);
    }
}

void CStudiesListCtrl::RestoreSavedRow(SavedExpandedRow& saved, const zodcm::StudiesSource& source, bool hideDuplicates)
{
    const std::size_t rowIndex = m_rows.size();
    m_rows.push_back(std::move(saved.row));
    if (saved.children.empty()) {
        AppendSpacerRows(m_rows[rowIndex].childRows);
        return;
    }

    std::vector<StudyPtr> related;
    if (const auto& relatedStudies = m_rows[rowIndex].relatedStudies)
        relatedStudies->VisitSorted(
            [&related](std::span<const StudyPtr> sorted) { related.assign(sorted.begin(), sorted.end()); });
    const std::vector<MemberStudy> relatedRead = ReadMemberStudies(related, source);

    // A child comes back only by matching a related study's UID and source key: the children of
    // studies no longer related stay behind and go with the saved row.
    struct Child {
        StudiesListItem* row;
        MemberStudy read;
    };
    std::vector<Child> children;
    for (StudiesListItem& child : saved.children) {
        if (child.study)
            children.push_back({&child, ReadMemberStudy(*child.study, source)});
    }

    const BestPositions best = hideDuplicates ? FindBestPositions(relatedRead) : BestPositions{};
    m_rows[rowIndex].childRows = 0;
    for (std::size_t index = 0; index < related.size(); ++index) {
        const MemberStudy& study = relatedRead[index];
        if (hideDuplicates && IsHiddenDuplicate(study, best))
            continue;
        const auto match = std::find_if(children.begin(), children.end(), [&study](const Child& child) {
            return child.read.uid == study.uid && child.read.key == study.key;
        });
        if (match == children.end()) {
            m_rows.emplace_back(related[index], 1);
            m_rows[rowIndex].childRows += 1;
            continue;
        }
        const std::int32_t spacers = match->row->childRows;
        m_rows.push_back(std::move(*match->row));
        children.erase(match);
        m_rows[rowIndex].childRows += spacers + 1;
        AppendSpacerRows(spacers);
    }
}

void CStudiesListCtrl::Reload(bool selectFirst)
{
    SetItemCount(0);
    m_sourceKey = m_owner != nullptr ? m_owner->GetSourceKey() : zodcm::StudiesSourceKey();
    ResetCaches();
    RefillRows();
    UpdateExpanderColumnWidth();
    if (m_rememberedRow == -1 && selectFirst && !m_rows.empty()) {
        SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        EnsureVisible(0, FALSE);
    }
}

void CStudiesListCtrl::ForgetPosition()
{
    StudiesSourceRegistry::StorePosition(m_sourceKey, std::string(), std::string());
    m_rememberedRow = -1;
}

void CStudiesListCtrl::ClearSelection()
{
    ClearSelection(nullptr);
}

void CStudiesListCtrl::ClearSelection(HWND keep)
{
    if (GetSafeHwnd() != nullptr && keep != GetSafeHwnd())
        CListCtrlPlus::ClearSelection();
    m_seriesListFocusRow = -1;
    for (StudiesListItem& row : m_rows) {
        if (row.seriesList && row.seriesList->GetSafeHwnd() != nullptr && row.seriesList->GetSafeHwnd() != keep)
            row.seriesList->ClearSelection();
    }
}

int CStudiesListCtrl::HasSelection() const
{
    if (GetSafeHwnd() == nullptr)
        return 0;
    return GetNextItem(-1, LVNI_SELECTED) + 1;
}

bool CStudiesListCtrl::HasLockedOrOnDemandStudies() const
{
    if (m_sourceKey.kind != zodcm::StudiesSourceKey::kLocalStudies || !m_studies)
        return false;
    bool found = false;
    m_studies->Visit([&found](const DicomServices::ListOfStudies& studies) {
        for (const StudyPtr& study : studies.GetStudies()) {
            const STUDY record = study->GetStudy();
            if (record.locked || record.onDemand || record.encrypted) {
                found = true;
                return;
            }
        }
    });
    return found;
}

RowKey CStudiesListCtrl::GetRowKey(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size() || !m_rows[static_cast<std::size_t>(row)].study)
        return {};
    const StudiesListItem& item = m_rows[static_cast<std::size_t>(row)];
    const STUDY record = item.study->GetStudy();
    RowKey key{record.studyInstanceUID, std::string(), record.sourceKey};
    if (item.level != 1)
        return key;
    for (int above = row - 1; above >= 0; --above) {
        const StudiesListItem& parent = m_rows[static_cast<std::size_t>(above)];
        if (parent.state != 0 && parent.level == 0) {
            if (parent.study)
                key.parentUID = parent.study->GetStudy().studyInstanceUID;
            break;
        }
    }
    return key;
}
