#include "localstudies/Studies.h"

#include "core/diagnostics/LogFile.h"
#include "localstudies/Catalogue.h"
#include "localstudies/OptionsProvider.h"
#include "localstudies/StoreLock.h"
#include "localstudies/StudyQuery.h"
#include "platform/base/KnownFolders.h"

namespace LocalStudies {

namespace {
constexpr char kLockFileName[] = "studies.db-usr";
constexpr char kOlderCatalogueName[] = "studies.xqd";

std::string Narrow(const std::wstring& text)
{
    // Folder names and user names reach the store as wide text; files take UTF-8.
    return std::filesystem::path(text).string();
}
}  // namespace

Studies::Studies(utility::intrusive_ptr<OptionsProvider> options, eventlog::logger* logger)
    : m_options(std::move(options)), m_logger(logger)
{
    const std::vector<std::wstring> paths = m_options->GetDicomDirPaths();
    if (!paths.empty())
        m_root = std::filesystem::path(paths.front());
    m_baseFolder = std::filesystem::path(m_options->GetBaseFolder());
    m_singleUser = m_options->IsSingleUser();
    m_temporaryStore = m_options->IsTemporaryStore();
}

Studies::~Studies() { Close(); }

void Studies::Log(const char* level, const std::string& text) const
{
    if (m_logger)
        m_logger->Print(level, "local studies: %s", text.c_str());
}

std::filesystem::path Studies::GetLockFilePath() const
{
    return (m_baseFolder.empty() ? m_root : m_baseFolder) / kLockFileName;
}

bool Studies::Open(int* status)
{
    int result = kStatusOtherFailure;
    std::lock_guard guard(m_lock);
    if (m_catalogue)
        return true;
    if (m_root.empty()) {
        Log(eventlog::kLevelError, "no store folder is configured");
        if (status)
            *status = result;
        return false;
    }
    std::error_code folderError;
    if (!platform::CreatePrivateFolders(m_root, folderError)) {
        Log(eventlog::kLevelError, "cannot create " + m_root.string() + ": " + folderError.message());
        if (status)
            *status = result;
        return false;
    }
    auto storeLock = std::make_unique<StoreLock>();
    std::string error;
    if (!m_singleUser) {
        switch (storeLock->Acquire(GetLockFilePath(), Narrow(m_options->GetUserName()), error)) {
        case StoreLock::Result::Acquired: break;
        case StoreLock::Result::HeldByOther:
            Log(eventlog::kLevelWarning, "the store is held by " + GetLockHolderText());
            if (status)
                *status = kStatusLockedByOther;
            return false;
        case StoreLock::Result::Failed:
            Log(eventlog::kLevelError, error);
            if (status)
                *status = result;
            return false;
        }
    }
    std::error_code existsError;
    if (std::filesystem::exists(m_root / kOlderCatalogueName, existsError))
        Log(eventlog::kLevelWarning, "the store holds studies of the older format (" + std::string(kOlderCatalogueName) +
                                         "); they are not migrated and stay where they are");
    auto catalogue = Catalogue::Open(m_root, error);
    if (!catalogue || !catalogue->GetDatabase().SetJournalMode(JournalMode::Wal)) {
        Log(eventlog::kLevelError, catalogue ? catalogue->GetDatabase().ErrorText() : error);
        if (status)
            *status = result;
        return false;
    }
    m_catalogue = std::move(catalogue);
    m_storeLock = std::move(storeLock);
    return true;
}

void Studies::Close()
{
    {
        std::lock_guard guard(m_lock);
        if (!m_catalogue)
            return;
    }
    // Handlers may still ask the store for what they need before it goes.
    LocalStudiesClosing.Emit();
    std::lock_guard guard(m_lock);
    if (!m_catalogue)
        return;
    // The next holder of a shared store may open it from another machine, where a write-ahead
    // log cannot be shared; leave the catalogue in the plain rollback-journal mode.
    if (!m_singleUser && !m_catalogue->GetDatabase().SetJournalMode(JournalMode::Delete))
        Log(eventlog::kLevelWarning, "cannot reset the catalogue's journal mode: " + m_catalogue->GetDatabase().ErrorText());
    m_catalogue.reset();
    m_storeLock.reset();
}

bool Studies::IsReady() const
{
    std::lock_guard guard(m_lock);
    return m_catalogue != nullptr;
}

std::string Studies::GetLockHolderText() const { return StoreLock::ReadHolderText(GetLockFilePath()); }

bool Studies::FindStudies(std::vector<STUDY>& found, const StudyQuery& query, const std::atomic<bool>* cancel)
{
    found.clear();
    const bool patientIDIsRC = m_options->GetPatientIDIsRC();
    std::lock_guard guard(m_lock);
    return m_catalogue && m_catalogue->Search(query, patientIDIsRC, cancel, found);
}

bool Studies::FindStudyRecord(const std::string& studyInstanceUID, STUDY& study)
{
    std::lock_guard guard(m_lock);
    return m_catalogue && m_catalogue->FindStudy(studyInstanceUID, study);
}

void Studies::MarkStudySeen(const std::string& studyInstanceUID)
{
    STUDY study;
    {
        std::lock_guard guard(m_lock);
        if (!m_catalogue || !m_catalogue->FindStudy(studyInstanceUID, study) || study.status != "new")
            return;
        if (!m_catalogue->SetStatus(studyInstanceUID, "seen")) {
            Log(eventlog::kLevelWarning, "cannot mark a study seen: " + m_catalogue->GetDatabase().ErrorText());
            return;
        }
        study.status = "seen";
    }
    LocalStudyChanged.Emit(study);
}

bool Studies::GetRecentHangingProtocol(const std::string& studyInstanceUID, std::string& protocol)
{
    std::lock_guard guard(m_lock);
    return m_catalogue && m_catalogue->GetRecentHangingProtocol(studyInstanceUID, protocol);
}

void Studies::SetRecentHangingProtocol(const std::string& studyInstanceUID, const std::string& protocol)
{
    std::lock_guard guard(m_lock);
    if (m_catalogue && !m_catalogue->SetRecentHangingProtocol(studyInstanceUID, protocol))
        Log(eventlog::kLevelWarning, "cannot record a study's hanging protocol");
}

}  // namespace LocalStudies
