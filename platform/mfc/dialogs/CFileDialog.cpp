/*
 * Holds the file dialog's state and decisions, apart from the handling of its controls. The
 * constructor fills m_ofn and the type list, DoModal works out the start folder and name and runs
 * the window, and AcceptTypedName decides whether OK may end it. Session lets the registered
 * answerer drive the same dialog through the methods that also serve its controls. The path
 * getters read m_chosenPath, which an accepted name sets and any result but IDOK clears.
 */
#include "platform/mfc/dialogs/CFileDialog.h"

#include "platform/base/Utf8.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/dialogs/CommonDialogTexts.h"
#include "platform/mfc/dialogs/FileDialogModel.h"
#include "platform/window/MessageBox.h"

#include <cstdlib>
#include <mutex>

namespace {

// Guards g_lastFolder, which the file dialogs of the process share: DoModal writes it and
// LastFolder hands out a copy.
std::mutex g_lastFolderLock;
std::filesystem::path g_lastFolder;

std::filesystem::path HomeFolder()
{
    const char* home = std::getenv("HOME");
    // An unset or an empty HOME falls back to the root, so the start folder is never an empty
    // path.
    if (home != nullptr && *home != '\0')
        return home;
    return "/";
}

constexpr DWORD kFileBufferSize = 4096;

}

// The dialog as its answerer sees it: every action goes through what the dialog's own
// controls do, on its window.
class CFileDialog::Session final : public CCommonDialog::SessionBase {
public:
    explicit Session(CFileDialog& dialog) : SessionBase(dialog), m_dialog(dialog) {}

    platform::CommonDialogKind Kind() const override
    {
        return m_dialog.m_bOpenFileDialog ? platform::CommonDialogKind::Open : platform::CommonDialogKind::Save;
    }
    DWORD Flags() const override { return m_dialog.m_ofn.Flags; }
    std::wstring Title() const override
    {
        return m_dialog.m_ofn.lpstrTitle != nullptr ? m_dialog.m_ofn.lpstrTitle : L"";
    }
    std::vector<platform::FileTypeEntry> FileTypes() const override { return m_dialog.m_types; }
    int FileTypeIndex() const override { return static_cast<int>(m_dialog.m_ofn.nFilterIndex); }
    std::wstring Folder() const override { return platform::Utf8ToWide(m_dialog.m_folder.string()); }
    std::wstring FileName() const override { return m_dialog.TypedNameFromWindow(); }
    std::vector<std::wstring> Listing() const override { return m_dialog.CurrentListing(); }
    bool ChooseFolder(const std::wstring& folder) override
    {
        std::filesystem::path path(platform::WideToUtf8(folder));
        // A relative folder is taken from the folder on show, not from the process's current one:
        // "sub" in /home/a means /home/a/sub.
        if (path.is_relative())
            path = m_dialog.m_folder / path;
        std::error_code error;
        // The error_code overload turns a path that can't be examined into a plain refusal instead
        // of an exception.
        if (m_dialog.m_ended || !std::filesystem::is_directory(path, error))
            return false;
        m_dialog.EnterFolder(path);
        return true;
    }
    bool ChooseFileType(int index1Based) override
    {
        // Types count from 1, as nFilterIndex does: with three types 1 to 3 pass, while 0 and 4
        // are refused.
        if (m_dialog.m_ended || index1Based < 1 || index1Based > static_cast<int>(m_dialog.m_types.size()))
            return false;
        m_dialog.ChooseTypeInWindow(index1Based);
        return true;
    }
    bool TypeFileName(const std::wstring& name) override
    {
        if (m_dialog.m_ended)
            return false;
        m_dialog.SetTypedNameInWindow(name);
        return true;
    }

private:
    CFileDialog& m_dialog;
};

void CFileDialog::AnswerSession()
{
    // The session is a local that refers to this dialog, so it is valid only until the answerer
    // returns.
    Session session(*this);
    platform::AnswerCommonDialog(session);
}

