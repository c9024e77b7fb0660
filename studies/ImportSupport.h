#pragma once
// Small operations shared by the import, the studies sources and the priors logic: document-like
// SOP classes, modality lists, the date window of prior studies, and three small containers.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Reports, key object selections, documents, audio and presentation states: objects that are
// filed apart from the images.
bool IsDocumentSopClass(std::string_view sopClassUid) noexcept;
// Reports, key object selections, documents and audio: the document classes without the
// presentation states.
bool IsReportClass(std::string_view sopClassUid) noexcept;

namespace ModalityText {
// Splits a backslash-separated modality text into (value, "Category" of its modality settings)
// and answers the smallest category; the largest 32-bit number for an empty text.
std::int32_t Split(const std::string& modalities, std::vector<std::pair<std::string, std::int32_t>>& values);
}

// Whether both texts have the same smallest category and share a value of that category.
bool MatchModalityLists(const std::string& first, const std::string& second);

// Units of a priors date rule.
enum PriorsDateUnit : std::int32_t {
    kPriorsNoUnit = 0,
    kPriorsYears = 1,
    kPriorsMonths = 2,
    kPriorsWeeks = 3,
};

// The day `count` units before `day` (a day number). Going back in months or years onto a day
// the target month lacks gives the first day of the month after. Other units leave the day.
std::int32_t ShiftDateBack(std::int32_t day, std::int32_t unit, std::int32_t count);

// Two 16-bit values and a 32-bit value, compared as a whole.
struct TagTriple {
    std::uint16_t group = 0;
    std::uint16_t element = 0;
    std::uint32_t value = 0;
};
bool TagTripleEqual(const TagTriple& first, const TagTriple& second) noexcept;

// The frames of each referenced object, by key: (text, frame indices).
struct FrameSetMap {
    // A new key takes the text; an existing key keeps its own. Index -1 adds no frame.
    void Add(const std::string& key, const std::string& text, std::int32_t frameIndex);

    std::map<std::string, std::pair<std::string, std::set<std::int32_t>>> entries;
};

// True for the result code 21 only.
bool IsResultCode21(std::int32_t code) noexcept;
