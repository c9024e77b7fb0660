/*
 * Answers fixed frame and control measures from a constant table of index and value pairs,
 * searched from the front.
 */
#include "platform/window/SystemMetrics.h"

#include <array>
#include <utility>

// Writes `value` only on a match: SM_CXICON gives 32 and true, while SM_CXSCREEN is not in the
// table, gives false and leaves `value` as it was. A new entry must also raise the array's size of
// 34.
bool platform::FixedSystemMetric(int index, int& value)
{
    // A standard desktop at 96 dots per inch with its default theme.
    static constexpr std::array<std::pair<int, int>, 34> kMetrics{{
        {SM_CXVSCROLL, 17},  {SM_CYHSCROLL, 17},  {SM_CYCAPTION, 23},   {SM_CXBORDER, 1},
        {SM_CYBORDER, 1},    {SM_CXDLGFRAME, 3},  {SM_CYDLGFRAME, 3},   {SM_CXICON, 32},
        {SM_CYICON, 32},     {SM_CYMENU, 20},     {SM_CXMIN, 136},      {SM_CYMIN, 39},
        {SM_CXSIZE, 36},     {SM_CYSIZE, 22},     {SM_CXFRAME, 4},      {SM_CYFRAME, 4},
        {SM_CXMINTRACK, 136}, {SM_CYMINTRACK, 39}, {SM_CXDOUBLECLK, 4},  {SM_CYDOUBLECLK, 4},
        {SM_CXEDGE, 2},      {SM_CYEDGE, 2},      {SM_CXSMICON, 16},    {SM_CYSMICON, 16},
        {SM_CYSMCAPTION, 22}, {SM_CXDRAG, 4},     {SM_CYDRAG, 4},       {SM_CXPADDEDBORDER, 4},
        {SM_CYVSCROLL, 17},  {SM_CXHSCROLL, 17},  {SM_CXCURSOR, 32},    {SM_CYCURSOR, 32},
        {SM_CXFOCUSBORDER, 1}, {SM_CYFOCUSBORDER, 1},
    }};
    for (const auto& [key, metric] : kMetrics) {
        if (key == index) {
            value = metric;
            return true;
        }
    }
    return false;
}
