#pragma once
// The searchable forms of catalogue texts: folded so that case and accents do not matter, and
// query patterns turned into the catalogue's pattern syntax.
#include <string>
#include <string_view>

namespace LocalStudies::SearchText {

// Lower case and Latin-to-ASCII transliteration of UTF-8 text; malformed bytes stay as they are.
std::string Fold(std::string_view utf8);
// The patient ID as it is searched: folded, and when the ID is a birth number (patientIDIsRC)
// without the "/" between its date and serial parts, so "850101/1234" and "8501011234" meet.
std::string FoldPatientID(std::string_view utf8, bool patientIDIsRC);
// A folded query text with the wildcards "*" and "?" as a GLOB pattern in which every other
// character, "[" included, stands for itself.
std::string ToGlob(std::string_view folded);

}  // namespace LocalStudies::SearchText
