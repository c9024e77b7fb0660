/*
 * Builds the lead arrangements once, at the first call of EcgLeadLayouts, and answers look-ups by
 * number from that one shared map. Two helpers make the recurring rows, and each layout is put
 * together by appending rows in drawing order. GetEcgLeadLayout hands out a copy, so a caller can
 * change its rows without touching the shared table.
 */
#include "app/tables/EcgLeadLayouts.h"

namespace {

// Three rows of four columns: row r shows leads r, r + 3, r + 6 and r + 9 between the bounds.
EcgLeadLayout ThreeByFour(const std::array<double, 8>& bounds)
{
    EcgLeadLayout rows;
    for (int row = 0; row < 3; ++row) {
        EcgLeadRow cells;
        for (int column = 0; column < 4; ++column) {
            // Column c has its bounds at 2c and 2c + 1: row 1, column 2 shows lead 7 (V2) from
            // bounds[4] to bounds[5].
            const auto first = static_cast<std::size_t>(2 * column);
            cells.push_back({row + 3 * column, bounds[first], bounds[first + 1]});
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

EcgLeadRow FullWidth(int lead)
{
    return {{lead, 0.0, 1.0}};
}

std::map<int, EcgLeadLayout> MakeEcgLeadLayouts()
{
    constexpr std::array<double, 8> kQuarters = {0.0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1.0};
    // The median layout leaves gaps between its columns.
    constexpr std::array<double, 8> kMedianColumns = {0.0, 0.23, 0.26, 0.49, 0.52, 0.75, 0.77, 1.0};
    // These are positions in EcgLeadNames and must follow its order.
    constexpr int kLeadII = 1;
    constexpr int kLeadV1 = 6;
    constexpr int kLeadV5 = 10;

    std::map<int, EcgLeadLayout> layouts;
    layouts[0] = ThreeByFour(kQuarters);
    layouts[1] = ThreeByFour(kQuarters);
    layouts[1].push_back(FullWidth(kLeadII));
    layouts[2] = ThreeByFour(kQuarters);
    for (const int lead : {kLeadV1, kLeadII, kLeadV5})
        layouts[2].push_back(FullWidth(lead));
    // Each row pairs lead r with lead r + 6: row 2 shows III on the left half and V3 on the right.
    for (int row = 0; row < 6; ++row)
        layouts[3].push_back({{row, 0.0, 0.5}, {row + 6, 0.5, 1.0}});
    for (int row = 0; row < 12; ++row)
        layouts[4].push_back(FullWidth(row));
    layouts[5] = ThreeByFour(kMedianColumns);
    layouts[6].push_back({{0, 0.0, 0.48}, {kLeadV1, 0.52, 1.0}});
    return layouts;
}

}

constexpr std::array<std::wstring_view, 12> EcgLeadNames = {
    L"I", L"II", L"III", L"aVR", L"aVL", L"aVF", L"V1", L"V2", L"V3", L"V4", L"V5", L"V6",
};

const std::map<int, EcgLeadLayout>& EcgLeadLayouts()
{
    // Never destroyed: a thread still drawing while the process ends keeps a valid table.
    static const auto* const layouts = new std::map<int, EcgLeadLayout>(MakeEcgLeadLayouts());
    return *layouts;
}

EcgLeadLayout GetEcgLeadLayout(int number)
{
    const auto& layouts = EcgLeadLayouts();
    // A look-up with find adds no entry for an unknown number, so the shared map stays unchanged
    // after it is built.
    const auto found = layouts.find(number);
    return found != layouts.end() ? found->second : EcgLeadLayout();
}
