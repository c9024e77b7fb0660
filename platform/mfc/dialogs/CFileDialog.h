#pragma once
// The file open and save dialogs: a dialog of our own over the folders of the file system,
// answered by the user or by the registered common-dialog answerer.
#include "platform/mfc/dialogs/CCommonDialog.h"

#include <filesystem>
#include <string>
#include <vector>

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
inline constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;
inline constexpr DWORD OFN_ENABLESIZING = 0x00800000;

struct OPENFILENAMEW {
    DWORD lStructSize = sizeof(OPENFILENAMEW);
    HWND hwndOwner = nullptr;
    HINSTANCE hInstance = nullptr;
    LPCWSTR lpstrFilter = nullptr;   // pairs of NUL-ended texts, a second NUL at the end
    LPWSTR lpstrCustomFilter = nullptr;
    DWORD nMaxCustFilter = 0;
    DWORD nFilterIndex = 1;          // 1-based
    LPWSTR lpstrFile = nullptr;
    DWORD nMaxFile = 0;
    LPWSTR lpstrFileTitle = nullptr;
    DWORD nMaxFileTitle = 0;
    LPCWSTR lpstrInitialDir = nullptr;
    LPCWSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    WORD nFileOffset = 0;
    WORD nFileExtension = 0;
    LPCWSTR lpstrDefExt = nullptr;
    LPARAM lCustData = 0;
    void* lpfnHook = nullptr;
    LPCWSTR lpTemplateName = nullptr;
};

class CFileDialog : public CCommonDialog {
public:
    // `filter` in the class library's form: "description|patterns|…|", patterns split at ";".
    explicit CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension = nullptr, LPCWSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR filter = nullptr,
                         CWnd* parentWnd = nullptr, DWORD size = 0, BOOL vistaStyle = TRUE);

    // IDOK with the chosen path, or IDCANCEL.
    INT_PTR DoModal() override;

    // Identifiers of the dialog's own controls.
    static constexpr int kFolderText = 0x0440;
    static constexpr int kUpButton = 0x0441;
    static constexpr int kFileList = 0x0460;
    static constexpr int kFileNameEdit = 0x0480;
    static constexpr int kFileTypeCombo = 0x0470;

    std::wstring GetPathName() const;
    std::wstring GetFileName() const;
    std::wstring GetFileExt() const;
    std::wstring GetFileTitle() const;

    OPENFILENAMEW m_ofn{};
    BOOL m_bOpenFileDialog = TRUE;
    BOOL m_bVistaStyle = TRUE;

    // The folder the process's last file dialog ended in (empty before the first).
    static std::filesystem::path LastFolder();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Keys of the listing: Backspace goes to the parent folder, Enter enters a chosen folder,
    // and letters typed in quick succession choose the first name that starts with them.
    BOOL PreTranslateMessage(MSG* message) override;
    void AnswerSession() override;

    // After the dialog's own initialisation, before it waits for its user.
    virtual void OnInitDone() {}
    // The user chose another file type; m_ofn.nFilterIndex is the new one.
    virtual void OnTypeChange() {}
    // The typed name passed the dialog's checks; TRUE keeps the dialog open.
    virtual BOOL OnFileNameOK() { return FALSE; }

private:
    class Session;
    friend class Session;

    const platform::FileTypeEntry* ChosenType() const;
    void SetFileType(int index1Based);
    // What OK does: the checks, the overwrite question, OnFileNameOK. True when the dialog ends.
    bool AcceptTypedName();
    // The window's side: the template of its controls (with the caller's child template below
    // them), and the controls filled from the state. False when the child template is missing.
    bool BuildWindowTemplate(std::vector<WORD>& layout) const;
    void FillFolderControls();
    void EnterFolder(const std::filesystem::path& folder);
    // The listing's chosen name: a file goes into the name field (and is accepted when
    // `activate`), a folder is entered when `activate`.
    void TakeListingChoice(bool activate);
    void TypeAhead(wchar_t character, DWORD time);
    void ChooseTypeInWindow(int index1Based);
    void SetTypedNameInWindow(const std::wstring& name);
    std::wstring TypedNameFromWindow() const;
    std::vector<std::wstring> CurrentListing() const;

    std::wstring m_defaultExtension;
    std::wstring m_filterText;   // the NUL-separated form m_ofn.lpstrFilter points into
    std::vector<platform::FileTypeEntry> m_types;
    std::vector<wchar_t> m_fileBuffer;
    std::filesystem::path m_folder;
    std::wstring m_typedName;
    std::wstring m_namePattern;   // a wildcard initial name filters the listing
    std::filesystem::path m_chosenPath;
    std::wstring m_typedAhead;   // the letters typed into the listing so far
    DWORD m_typedAheadTime = 0;
    DWORD m_listingKeyTime = 0;   // the last key pressed in the listing
    bool m_listingKeyPending = false;
};
