#pragma once
// The texts of the common dialogs' messages. A language pack translates them under these
// numbers (the program's own, kept clear of the listed string symbols); a pack without them
// leaves the English text.
#include "platform/base/Types.h"

#include <string>
#include <string_view>

inline constexpr UINT IDS_FILEDLG_REPLACE = 13910;          // "%s" the file's name
inline constexpr UINT IDS_FILEDLG_NO_NAME = 13911;
inline constexpr UINT IDS_FILEDLG_INVALID_NAME = 13912;
inline constexpr UINT IDS_FILEDLG_NAME_TOO_LONG = 13913;
inline constexpr UINT IDS_FILEDLG_PATH_MISSING = 13914;     // "%s" the folder
inline constexpr UINT IDS_FILEDLG_IS_FOLDER = 13915;        // "%s" the path
inline constexpr UINT IDS_FILEDLG_FILE_MISSING = 13916;     // "%s" the file's name
inline constexpr UINT IDS_FONTDLG_INVALID_SIZE = 13917;     // "%s" the largest size

namespace platform {

// The text of `id` in the current resource module, else its English form, with its "%s" (when
// it has one) replaced by `subject`. The subject is placed by hand, never read as a format.
std::wstring CommonDialogText(UINT id, std::wstring_view subject = {});

}
