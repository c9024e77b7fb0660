// The file dialog's window for its user: the folder with an up button, the folder's listing,
// the file-name field and the type list, OK and Cancel.
#include "platform/mfc/dialogs/CFileDialog.h"

#include "platform/base/Utf8.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/ComboBoxMessages.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/dialogs/DialogTemplateWriter.h"
#include "platform/mfc/dialogs/FileDialogModel.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/DialogStyles.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/ScrollBarFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <algorithm>
#include <cwctype>
#include <optional>
#include <string>

namespace {

using platform::DialogTemplateWriter;
using namespace platform::template_classes;

// Height of the standard part, in dialog units; a child template is placed below it.
constexpr short kStandardWidth = 280;
constexpr short kStandardHeight = 180;

std::wstring ListBoxText(HWND list, int index)
{
    const auto length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    // An index the list doesn't have gives a negative length, and so an empty text.
    if (length < 0)
        return {};
    // LB_GETTEXT writes the closing NUL too, so "a.txt" needs six characters and is cut back to
    // five afterwards.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::wstring WindowText(HWND window)
{
    // The size passed counts the NUL, so at most 4095 characters come back. A failed call and an
    // empty window both give an empty text.
    std::wstring text(4096, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return text;
}

}

bool CFileDialog::BuildWindowTemplate(std::vector<WORD>& layout) const
{
    // The explorer kind (not the newer style) takes the caller's child template, placed below the
    // standard controls so that the dialog's data exchange and commands reach its controls.
    std::optional<platform::DialogTemplate> child;
    if (!m_bVistaStyle && (m_ofn.Flags & OFN_EXPLORER) != 0 && (m_ofn.Flags & OFN_ENABLETEMPLATE) != 0) {
        // A caller that names no module has its template looked up in the application's resource
        // module.
        const HMODULE module = m_ofn.hInstance != nullptr ? m_ofn.hInstance : AfxGetResourceHandle();
        const HRSRC found = FindResourceW(module, m_ofn.lpTemplateName, RT_DIALOG);
        const HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
        const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
        // Bytes from a pack are read up to their resource's end; a copy a resource filter made
        // (a scaled template may be longer than the original) as its header describes.
        if (bytes != nullptr) {
            std::optional<std::size_t> size;
            if (const auto span = platform::ResourceBytesFrom(bytes))
                size = span->size();
            child = platform::ParseDialogTemplate(bytes, size);
        }
        // A template that was asked for but can't be found or parsed fails the build, and DoModal
        // returns IDCANCEL without showing a window.
        if (!child)
            return false;
    }
    const std::wstring caption = m_ofn.lpstrTitle != nullptr ? m_ofn.lpstrTitle
                                                             : (m_bOpenFileDialog ? L"Open" : L"Save As");
    // The wider part sets the width, while the heights add up: a child 60 units high makes a
    // dialog of 240.
    const short width = child ? std::max(kStandardWidth, child->cx) : kStandardWidth;
    const short height = static_cast<short>(kStandardHeight + (child ? child->cy : 0));
    DialogTemplateWriter writer(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, width, height, caption);
    // The order of the items is also the order the Tab key takes through them, so a control added
    // here goes where the user should reach it.
    writer.Item(kStaticClass, L"", kFolderText, 0, 7, 8, 220, 10);
    writer.Item(kButtonClass, L"Up", kUpButton, WS_TABSTOP, 232, 6, 41, 14);
    writer.Item(kListBoxClass, L"", kFileList, LBS_NOTIFY | WS_VSCROLL | kBorder | WS_TABSTOP, 7, 24, 266, 108);
    writer.Item(kStaticClass, L"File name:", 0, 0, 7, 140, 50, 10);
    writer.Item(kEditClass, L"", kFileNameEdit, ES_AUTOHSCROLL | kBorder | WS_TABSTOP, 60, 138, 152, 13);
    writer.Item(kStaticClass, L"File type:", 0, 0, 7, 160, 50, 10);
    // The height of 80 covers the dropped-down list as well, not just the closed field.
    writer.Item(kComboBoxClass, L"", kFileTypeCombo, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 60, 157, 152, 80);
    writer.Item(kButtonClass, m_bOpenFileDialog ? L"Open" : L"Save", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 220, 138, 53, 14);
    writer.Item(kButtonClass, L"Cancel", IDCANCEL, WS_TABSTOP, 220, 157, 53, 14);
    if (child) {
        for (platform::DialogItemTemplate item : child->items) {
            // Moves the child's controls below the standard part: one at y 10 lands at 190. Its x
            // stays.
            item.y = static_cast<short>(item.y + kStandardHeight);
            writer.Item(item);
        }
    }
    layout = writer.Take();
    return true;
}

void CFileDialog::FillFolderControls()
{
    SetWindowTextW(::GetDlgItem(m_hWnd, kFolderText), platform::Utf8ToWide(m_folder.string()).c_str());
    const HWND list = ::GetDlgItem(m_hWnd, kFileList);
    // The list is refilled on every change of folder, type or pattern, so the old names have to go
    // first.
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    std::vector<std::wstring> patterns;
    // A wildcard name goes before the chosen type. With neither, ListFileDialogFolder gets an
    // empty pattern list.
    if (!m_namePattern.empty())
        patterns.push_back(m_namePattern);
    else if (const platform::FileTypeEntry* type = ChosenType())
        patterns = type->patterns;
    for (const std::wstring& name : platform::ListFileDialogFolder(m_folder, patterns))
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

void CFileDialog::EnterFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    // A target that is no folder leaves the current folder, its listing and the typed letters
    // untouched.
    if (!std::filesystem::is_directory(folder, error))
        return;
    // Works on the text alone, so /home/a/./b is kept as /home/a/b and symbolic links are not
    // followed.
    m_folder = folder.lexically_normal();
    // Letters typed for the old listing must not begin a search in the new one.
    m_typedAhead.clear();
    FillFolderControls();
}

BOOL CFileDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HWND types = ::GetDlgItem(m_hWnd, kFileTypeCombo);
    for (const platform::FileTypeEntry& type : m_types)
        SendMessageW(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type.description.c_str()));
    // nFilterIndex counts from 1 and the combo box from 0. DoModal has made sure that the index is
    // at least 1.
    SendMessageW(types, CB_SETCURSEL, m_ofn.nFilterIndex - 1, 0);
    // While a wildcard filters the listing m_typedName is empty, so the field shows the wildcard
    // instead.
    SetWindowTextW(::GetDlgItem(m_hWnd, kFileNameEdit), (m_namePattern.empty() ? m_typedName : m_namePattern).c_str());
    FillFolderControls();
    // The controls are filled by now, so an override of OnInitDone can read and change them. The
    // answer is requested last, when the dialog is complete.
    OnInitDone();
    RequestAnswer();
    return TRUE;
}

