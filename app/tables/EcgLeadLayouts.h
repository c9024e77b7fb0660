#pragma once
// The arrangements in which the ECG window draws the twelve leads of an ECG, and the names of the
// leads. A layout is a list of rows drawn from top to bottom, each a strip of lead cells drawn
// from left to right over their share of the strip's width.
#include <array>
#include <map>
#include <string_view>
#include <vector>

// Lead indexes 0 to 11: I, II, III, aVR, aVL, aVF, V1 to V6.
extern const std::array<std::wstring_view, 12> EcgLeadNames;

struct EcgLeadCell {
    int lead = 0;       // index into EcgLeadNames
    double start = 0.0; // fraction of the strip width, 0 = left edge
    double end = 0.0;   // fraction of the strip width, 1 = right edge
    friend bool operator==(const EcgLeadCell&, const EcgLeadCell&) = default;
};

using EcgLeadRow = std::vector<EcgLeadCell>;
using EcgLeadLayout = std::vector<EcgLeadRow>;

// Layouts 0 "3x4", 1 "3x4+1", 2 "3x4+3", 3 "6x2", 4 "12x1", 5 "3x4 medians" and
// 6 "Overlay medians", by number. Built on first use from any thread; never destroyed.
const std::map<int, EcgLeadLayout>& EcgLeadLayouts();

// A copy of the rows of layout `number`; no rows for a number without a layout.
EcgLeadLayout GetEcgLeadLayout(int number);
