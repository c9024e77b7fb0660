#pragma once
// The names of the kinds of view. Every image view reports one of them, and the corner-text
// settings store their templates under it ("Dynamic Text\<kind>\<column>"), so the names are
// exact texts, never translated.

namespace Settings {

inline constexpr const wchar_t kEmptyViewKind[] = L"Empty view"; // a view without a kind of its own
inline constexpr const wchar_t kImageViewKind[] = L"Image view";
inline constexpr const wchar_t kMammographyViewKind[] = L"Mammography view";
inline constexpr const wchar_t kSectionViewKind[] = L"Section view";
inline constexpr const wchar_t k3DViewKind[] = L"3D view";
inline constexpr const wchar_t kReprojectionViewKind[] = L"Reprojection view";
inline constexpr const wchar_t kFusionOnImageViewKind[] = L"Fusion on image view";
inline constexpr const wchar_t kFusionOnSectionViewKind[] = L"Fusion on section view";
inline constexpr const wchar_t kDicomPrintViewKind[] = L"DICOM print view";
inline constexpr const wchar_t kExportedImageViewKind[] = L"Exported image";
inline constexpr const wchar_t kCprViewKind[] = L"CPR view";
inline constexpr const wchar_t kCprTransversalViewKind[] = L"CPR Transversal view";
inline constexpr const wchar_t kThumbnailViewKind[] = L"Thumbnail view"; // no view: built-in corner texts only

}