void CFileDialog::ChooseTypeInWindow(int index1Based)
{
    // The user's choice and the answerer's both come here. CB_SETCURSEL sends no CBN_SELCHANGE, so
    // the call doesn't lead back into OnCommand, and the steps below have to be made explicitly.
    SendMessageW(::GetDlgItem(m_hWnd, kFileTypeCombo), CB_SETCURSEL, static_cast<WPARAM>(index1Based - 1), 0);
    // Goes before the refill, because it sets the type and clears the wildcard by which
    // FillFolderControls picks the names.
    SetFileType(index1Based);
    FillFolderControls();
}

void CFileDialog::SetTypedNameInWindow(const std::wstring& name)
{
    // The field is what counts in the end: OnOK reads m_typedName from it again.
    m_typedName = name;
    SetWindowTextW(::GetDlgItem(m_hWnd, kFileNameEdit), name.c_str());
}

std::wstring CFileDialog::TypedNameFromWindow() const
{
    return WindowText(::GetDlgItem(m_hWnd, kFileNameEdit));
}

std::vector<std::wstring> CFileDialog::CurrentListing() const
{
    std::vector<std::wstring> names;
    const HWND list = ::GetDlgItem(m_hWnd, kFileList);
    const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    // A failed count is negative and simply gives an empty listing.
    for (int i = 0; i < count; ++i)
        names.push_back(ListBoxText(list, i));
    return names;
}



