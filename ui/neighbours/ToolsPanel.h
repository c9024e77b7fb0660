#pragma once
// The tools panel's fusion page: whether a window is it, and the colour map it selected for the
// fusion series. Until the panel registers its answers no window is the fusion page.
#include "ui/neighbours/WindowClassQuery.h"

#include <array>
#include <cstdint>
#include <optional>

void RegisterFusionPageQuery(WindowClassQuery query);
// Whether the window object is the fusion page; false for null.
[[nodiscard]] bool IsFusionPage(CWnd* window);

// A colour table of 256 entries, each the four bytes blue, green, red and a fourth, read as one
// little-endian word (blue in the low byte).
using FusionColorTable = std::array<std::uint32_t, 256>;

// Called with the fusion page; answers its colour map's table, or nothing without a map.
using FusionColorMapLookup = std::optional<FusionColorTable> (*)(CWnd* page);
void RegisterFusionColorMapLookup(FusionColorMapLookup lookup);
// Nothing for a window that is not the fusion page and while no answer is registered.
[[nodiscard]] std::optional<FusionColorTable> GetFusionColorMap(CWnd* page);
