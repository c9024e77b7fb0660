/*
 * Looks up a dialog message by its number, first in the loaded string resources and then in a
 * built-in English table, and puts the subject into it.
 */
#include "platform/mfc/dialogs/CommonDialogTexts.h"

#include "platform/resources/StringTable.h"

#include <utility>

namespace {

constexpr std::pair<UINT, const wchar_t*> kEnglishTexts[] = {
    {IDS_FILEDLG_REPLACE, L"%s already exists.\nDo you want to replace it?"},
    {IDS_FILEDLG_NO_NAME, L"Type a file name."},
    {IDS_FILEDLG_INVALID_NAME, L"The file name is not valid."},
    {IDS_FILEDLG_NAME_TOO_LONG, L"The file name is too long."},
    {IDS_FILEDLG_PATH_MISSING, L"%s\nThe path does not exist.\nCheck the path and try again."},
    {IDS_FILEDLG_IS_FOLDER, L"%s\nThis is a folder. Choose a file name."},
    {IDS_FILEDLG_FILE_MISSING, L"%s\nFile not found.\nCheck the file name and try again."},
    {IDS_FONTDLG_INVALID_SIZE, L"The size must be a whole number of points from 1 to %s."},
};

}

namespace platform {

std::wstring CommonDialogText(UINT id, std::wstring_view subject)
{
    std::wstring text = LoadStringText(id);
    // An empty result counts as untranslated; a number missing from the table too yields an empty
    // text.
    if (text.empty()) {
        for (const auto& [known, english] : kEnglishTexts) {
            if (known == id)
                text = english;
        }
    }
    // One replacement without a second search, so a subject that itself contains "%s" stays as
    // typed.
    if (const std::size_t at = text.find(L"%s"); at != std::wstring::npos)
        text.replace(at, 2, subject);
    return text;
}

}
