#pragma once
// The unit and the kind of a segment's scroll step, as the frame's step command hands them on:
// the views that step their segment and the segment's stepping read the same numbers.
#include <cstdint>

// What one count of a step moves.
enum ScrollStepUnit : std::int32_t {
    // An image of the segment; a section view: its depth.
    kScrollUnitImage = 0,
    kScrollUnitFrame = 1,
    // A column of the segment; a section view: the key of its free dimension.
    kScrollUnitColumn = 2,
    kScrollUnitWheel = 3,
    kScrollUnitShiftWheel = 4,
};

// How far one count of a section view's depth step goes.
enum ScrollStepKind : std::int32_t {
    // A tenth of the step.
    kScrollStepTenth = 0,
    // One whole step.
    kScrollStepWhole = 1,
    // Ten steps.
    kScrollStepPage = 2,
};
