#pragma once
// The modeless dialogs that frames own (voice report dialogs and the like), listed for the whole
// process because frames run on more than one interface thread. A frame takes its own entries out
// when studies close or when it closes its tool windows, and destroys them after the list's lock
// is released: a dialog unregisters itself while it is destroyed, which takes the lock again.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CGenericFrameWnd;
class CWnd;

namespace frames {

struct FrameDialog {
    CWnd* dialog = nullptr;
    const CGenericFrameWnd* owner = nullptr;
    // The study UID of the object the dialog shows; nothing when the object cannot tell, and
    // then the dialog belongs to no study.
    std::function<std::optional<std::string>()> shownStudy;
};

class FrameDialogList {
public:
    // Appends an entry; a null dialog is not listed.
    void Register(FrameDialog entry);
    // Removes the first entry of the dialog; nothing when it is not listed.
    void Unregister(const CWnd* dialog);
    // Takes out every entry of `owner` whose shown study is `studyInstanceUid` (every entry of
    // `owner` when the UID is empty), in list order.
    std::vector<FrameDialog> TakeDialogsOf(const CGenericFrameWnd* owner, const std::string& studyInstanceUid);
    bool Contains(const CWnd* dialog);

    // The list of the process.
    static FrameDialogList& Instance();

private:
    std::mutex m_lock; // guards m_dialogs; no dialog code runs under it
    std::vector<FrameDialog> m_dialogs;
};

// Appends a modeless dialog of `frame` to the process's list.
void RegisterFrameDialog(const CGenericFrameWnd* frame, CWnd* dialog,
                         std::function<std::optional<std::string>()> shownStudy = {});
// Removes the dialog's first entry; dialogs call it while they are destroyed.
void UnregisterFrameDialog(const CWnd* dialog);
// Deletes dialogs taken out of the list, which destroys their windows, in order, each once. Call
// it without holding the list's lock.
void DestroyFrameDialogs(std::vector<FrameDialog> dialogs);

}
