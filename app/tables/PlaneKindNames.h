#pragma once
// The kinds of plane a measurement point group belongs to, by the names the point groups carry.

inline constexpr const wchar_t kPlaneKindSlice[] = L"SLICE";
inline constexpr const wchar_t kPlaneKindMpr[] = L"MPR";
