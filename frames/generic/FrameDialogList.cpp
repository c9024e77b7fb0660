/*
 * Lists dialogs with their owning frames and splits their closing in two: TakeDialogsOf removes
 * the matching entries and returns them, and DestroyFrameDialogs deletes the dialogs afterwards.
 * The entries are touched only under m_lock, and the free functions work on the single
 * process-wide instance.
 */
#include "frames/generic/FrameDialogList.h"

#include "platform/mfc/core/CWnd.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace frames {

void FrameDialogList::Register(FrameDialog entry)
{
    if (entry.dialog == nullptr)
        return;
    const std::lock_guard hold(m_lock);
    m_dialogs.push_back(std::move(entry));
}

void FrameDialogList::Unregister(const CWnd* dialog)
{
    const std::lock_guard hold(m_lock);
    const auto found = std::find_if(m_dialogs.begin(), m_dialogs.end(),
                                    [dialog](const FrameDialog& entry) { return entry.dialog == dialog; });
    if (found != m_dialogs.end())
        m_dialogs.erase(found);
}

// Works in three passes: copy the owner's entries under the lock, filter the copies by study
// without it, then lock again and take out those still listed.
std::vector<FrameDialog> FrameDialogList::TakeDialogsOf(const CGenericFrameWnd* owner,
                                                        const std::string& studyInstanceUid)
{
    // The dialogs are asked for their study outside the lock, so that asking may use the list.
    std::vector<FrameDialog> candidates;
    {
        const std::lock_guard hold(m_lock);
        std::copy_if(m_dialogs.begin(), m_dialogs.end(), std::back_inserter(candidates),
                     [owner](const FrameDialog& entry) { return entry.owner == owner; });
    }
    if (!studyInstanceUid.empty()) {
        // An entry without a shownStudy function, or whose function gives nothing, is dropped here
        // and so stays in the list; an empty UID skips this filter and takes such entries too.
        std::erase_if(candidates, [&](const FrameDialog& entry) {
            const std::optional<std::string> study = entry.shownStudy ? entry.shownStudy() : std::nullopt;
            return !study.has_value() || *study != studyInstanceUid;
        });
    }
    std::vector<FrameDialog> taken;
    const std::lock_guard hold(m_lock);
    for (FrameDialog& candidate : candidates) {
        // A dialog that unregistered meanwhile is no longer this frame's to destroy.
        const auto found = std::find_if(m_dialogs.begin(), m_dialogs.end(), [&](const FrameDialog& entry) {
            // The owner is compared again because the dialog may have been listed anew for another
            // frame while the lock was free.
            return entry.dialog == candidate.dialog && entry.owner == owner;
        });
        if (found == m_dialogs.end())
            continue;
        // Moved out before the erase, which invalidates the iterator. Each candidate removes one
        // entry, so a dialog listed twice needs both of its candidates to leave the list.
        taken.push_back(std::move(*found));
        m_dialogs.erase(found);
    }
    return taken;
}

bool FrameDialogList::Contains(const CWnd* dialog)
{
    const std::lock_guard hold(m_lock);
    return std::any_of(m_dialogs.begin(), m_dialogs.end(),
                       [dialog](const FrameDialog& entry) { return entry.dialog == dialog; });
}

FrameDialogList& FrameDialogList::Instance()
{
    // Built on the first call, which the language makes safe when several threads arrive at once.
    static FrameDialogList list;
    return list;
}

void RegisterFrameDialog(const CGenericFrameWnd* frame, CWnd* dialog,
                         std::function<std::optional<std::string>()> shownStudy)
{
    FrameDialogList::Instance().Register(FrameDialog{dialog, frame, std::move(shownStudy)});
}

void UnregisterFrameDialog(const CWnd* dialog)
{
    FrameDialogList::Instance().Unregister(dialog);
}

void DestroyFrameDialogs(std::vector<FrameDialog> dialogs)
{
    // A dialog listed twice comes out twice, but it can go only once.
    std::vector<const CWnd*> destroyed;
    for (FrameDialog& entry : dialogs) {
        // Only pointer values are compared, so a dialog already deleted is not touched again.
        if (std::find(destroyed.begin(), destroyed.end(), entry.dialog) != destroyed.end())
            continue;
        destroyed.push_back(entry.dialog);
        delete entry.dialog;
    }
}

}