void CFileDialog::TakeListingChoice(bool activate)
{
    const HWND list = ::GetDlgItem(m_hWnd, kFileList);
    const auto index = SendMessageW(list, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL is negative while nothing is chosen.
    if (index < 0)
        return;
    const std::wstring name = ListBoxText(list, static_cast<int>(index));
    // The listing ends folder names with a slash, which no file name can contain. A folder that is
    // merely selected changes nothing, so a name already in the field stays.
    const bool isFolder = name.ends_with(L'/');
    if (activate && isFolder) {
        EnterFolder(m_folder / platform::WideToUtf8(name.substr(0, name.size() - 1)));
    } else if (!isFolder) {
        // Written before OnOK is called, since OnOK takes the name from the field.
        SetWindowTextW(::GetDlgItem(m_hWnd, kFileNameEdit), name.c_str());
        if (activate)
            OnOK();
    }
}

void CFileDialog::TypeAhead(wchar_t character, DWORD time)
{
    // A pause longer than this starts a new name.
    constexpr DWORD kTypeAheadPause = 1000;
    // The subtraction is unsigned, so it holds even when the tick count wraps. After a letter at
    // 5000, one at 5900 continues the name and one at 6100 starts a new one.
    if (m_typedAhead.empty() || time - m_typedAheadTime > kTypeAheadPause)
        m_typedAhead.clear();
    m_typedAhead += character;
    m_typedAheadTime = time;
    const HWND list = ::GetDlgItem(m_hWnd, kFileList);
    const auto current = SendMessageW(list, LB_GETCURSEL, 0, 0);
    // The same letter again steps on to the next name starting with it; a longer beginning is
    // looked for from the chosen name on, so the choice stays while it still fits.
    const bool oneLetter = std::all_of(m_typedAhead.begin(), m_typedAhead.end(),
                                       [&](wchar_t c) { return std::towlower(c) == std::towlower(m_typedAhead[0]); });
    // "bbb" is the same letter repeated and looks for "b"; "ba" is looked for as a whole.
    const std::wstring wanted = oneLetter ? m_typedAhead.substr(0, 1) : m_typedAhead;
    // LB_FINDSTRING starts behind the index it is given and wraps at the end. With row 3 chosen,
    // another "b" passes 3 and tries row 4 first, while "ba" passes 2 and tries row 3 first. With
    // row 0 chosen that makes -1, which searches from the top.
    const WPARAM after = static_cast<WPARAM>(oneLetter || current < 0 ? current : current - 1);
    const auto found = SendMessageW(list, LB_FINDSTRING, after, reinterpret_cast<LPARAM>(wanted.c_str()));
    if (found < 0 || found == current)
        return;
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
    // LB_SETCURSEL doesn't notify the dialog, so the found name is put into the name field from
    // here.
    TakeListingChoice(false);
}

BOOL CFileDialog::PreTranslateMessage(MSG* message)
{
    if (message != nullptr && m_hWnd != nullptr && message->hwnd == ::GetDlgItem(m_hWnd, kFileList)) {
        if (message->message == WM_KEYDOWN && message->wParam == VK_BACK) {
            // TRUE ends the message here, so the key gets neither to the list nor to the dialog's
            // own key handling.
            EnterFolder(m_folder.parent_path());
            return TRUE;
        }
        if (message->message == WM_KEYDOWN && message->wParam == VK_RETURN) {
            const HWND list = message->hwnd;
            const auto index = SendMessageW(list, LB_GETCURSEL, 0, 0);
            // Only Enter on a folder is taken. On a file it goes on to the base class, where the
            // dialog's usual handling of Enter applies.
            if (index >= 0 && ListBoxText(list, static_cast<int>(index)).ends_with(L'/')) {
                TakeListingChoice(true);
                return TRUE;
            }
        }
        // Control characters such as the one Enter makes are no part of a name and go on to the
        // base class.
        if (message->message == WM_CHAR && message->wParam >= L' ' && message->wParam != 0x7F) {
            // Characters made from a key are posted after it: the key's time is when they were typed.
            const DWORD time = m_listingKeyPending ? m_listingKeyTime : message->time;
            // A key's time serves one character; a further one without a new key falls back on its
            // own message time.
            m_listingKeyPending = false;
            TypeAhead(static_cast<wchar_t>(message->wParam), time);
            return TRUE;
        }
        // Keys not handled above are only noted here, for the WM_CHAR that may follow, and still
        // go on to the base class.
        if (message->message == WM_KEYDOWN) {
            m_listingKeyTime = message->time;
            m_listingKeyPending = true;
        }
    }
    return CCommonDialog::PreTranslateMessage(message);
}

BOOL CFileDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == kUpButton && code == BN_CLICKED) {
        EnterFolder(m_folder.parent_path());
        return TRUE;
    }
    if (id == kFileTypeCombo && code == CBN_SELCHANGE) {
        const auto index = SendMessageW(::GetDlgItem(m_hWnd, kFileTypeCombo), CB_GETCURSEL, 0, 0);
        // The combo box counts from 0 and the types from 1: its third entry has index 2 and is
        // type 3.
        if (index >= 0)
            ChooseTypeInWindow(static_cast<int>(index) + 1);
        return TRUE;
    }
    if (id == kFileList && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
        // A double click enters the folder or accepts the file, while a single click only copies a
        // file's name into the field.
        TakeListingChoice(code == LBN_DBLCLK);
        return TRUE;
    }
    return CCommonDialog::OnCommand(wParam, lParam);
}

void CFileDialog::OnOK()
{
    m_typedName = WindowText(::GetDlgItem(m_hWnd, kFileNameEdit));
    // A typed folder is entered, as the listing's folders are.
    std::filesystem::path typed(platform::WideToUtf8(m_typedName));
    // An empty name is left alone: joined to m_folder it would name that folder itself, and OK
    // would merely enter it again.
    if (!m_typedName.empty() && typed.is_relative())
        typed = m_folder / typed;
    std::error_code error;
    if (!m_typedName.empty() && std::filesystem::is_directory(typed, error)) {
        EnterFolder(typed);
        // The name has been used up; left in the field, the next OK would look for it inside the
        // folder just entered.
        SetWindowTextW(::GetDlgItem(m_hWnd, kFileNameEdit), L"");
        return;
    }
    if (AcceptTypedName()) {
        // The base class is called only once the name is accepted, when m_chosenPath and m_ofn are
        // already set.
        CCommonDialog::OnOK();
        return;
    }
    // AcceptTypedName also returns false after taking a typed wildcard, and the listing has to
    // follow it.
    if (!m_namePattern.empty())
        FillFolderControls();
}
