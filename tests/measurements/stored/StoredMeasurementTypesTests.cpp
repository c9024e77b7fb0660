// The class a stored type name makes: the kinds this folder builds, the names whose treatment is
// fixed, exact matching, and registrations that replace each other while other threads make
// measurements.
#include "measurements/objects/StoredMeasurementTypes.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurementAnnotation.h"
#include "measurements/objects/CMeasurementUnknown.h"
#include "tests/measurements/TestMeasurementKind.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace stored_measurement_types_tests {

using measurements::CreateStoredMeasurement;
using measurements::FindStoredMeasurementFactory;
using measurements::RegisterStoredMeasurementType;
using measurements::StoredMeasurementFactory;

// Whatever was registered for the type when the test began is registered again at its end, so
// that the kinds' own registrations survive the test.
class KeepStoredMeasurementType {
public:
    explicit KeepStoredMeasurementType(std::int32_t type) : m_type(type), m_factory(FindStoredMeasurementFactory(type))
    {
    }
    ~KeepStoredMeasurementType() { RegisterStoredMeasurementType(m_type, m_factory); }
    KeepStoredMeasurementType(const KeepStoredMeasurementType&) = delete;
    KeepStoredMeasurementType& operator=(const KeepStoredMeasurementType&) = delete;

private:
    std::int32_t m_type;
    StoredMeasurementFactory m_factory;
};

utility::intrusive_ptr<CMeasurement> MakeTestKind(utility::intrusive_ptr<Study_C> owner, std::int32_t type)
{
    return utility::intrusive_ptr<CMeasurement>(new measurementtest::TestMeasurementKind(type, std::move(owner)));
}

// The type of what the name makes and whether it is an unknown measurement; -1 for nothing.
std::pair<std::int32_t, bool> Made(std::string_view name)
{
    const utility::intrusive_ptr<CMeasurement> made = CreateStoredMeasurement(name, nullptr);
    if (!made)
        return {-1, false};
    return {made->GetType(), dynamic_cast<CMeasurementUnknown*>(made.get()) != nullptr};
}

TEST(StoredMeasurementTypes, TheFactoryOfATypeIsTheOneRegisteredLast)
{
    // "TEXT" is registered from the start; this folder's class answers for it.
    EXPECT_NE(FindStoredMeasurementFactory(frames::TEXT), nullptr);
    {
        const KeepStoredMeasurementType keepText(frames::TEXT);
        RegisterStoredMeasurementType(frames::TEXT, &MakeTestKind);
        EXPECT_EQ(FindStoredMeasurementFactory(frames::TEXT), &MakeTestKind);
        EXPECT_EQ(Made("TEXT"), std::make_pair(std::int32_t{frames::TEXT}, false));
        EXPECT_EQ(dynamic_cast<CMeasurementAnnotation*>(CreateStoredMeasurement("TEXT", nullptr).get()), nullptr);
    }
    // Put back by the keeper.
    EXPECT_NE(FindStoredMeasurementFactory(frames::TEXT), &MakeTestKind);
    EXPECT_NE(dynamic_cast<CMeasurementAnnotation*>(CreateStoredMeasurement("TEXT", nullptr).get()), nullptr);
}

TEST(StoredMeasurementTypes, NamesMatchedExactlyMakeTheirClassesAndEveryOtherNameAnUnknownMeasurement)
{
    EXPECT_NE(dynamic_cast<CMeasurementAnnotation*>(CreateStoredMeasurement("TEXT", nullptr).get()), nullptr);
    const struct Case {
        const char* name;
        std::int32_t type;
        bool unknown;
    } cases[] = {
        {"TEXT", frames::TEXT, false},
        {"INTERVAL", -1, false},
        {"NONE", frames::NONE, true},
        {"VALUE_RATIO", frames::UNKNOWN, true},
        {"UNKNOWN", frames::UNKNOWN, true},
        {"text", frames::UNKNOWN, true},
        {"TEXT ", frames::UNKNOWN, true},
        {"", frames::UNKNOWN, true},
        {"SOMETHING_NEW", frames::UNKNOWN, true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(Made(testCase.name), std::make_pair(testCase.type, testCase.unknown));
    }
}

TEST(StoredMeasurementTypes, ARegistrationReplacesTheEarlierOneButNotTheFixedNames)
{
    const KeepStoredMeasurementType keepProbe(frames::PROBE);
    // Without a class the name makes an unknown measurement.
    RegisterStoredMeasurementType(frames::PROBE, nullptr);
    EXPECT_EQ(FindStoredMeasurementFactory(frames::PROBE), nullptr);
    EXPECT_EQ(Made("PROBE"), std::make_pair(std::int32_t{frames::UNKNOWN}, true));
    for (const std::int32_t fixed : {frames::NONE, frames::INTERVAL, frames::VALUE_RATIO})
        RegisterStoredMeasurementType(fixed, &MakeTestKind);
    EXPECT_EQ(Made("NONE"), std::make_pair(std::int32_t{frames::NONE}, true));
    EXPECT_EQ(Made("INTERVAL").first, -1);
    EXPECT_EQ(Made("VALUE_RATIO"), std::make_pair(std::int32_t{frames::UNKNOWN}, true));
    for (const std::int32_t noFactory :
         std::initializer_list<std::int32_t>{frames::NONE, frames::INTERVAL, frames::VALUE_RATIO, -1, 1000})
        EXPECT_EQ(FindStoredMeasurementFactory(noFactory), nullptr) << noFactory;

    // Registered from several threads while others make measurements of the name.
    std::atomic<bool> wrong{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([i, &wrong] {
            for (int round = 0; round < 200; ++round) {
                if (i % 2 == 0) {
                    RegisterStoredMeasurementType(frames::PROBE, &MakeTestKind);
                    continue;
                }
                const auto [type, unknown] = Made("PROBE");
                if (!(type == frames::PROBE && !unknown) && !(type == frames::UNKNOWN && unknown))
                    wrong = true;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(wrong);
    EXPECT_EQ(Made("PROBE"), std::make_pair(std::int32_t{frames::PROBE}, false));
    EXPECT_EQ(FindStoredMeasurementFactory(frames::PROBE), &MakeTestKind);
    // Registering no class gives the name back to the unknown measurement.
    RegisterStoredMeasurementType(frames::PROBE, nullptr);
    EXPECT_EQ(Made("PROBE"), std::make_pair(std::int32_t{frames::UNKNOWN}, true));
}

}
