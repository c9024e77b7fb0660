#pragma once
// The view types a view reports (`GetViewType` of a view, of its frames' role `IFrameView` and
// of a segment's view). The types are bit patterns: a view is of a type when its own type holds
// all of that type's bits, so a fusion section view (0x93) is a section view (0x13) too. The
// interfaces between the folders pass a type as its number; ToKind and ToViewType convert at
// that edge.
#include <concepts>
#include <cstdint>

namespace frames {

enum class ViewType : std::uint32_t {
    // The bit every view's type holds; a view of no class but the base's own reports it alone.
    Base = 0x1,
    Bitmap = 0x3,
    ThreeD = 0x5,
    Image = 0xb,
    // The off-screen view of the exports and the print composer's film cell.
    ExportedImage = 0x2b,
    Print = 0x10b,
    Section = 0x13,
    FusionImage = 0x4b,
    FusionSection = 0x93,
    // The views of quantitative analyses: their curves or their table.
    Analysis = 0x401,
    // The reprojection view; the curved-reformation view and the transversal view beside it.
    Reprojection = 0x203,
    CurvedReformation = 0x803,
    CprTransversal = 0x1003,
    // The views of a study's waveforms.
    Waveform = 0x2001,
};

// The type as the interfaces between the folders pass it.
constexpr std::uint32_t ToKind(ViewType type)
{
    return static_cast<std::uint32_t>(type);
}

// A kind such an interface passed, signed or not, as a type; a kind that no enumerator names
// keeps its bits.
constexpr ViewType ToViewType(std::integral auto kind)
{
    return static_cast<ViewType>(static_cast<std::uint32_t>(kind));
}

// Whether the view type `kind` holds every bit of `type`.
constexpr bool HasViewTypeBits(std::uint32_t kind, ViewType type)
{
    return (kind & ToKind(type)) == ToKind(type);
}
}
