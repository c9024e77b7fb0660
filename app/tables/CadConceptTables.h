#pragma once
// The concepts by which the report model recognises the content items of Mammography CAD
// structured reports: report concepts, image library concepts and the concepts of the summaries
// of analyses and of detections. A concept is told apart by its code value and the number of
// the structured-reporting template that uses it (9900 to 9905 and 9996 to 9999 are the
// program's own); the coding scheme is not kept.
#include <array>
#include <cstdint>
#include <string_view>

struct CadConceptEntry {
    std::int32_t templateId = -1;
    std::string_view codeValue;
    std::string_view codeMeaning;
};

// Every table ends with this row, which consumers read like the others and stop after.
inline constexpr CadConceptEntry kCadConceptEndRow{-1, "-1", "UNDEFINED"};

// 34 rows, then the end row.
extern const std::array<CadConceptEntry, 35> CadReportConcepts;
// 13 rows of template 4020, then the end row.
extern const std::array<CadConceptEntry, 14> CadImageLibraryConcepts;
// 10 rows, then the end row.
extern const std::array<CadConceptEntry, 11> CadAnalysesConcepts;
// 18 rows, then the end row.
extern const std::array<CadConceptEntry, 19> CadDetectionsConcepts;
