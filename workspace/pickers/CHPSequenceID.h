#pragma once
// The identifier of one sequence slot of a hanging protocol: the sequence number, its index and,
// for slots that sit in a grid, the grid position. Previews tag their items with it; the
// protocols key their sets and maps of slots by it. Copied by value.
#include "workspace/layouts/CValidator.h"

#include <cstdint>

class CHPSequenceID : public CValidator {
public:
    // The "not set" identifier.
    CHPSequenceID() = default;
    // Without `hasPosition` both position fields become -1. With `dropIndexWhenPositioned` and
    // both positions not negative, the index becomes -1: a positioned slot is named by its place.
    CHPSequenceID(std::int32_t number, std::int32_t index, std::int32_t firstPosition, std::int32_t secondPosition,
                  bool hasPosition, bool dropIndexWhenPositioned);
    CHPSequenceID(const CHPSequenceID&) = default;
    CHPSequenceID& operator=(const CHPSequenceID&) = default;
    ~CHPSequenceID() override = default;

    // Number 0, index -1, no position.
    void Reset();
    bool IsSet() const;
    bool HasPosition() const;
    // The identifier slots are grouped by: a positioned one unchanged; otherwise no position,
    // the index kept and the number kept only when the index is negative.
    CHPSequenceID Normalized() const;
    bool Equals(const CHPSequenceID& other) const;
    bool Differs(const CHPSequenceID& other) const;
    // The key order of sets and maps of identifiers: the four fields compared byte by byte in
    // their stored order (number, index, first, second position).
    bool Less(const CHPSequenceID& other) const;

    friend bool operator==(const CHPSequenceID& a, const CHPSequenceID& b) { return a.Equals(b); }
    friend bool operator<(const CHPSequenceID& a, const CHPSequenceID& b) { return a.Less(b); }

    std::int32_t number = 0;
    std::int32_t index = -1;
    std::int32_t firstPosition = -1;
    std::int32_t secondPosition = -1;
};
