#pragma once
// The eight orientation codes applied to one 5 x 3 frame of distinct values, written out by hand
// so that every code is checked against pictures rather than against a formula. The input pixel
// in row y, column x (both from 0) holds 10 * (y + 1) + x + 1:
//
//     11 12 13 14 15
//     21 22 23 24 25
//     31 32 33 34 35
//
// Code 2k is k quarter turns clockwise; code 2k + 1 flips top to bottom, then turns k quarter
// turns clockwise. Each output holds, at every pixel, the value of the input pixel shown there.
#include <array>
#include <cstdint>

namespace orientationcases {

inline constexpr int kInputWidth = 5;
inline constexpr int kInputHeight = 3;

constexpr std::uint8_t InputValue(int row, int column)
{
    return static_cast<std::uint8_t>(10 * (row + 1) + column + 1);
}

struct OrientationCase {
    int code;
    int outputWidth;
    int outputHeight;
    std::array<std::uint8_t, 15> values; // row by row
};

inline constexpr OrientationCase kOrientationCases[] = {
    {0, 5, 3, {11, 12, 13, 14, 15, 21, 22, 23, 24, 25, 31, 32, 33, 34, 35}},
    {1, 5, 3, {31, 32, 33, 34, 35, 21, 22, 23, 24, 25, 11, 12, 13, 14, 15}},
    {2, 3, 5, {31, 21, 11, 32, 22, 12, 33, 23, 13, 34, 24, 14, 35, 25, 15}},
    {3, 3, 5, {11, 21, 31, 12, 22, 32, 13, 23, 33, 14, 24, 34, 15, 25, 35}},
    {4, 5, 3, {35, 34, 33, 32, 31, 25, 24, 23, 22, 21, 15, 14, 13, 12, 11}},
    {5, 5, 3, {15, 14, 13, 12, 11, 25, 24, 23, 22, 21, 35, 34, 33, 32, 31}},
    {6, 3, 5, {15, 25, 35, 14, 24, 34, 13, 23, 33, 12, 22, 32, 11, 21, 31}},
    {7, 3, 5, {35, 25, 15, 34, 24, 14, 33, 23, 13, 32, 22, 12, 31, 21, 11}},
};

}
