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

// Reads the two fields in place under the study's lock.
MemberStudy ReadMemberStudy(const DicomServices::Study& study, const zodcm::StudiesSource& source)
{
    MemberStudy read;
    study.Read([&read](const STUDY& record) {
        read.uid = record.studyInstanceUID;
        read.key = record.sourceKey;
    });
    const auto found =
        std::find_if(source.members.begin(), source.members.end(),
                     [&read](const zodcm::StudiesSourceKey& member) { return SameKey(member, read.key); });
    if (found != source.members.end())
        read.member = static_cast<int>(found - source.members.begin());
    return read;
}

bool SameStudy(const MemberStudy& x, const MemberStudy& y)
{
    return x.uid == y.uid && x.key == y.key;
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

void CStudiesListCtrl::BuildRows(std::vector<SavedExpandedRow>& saved, std::vector<SavedExpandedRow>& spent,
                                 const zodcm::StudiesSource& source, bool hideDuplicates,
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
        // What is left of the saved row (the children no longer related, with their embedded
        // lists) is destroyed by the caller after the visit, not while the rows are half built.
        spent.push_back(std::move(*holder));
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

    // A child comes back only by matching the UID and source key of the row's own study or of a
    // related study: the children of studies no longer related stay behind in the saved row.
    struct Child {
        StudiesListItem* row;
        MemberStudy read;
    };
    std::vector<Child> children;
    for (StudiesListItem& child : saved.children) {
        if (child.study)
            children.push_back({&child, ReadMemberStudy(*child.study, source)});
    }

    // The row of the expanded row's own study comes first, as expanding the row put it, whether
    // or not the related studies list the own study and wherever their order puts it; the
    // related studies follow without it.
    const StudyPtr ownStudy = m_rows[rowIndex].study;
    const MemberStudy own = ReadMemberStudy(*ownStudy, source);
    m_rows[rowIndex].childRows = 0;
    const auto bringBack = [this, rowIndex, &children](std::vector<Child>::iterator match) {
        const std::int32_t spacers = match->row->childRows;
        m_rows.push_back(std::move(*match->row));
        children.erase(match);
        m_rows[rowIndex].childRows += spacers + 1;
        AppendSpacerRows(spacers);
    };
    const auto findChild = [&children](const MemberStudy& study) {
        return std::find_if(children.begin(), children.end(),
                            [&study](const Child& child) { return SameStudy(child.read, study); });
    };
    if (const auto match = findChild(own); match != children.end()) {
        bringBack(match);
    } else {
        m_rows.emplace_back(ownStudy, 1);
        m_rows[rowIndex].childRows += 1;
    }

    const BestPositions best = hideDuplicates ? FindBestPositions(relatedRead) : BestPositions{};
    for (std::size_t index = 0; index < related.size(); ++index) {
        const MemberStudy& study = relatedRead[index];
        if (SameStudy(study, own) || (hideDuplicates && IsHiddenDuplicate(study, best)))
            continue;
        if (const auto match = findChild(study); match != children.end()) {
            bringBack(match);
            continue;
        }
        m_rows.emplace_back(related[index], 1);
        m_rows[rowIndex].childRows += 1;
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
            study->Read(
                [&found](const STUDY& record) { found = record.locked || record.onDemand || record.encrypted; });
            if (found)
                return;
        }
    });
    return found;
}

RowKey CStudiesListCtrl::GetRowKey(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size() || !m_rows[static_cast<std::size_t>(row)].study)
        return {};
    const StudiesListItem& item = m_rows[static_cast<std::size_t>(row)];
    RowKey key;
    item.study->Read([&key](const STUDY& record) {
        key.studyUID = record.studyInstanceUID;
        key.sourceKey = record.sourceKey;
    });
    if (item.level != 1)
        return key;
    if (const int parent = FindParentRow(m_rows, row); parent >= 0)
        key.parentUID = m_rows[static_cast<std::size_t>(parent)].GetStudyUID();
    return key;
}
