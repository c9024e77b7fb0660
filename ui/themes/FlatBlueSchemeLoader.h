#pragma once
// Puts the flat tiles of "FLAT_BLUE_IDX_STYLE" over the blue style's pictures of the same
// elements: run after the blue style has been read, by the blue theme.
class CMFCVisualManagerOffice2007;

// From the style module recorded for the thread's style (the current resource module when none
// is). False, changing nothing, when no style was read before, or the set is missing or holds no
// STYLE. Otherwise the look counts as loaded with TYPE 20 and popup menus get a border of one
// ring; every element the set names whose picture is usable replaces the blue style's, the
// others keep it.
bool LoadFlatBlueScheme(CMFCVisualManagerOffice2007& manager);
