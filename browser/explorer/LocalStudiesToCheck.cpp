/*
 * Opens the local study store and turns a failed open into a single message box. CheckLocalStudies
 * works through the LocalStudiesToCheck interface, picks the text from the status Open reports,
 * and asks for the lock holder only when another instance has the store. ApplicationLocalStudies
 * looks the application's store up again on each call and keeps nothing between calls.
 */
#include "browser/explorer/LocalStudiesToCheck.h"

#include "app/core/LanguagePacks.h"
#include "localstudies/Studies.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageBox.h"
#include "studies/GlobalState.h"

namespace {

// The holder's text is shown as stored, but a lock file is outside input: a long one must not
// turn the warning into a wall of text.
constexpr std::size_t kHolderTextLimit = 256;

// Null without a global state as well as without a store in it, so both callers test the result.
utility::intrusive_ptr<LocalStudies::Studies> ApplicationStore()
{
    const std::shared_ptr<IGlobalState> state = IGlobalState::Instance();
    return state ? state->GetLocalStudies() : nullptr;
}

}

bool ApplicationLocalStudies::Open(int* status)
{
    const utility::intrusive_ptr<LocalStudies::Studies> store = ApplicationStore();
    if (!store) {
        if (status != nullptr)
            *status = LocalStudies::Studies::kStatusOtherFailure;
        return false;
    }
    return store->Open(status);
}

std::string ApplicationLocalStudies::GetLockHolderText()
{
    const utility::intrusive_ptr<LocalStudies::Studies> store = ApplicationStore();
    return store ? store->GetLockHolderText() : std::string();
}

bool CheckLocalStudies(LocalStudiesToCheck& store)
{
    // Preset to a failure, so an Open that returns false without writing a status still ends in
    // the general warning.
    int status = LocalStudies::Studies::kStatusOtherFailure;
    if (store.Open(&status))
        return true;
    std::wstring message = LoadResourceStringPart(IDS_LOAD_LOCAL_STUDIES_FAILED, -1);
    switch (status) {
    case LocalStudies::Studies::kStatusNotReady:
        // The catalogue may have been rebuilt meanwhile: one more try decides.
        if (store.Open(&status))
            return true;
        // The retry's new status does not choose a text: a second failure shows the general
        // message whatever its reason.
        break;
    case LocalStudies::Studies::kStatusDicomDirUnreadable:
        message = LoadResourceStringPart(IDS_NO_READ_DICOMDIR_FILE, -1);
        break;
    case LocalStudies::Studies::kStatusDicomDirInvalid:
        message = LoadResourceStringPart(IDS_INVAL_FORMAT_DICOMDIR_FILE, -1);
        break;
    case LocalStudies::Studies::kStatusLockedByOther:
        // An empty holder text keeps the general message loaded above.
        if (std::wstring holder = platform::Utf8ToWide(store.GetLockHolderText()); !holder.empty()) {
            if (holder.size() > kHolderTextLimit)
                holder.resize(kHolderTextLimit);
            message = LoadResourceStringPart(IDS_LOAD_LOCAL_STUDIES_OTHER_, -1) + L"'" + holder + L"'";
        }
        break;
    default:
        break;
    }
    AfxMessageBox(message.c_str(), MB_OK | MB_ICONWARNING);
    return false;
}
