#pragma once
// The corner texts of the views ("Dynamic Text"): per view kind a 3 x 3 grid of template texts
// (column 0 left to 2 right, row 0 top to 2 bottom), each stored as the string value named by
// the row in "Dynamic Text\<view kind>\<column>", and the margins of the kind's text blocks.
//
// The whole section is loaded on first use in each cache generation: stored view kinds with
// their margins and cells; the built-in kinds and the two fonts that are missing are written
// from the built-in defaults (DynamicTextDefaults.h); templates written by older versions are
// brought up to the current layout ("Version" 6); and the key-object item 17 is put back where
// the user removed it from every corner. In memory a cell is keyed by column + 4 x row.
//
// Everything here runs under the settings lock.
#include "settings/LogFont.h"
#include "settings/ViewKindNames.h"

#include <string>

namespace Settings {

inline constexpr int kDynamicTextVersion = 6;

// The eleven built-in view kinds, in the order the loader checks them.
inline constexpr const wchar_t* kDynamicTextViewKinds[] = {
    kImageViewKind,
    kSectionViewKind,
    k3DViewKind,
    kReprojectionViewKind,
    kFusionOnImageViewKind,
    kFusionOnSectionViewKind,
    kDicomPrintViewKind,
    kExportedImageViewKind,
    kMammographyViewKind,
    kThumbnailViewKind,
    kCprViewKind,
};

// Runs the load once per cache generation; every function below calls it first.
void LoadDynamicTexts();

// The template of one cell. "CPR Transversal view" has fixed cells and is never read from the
// store; a "Thumbnail view" top-left cell that is not stored reads as "1:%image_number"; any
// other missing cell is empty.
std::wstring GetDynamicTextLine(const std::wstring& viewKind, int column, int row);
// Caches the template and writes the cell.
void SetDynamicTextLine(const std::wstring& viewKind, int column, int row, const std::wstring& text);

// Writes the built-in defaults back: all nine cells of a built-in view kind; the overlay font
// for "Font"; the mammography font for "Mammography Font"; for an empty text every built-in
// kind and both fonts. Any other text changes nothing.
void RestoreDefaultDynamicTexts(const std::wstring& what);

struct DynamicTextMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
// The margins stored for the kind; zeros for a kind that has none.
DynamicTextMargins GetDynamicTextMargins(const std::wstring& viewKind);

// "SensorMargin" of "Settings", read with the corner texts.
int GetSensorMargin();

// "Style" of "Dynamic Text", 0 when missing; cached until ResetCache. The writer returns the
// write's result.
int GetDynamicTextStyle();
bool SetDynamicTextStyle(int style);

// Writes "LogFont" of "Dynamic Text\Mammography Font"; a null font changes nothing.
void SetDynamicTextMammographyFont(const LOGFONTW* font);

}