CFileDialog::CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension, LPCWSTR fileName, DWORD flags, LPCWSTR filter,
                         CWnd* parentWnd, DWORD, BOOL vistaStyle)
    : CCommonDialog(parentWnd), m_bOpenFileDialog(openFileDialog), m_bVistaStyle(vistaStyle),
      m_fileBuffer(kFileBufferSize, L'\0')
{
    if (defaultExtension != nullptr)
        m_defaultExtension = defaultExtension;
    m_ofn.Flags = flags;
    m_ofn.hwndOwner = parentWnd != nullptr ? parentWnd->m_hWnd : nullptr;
    m_ofn.lpstrDefExt = m_defaultExtension.empty() ? nullptr : m_defaultExtension.c_str();
    // m_ofn points into this object's own strings and buffer; whoever resizes one of them must set
    // its pointer again.
    m_ofn.lpstrFile = m_fileBuffer.data();
    m_ofn.nMaxFile = kFileBufferSize;
    if (fileName != nullptr) {
        const std::wstring name(fileName);
        // The buffer starts out all NUL and takes at most 4095 characters, so the name stays
        // terminated and a longer one is cut.
        name.copy(m_fileBuffer.data(), kFileBufferSize - 1);
    }
    if (filter != nullptr) {
        m_types = platform::ParseFileDialogFilter(filter);
        for (const platform::FileTypeEntry& type : m_types) {
            // Rebuilds the filter as NUL-ended pairs: a type "Text" with the patterns *.txt and
            // *.log becomes "Text", NUL, "*.txt;*.log", NUL.
            m_filterText += type.description;
            m_filterText += L'\0';
            for (std::size_t i = 0; i < type.patterns.size(); ++i)
                m_filterText += (i == 0 ? L"" : L";") + type.patterns[i];
            m_filterText += L'\0';
        }
        m_filterText += L'\0';
        // Taken once the text is complete, since appending can move the string's storage.
        m_ofn.lpstrFilter = m_filterText.c_str();
    }
}

std::filesystem::path CFileDialog::LastFolder()
{
    const std::lock_guard lock(g_lastFolderLock);
    return g_lastFolder;
}

const platform::FileTypeEntry* CFileDialog::ChosenType() const
{
    const DWORD index = m_ofn.nFilterIndex;
    // Null for 0 and for an index past the last type, which covers a dialog without any types.
    if (index < 1 || index > m_types.size())
        return nullptr;
    return &m_types[index - 1];
}

void CFileDialog::SetFileType(int index1Based)
{
    m_ofn.nFilterIndex = static_cast<DWORD>(index1Based);
    // A wildcard typed earlier would otherwise keep filtering the listing in place of the new
    // type's patterns.
    m_namePattern.clear();
    OnTypeChange();
}

