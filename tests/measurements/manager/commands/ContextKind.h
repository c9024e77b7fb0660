#pragma once
// The test kind as a measurement made in a view context (a curved reformation's transversal
// view), linked; the commands clear such measurements by their context id.
#include "tests/measurements/TestMeasurementKind.h"

#include <cstdint>
#include <utility>

namespace commandstest {

class ContextKind final : public measurementtest::TestMeasurementKind {
public:
    ContextKind(std::int32_t contextId, utility::intrusive_ptr<Study_C> owner = nullptr)
        : TestMeasurementKind(frames::DISTANCE, std::move(owner))
    {
        SetTransversalId(contextId);
        SetLinkState(kMeasurementLinked);
    }
    ContextKind(const ContextKind&) = default;
    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override { copy = new ContextKind(*this); }
};

}
