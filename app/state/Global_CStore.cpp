// The handlers of the local study store's events: they keep the local store's studies list in
// step with the store and drop what a closing store leaves behind.
#include "app/state/Global_C.h"

#include "dicom/ListOfStudies.h"
#include "dicom/Study.h"
#include "dicom/StudiesList.h"
#include "dicom/StudiesSourceKey.h"
#include "imagedata/DataLut.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/MessageFunctions.h"
#include "studies/StudiesSourceRegistry.h"

namespace {

// Whether the list shows the two records alike: the fields the studies list displays and
// sorts by, and the two state flags.
bool SameListedFields(const STUDY& a, const STUDY& b)
{
    // A difference in a field not compared here leaves the listed entry as it was, so a field the
    // list begins to show must be added.
    return a.studyInstanceUID == b.studyInstanceUID && a.studyID == b.studyID && a.accessionNumber == b.accessionNumber &&
           a.studyDescription == b.studyDescription && a.referringPhysician == b.referringPhysician &&
           a.studyDate == b.studyDate && a.studyTime == b.studyTime && a.patientID == b.patientID &&
           a.patientName == b.patientName && a.patientSex == b.patientSex && a.birthDate == b.birthDate &&
           a.modality == b.modality && a.status == b.status && a.locked == b.locked && a.offline == b.offline;
}

utility::intrusive_ptr<DicomServices::StudiesList> LocalStoreList()
{
    return StudiesSourceRegistry::GetStudiesList(zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kLocalStudies));
}

}

void Global_C::OnLocalStudiesClosing()
{
    ImageDataLut::DataLut::DropIdle();
}

// An entry with the same Study Instance UID is overwritten in place when a listed field differs;
// an unknown study is appended if the filter lets it in. For example, a record that differs only
// in locked replaces the entry and notifies once, and the same record sent again changes nothing.
void Global_C::OnLocalStudyChanged(const STUDY& record)
{
    const utility::intrusive_ptr<DicomServices::StudiesList> list = LocalStoreList();
    if (!list)
        return;
    bool changed = false;
    list->Modify([&](DicomServices::ListOfStudies& studies, bool& modified) {
        const auto& index = studies.GetIndex();
        if (const auto found = index.find(record.studyInstanceUID); found != index.end()) {
            const utility::intrusive_ptr<DicomServices::Study> entry = found->second;
            if (SameListedFields(entry->GetStudy(), record)) {
                modified = false;
                return;
            }
            entry->Modify([&](STUDY& listed) { listed = record; });
        } else {
            // The filter is asked only for a study not yet listed; with none set, every new study
            // is let in.
            if (studies.m_filter && !studies.m_filter(record)) {
                modified = false;
                return;
            }
            studies.Append(utility::intrusive_ptr<DicomServices::Study>(new DicomServices::Study(record, list.get())));
        }
        changed = true;
    });
    // The flag is carried out of the callback so that listeners are told after Modify has
    // returned.
    if (changed)
        Notify(kLocalStudiesListChanged);
}

void Global_C::OnLocalStudyRemoved(const std::string& studyInstanceUid)
{
    const utility::intrusive_ptr<DicomServices::StudiesList> list = LocalStoreList();
    if (!list)
        return;
    bool changed = false;
    list->Modify([&](DicomServices::ListOfStudies& studies, bool& modified) {
        const auto& listed = studies.GetStudies();
        for (auto position = listed.begin(); position != listed.end();) {
            // Erase gives back the position that follows, so only the other branch steps on;
            // stepping here too would skip an entry. With entries A, B, B, removing B erases both,
            // and the end is read anew on each turn.
            if ((*position)->GetStudy().studyInstanceUID == studyInstanceUid) {
                position = studies.Erase(position);
                changed = true;
            } else {
                ++position;
            }
        }
        modified = changed;
    });
    if (changed)
        Notify(kLocalStudiesListChanged);
}

// An event with announced false returns before the exchange and does not use up the notice. The
// exchange is atomic, so of two threads arriving together just one goes on to post.
void Global_C::OnLocalStudyDeleteLRU(const STUDY& /*study*/, bool announced)
{
    // Only the first announcement of the process counts. Nothing is shown: the frames may act
    // on the message.
    if (!announced || m_lruNoticeGiven.exchange(true))
        return;
    CWnd* frame = nullptr;
    if (CWinThread* thread = AfxGetThread())
        frame = thread->GetMainWnd();
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        frame = AfxGetMainWnd();
    // Posting returns without waiting for the window's thread; with no live window, nothing is
    // sent.
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
        PostMessageW(frame->GetSafeHwnd(), kLruNoticeMessage, 0, 0);
}