bool CFileDialog::AcceptTypedName()
{
    platform::FileNameRules rules;
    rules.save = !m_bOpenFileDialog;
    rules.fileMustExist = (m_ofn.Flags & OFN_FILEMUSTEXIST) != 0;
    // A file that must exist needs an existing folder too, so either flag switches the path check
    // on.
    rules.pathMustExist = (m_ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) != 0;
    rules.extension = platform::ExtensionForType(ChosenType(), m_defaultExtension);
    const platform::ResolvedFileName resolved = platform::ResolveTypedFileName(m_folder, m_typedName, rules);
    const std::wstring caption = m_ofn.lpstrTitle != nullptr ? m_ofn.lpstrTitle
                                                             : (m_bOpenFileDialog ? L"Open" : L"Save As");
    if (resolved.isPattern) {
        // A wildcard such as *.txt names no file: it becomes the listing's filter, and OnOK
        // refills the list after this false.
        m_namePattern = m_typedName;
        return false;
    }
    if (!resolved.refusal.empty()) {
        MessageBoxW(m_hWnd, resolved.refusal.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    std::error_code error;
    // Asked only when saving over something that exists; any answer but Yes leaves the dialog
    // open.
    if ((m_ofn.Flags & OFN_OVERWRITEPROMPT) != 0 && !m_bOpenFileDialog && std::filesystem::exists(resolved.path, error)) {
        const std::wstring question =
            platform::CommonDialogText(IDS_FILEDLG_REPLACE, platform::Utf8ToWide(resolved.path.filename().string()));
        if (MessageBoxW(m_hWnd, question.c_str(), caption.c_str(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return false;
    }
    m_chosenPath = resolved.path;
    const std::wstring path = platform::Utf8ToWide(m_chosenPath.string());
    // Room for the path and its NUL: 4096 characters need a buffer of 4097. Growing may move the
    // storage, so lpstrFile and nMaxFile are set again below.
    if (path.size() >= m_fileBuffer.size())
        m_fileBuffer.resize(path.size() + 1);
    std::fill(m_fileBuffer.begin(), m_fileBuffer.end(), L'\0');
    path.copy(m_fileBuffer.data(), path.size());
    m_ofn.lpstrFile = m_fileBuffer.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_fileBuffer.size());
    const std::size_t slash = path.rfind(L'/');
    // In /home/a/b.txt the last slash is at 7 and the dot at 9, so the name starts at 8 and the
    // extension at 10.
    m_ofn.nFileOffset = static_cast<WORD>(slash == std::wstring::npos ? 0 : slash + 1);
    const std::size_t dot = path.rfind(L'.');
    // A dot before the name belongs to a folder: in /home/a.d/b it is at 7, before the name at 10,
    // and the result is 0.
    m_ofn.nFileExtension = static_cast<WORD>(dot == std::wstring::npos || dot < m_ofn.nFileOffset ? 0 : dot + 1);
    // Called last, so that an override finds m_ofn and the path getters already showing the new
    // name. TRUE rejects it, and the path is cleared again.
    if (OnFileNameOK()) {
        m_chosenPath.clear();
        return false;
    }
    return true;
}

INT_PTR CFileDialog::DoModal()
{
    // The start folder: the initial name's, else where the last file dialog ended, else home.
    // The process's current folder is neither read for it nor ever changed.
    const std::wstring initial(m_ofn.lpstrFile != nullptr ? m_ofn.lpstrFile : L"");
    std::filesystem::path initialPath(platform::WideToUtf8(initial));
    std::error_code error;
    m_folder.clear();
    // Tried first, but an absolute initial name whose folder exists replaces it below.
    if (m_ofn.lpstrInitialDir != nullptr && std::filesystem::is_directory(platform::WideToUtf8(m_ofn.lpstrInitialDir), error))
        m_folder = platform::WideToUtf8(m_ofn.lpstrInitialDir);
    if (initialPath.has_parent_path() && initialPath.is_absolute() &&
        std::filesystem::is_directory(initialPath.parent_path(), error))
        m_folder = initialPath.parent_path();
    if (m_folder.empty())
        m_folder = LastFolder();
    // The remembered folder may have been removed since, so it is checked before use.
    if (m_folder.empty() || !std::filesystem::is_directory(m_folder, error))
        m_folder = HomeFolder();
    m_typedName = platform::Utf8ToWide(initialPath.filename().string());
    // An initial name such as *.log becomes the listing's filter and leaves no typed name.
    m_namePattern = m_typedName.find_first_of(L"*?") != std::wstring::npos ? m_typedName : std::wstring();
    if (!m_namePattern.empty())
        m_typedName.clear();
    // At least 1 from here on: OnInitDialog subtracts 1 from this unsigned value, and 0 would
    // wrap.
    if (m_ofn.nFilterIndex < 1 || m_ofn.nFilterIndex > m_types.size())
        m_ofn.nFilterIndex = 1;
    // The same object can be run again, so nothing of the previous run may carry over.
    m_chosenPath.clear();
    m_ended = false;

    // The user, or the registered answerer, answers in the dialog's window; OnInitDone runs at
    // the end of its OnInitDialog.
    std::vector<WORD> layout;
    if (!BuildWindowTemplate(layout))
        return IDCANCEL;
    const INT_PTR result = RunModalTemplate(layout);
    if (result != IDOK) {
        m_chosenPath.clear();
        return result;
    }
    // Reached only with IDOK, so a cancelled dialog leaves the remembered folder as it was.
    const std::lock_guard lock(g_lastFolderLock);
    g_lastFolder = m_chosenPath.parent_path();
    return result;
}

std::wstring CFileDialog::GetPathName() const
{
    return platform::Utf8ToWide(m_chosenPath.string());
}

std::wstring CFileDialog::GetFileName() const
{
    return platform::Utf8ToWide(m_chosenPath.filename().string());
}

std::wstring CFileDialog::GetFileExt() const
{
    const std::string extension = m_chosenPath.extension().string();
    // extension() includes the dot, which is dropped: archive.tar.gz gives "gz", and its title is
    // "archive.tar".
    return platform::Utf8ToWide(extension.empty() ? extension : extension.substr(1));
}

std::wstring CFileDialog::GetFileTitle() const
{
    return platform::Utf8ToWide(m_chosenPath.stem().string());
}
