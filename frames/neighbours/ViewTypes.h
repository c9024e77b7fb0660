#pragma once
// The view types a view reports (`IFrameView::GetViewType`). The types are bit
// patterns: a view is of a type when its own type holds all of that type's bits, so a fusion
// section view (0x93) is a section view (0x13) too.
#include <cstdint>

namespace frames {

inline constexpr std::uint32_t kBitmapViewType = 0x3;
inline constexpr std::uint32_t k3DViewType = 0x5;
inline constexpr std::uint32_t kImageViewType = 0xb;
// The off-screen view of the exports and the print composer's film cell.
inline constexpr std::uint32_t kExportedImageViewType = 0x2b;
inline constexpr std::uint32_t kPrintViewType = 0x10b;
inline constexpr std::uint32_t kSectionViewType = 0x13;
inline constexpr std::uint32_t kFusionImageViewType = 0x4b;
inline constexpr std::uint32_t kFusionSectionViewType = 0x93;
// The views of quantitative analyses: their curves or their table.
inline constexpr std::uint32_t kAnalysisViewType = 0x401;
// The reprojection view; the curved-reformation view and the transversal view beside it.
inline constexpr std::uint32_t kReprojectionViewType = 0x203;
inline constexpr std::uint32_t kCurvedReformationViewType = 0x803;
inline constexpr std::uint32_t kCprTransversalViewType = 0x1003;
// The views of a study's waveforms.
inline constexpr std::uint32_t kWaveformViewType = 0x2001;

// Whether the view type holds every bit of `type`.
[[nodiscard]] constexpr bool HasViewTypeBits(std::uint32_t viewType, std::uint32_t type)
{
    return (viewType & type) == type;
}

}
