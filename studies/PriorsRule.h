#pragma once
// How many prior studies to show and from which window of time before the current study.
#include <cstdint>

struct STUDY;

struct PriorsRule {
    std::int32_t maximumCount = -1; // negative: unlimited; 0: no rule is applied at all
    std::int32_t unit = 0;          // PriorsDateUnit: 0 none, 1 years, 2 months, 3 weeks
    std::int32_t nearest = 0;       // units back the window ends; 0: up to the current study
    std::int32_t farthest = -1;     // units back the window starts; -1: no start
    bool countDates = false;        // studies of one day count once

    // Whether the candidate's study date lies in the rule's window before the reference's.
    static bool InDateWindow(const PriorsRule& rule, const STUDY& reference, const STUDY& candidate);
};
