#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class DcmSequenceOfItems;

namespace odm {

// From which direction a projection image was taken: a view kind (0 unknown) and its modifier
// kinds in ascending order. Kinds 1 to 11 are the mammography views.
struct MammographyView {
    std::int32_t kind = 0;
    std::vector<std::int32_t> modifiers;
};

// Fills view from the first item of a View Code Sequence (with its View Modifier Code Sequence)
// or, when that names no known view, from a View Position text. Either may be null. Whatever
// cannot be read is left out.
void ParseMammographyView(MammographyView& view, DcmSequenceOfItems* viewCodes, const char* viewPosition);

// The short label of corner texts and drawers ("MLO", "MCCID"); empty for an unknown view.
std::string GetMammographyViewLabel(const MammographyView& view);

// For hanging-protocol criteria. With a scheme, value is a code of that scheme, without one a
// View Position text; 0 unless the view is a mammography view (kinds 1 to 11).
std::int32_t FindMammographyViewKind(std::string_view scheme, std::string_view value);
// The modifier kind of a code; 0 unless it is one the protocols use (kinds 9 to 18).
std::int32_t FindMammographyModifierKind(std::string_view scheme, std::string_view code);

// Appends the texts standing for any of the kinds: coded, the criterion texts of every code
// (scheme "SRT", then "SNM3"); otherwise the View Position texts.
void ListMammographyViewTexts(std::vector<std::string>& texts, const std::set<std::int32_t>& kinds, bool coded);
void ListMammographyModifierTexts(std::vector<std::string>& texts, const std::set<std::int32_t>& kinds);

// "scheme \ code"; false, nothing written, when either is empty.
bool FormatCodeCriterion(std::string_view scheme, std::string_view code, std::string& text);

}
