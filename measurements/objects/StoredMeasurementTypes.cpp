#include "measurements/objects/StoredMeasurementTypes.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementAnnotation.h"
#include "measurements/objects/CMeasurementUnknown.h"
#include "studies/Study_C.h"

#include <array>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace measurements {

namespace {

constexpr std::int32_t kStoredTypeCount = frames::RECTANGLE_RATIO + 1;

utility::intrusive_ptr<CMeasurement> MakeTextAnnotation(utility::intrusive_ptr<Study_C> owner, std::int32_t)
{
    return utility::intrusive_ptr<CMeasurement>(new CMeasurementAnnotation(std::move(owner)));
}

// The types whose stored names always make what the reader expects of them, whatever a kind
// registers: "NONE" is rejected by the reader, "INTERVAL" is skipped, and "VALUE_RATIO" names
// a ratio of other measurements' values that is never read back as one.
bool HasFixedStoredForm(std::int32_t type)
{
    return type == frames::NONE || type == frames::INTERVAL || type == frames::VALUE_RATIO;
}

// The registered factories by type. Registration happens while the program starts, reading at
// any time on any thread.
class StoredTypeRegistry {
public:
    static StoredTypeRegistry& Get()
    {
        static StoredTypeRegistry registry;
        return registry;
    }

    void Register(std::int32_t type, StoredMeasurementFactory factory)
    {
        const std::lock_guard lock(m_mutex);
        m_factories[static_cast<std::size_t>(type)] = factory;
    }

    StoredMeasurementFactory Find(std::int32_t type)
    {
        const std::lock_guard lock(m_mutex);
        return m_factories[static_cast<std::size_t>(type)];
    }

    // The type of a stored name; -1 for a name of none.
    std::int32_t FindType(std::string_view name) const
    {
        const auto found = m_types.find(name);
        return found != m_types.end() ? found->second : -1;
    }

private:
    StoredTypeRegistry()
    {
        for (std::int32_t type = 0; type < kStoredTypeCount; ++type)
            m_types.emplace(CMeasurement::GetStoredTypeName(type), type);
        // The kinds of this folder; the other kinds register theirs.
        m_factories[frames::TEXT] = &MakeTextAnnotation;
    }

    std::mutex m_mutex;
    std::array<StoredMeasurementFactory, kStoredTypeCount> m_factories{}; // guarded by m_mutex
    std::map<std::string, std::int32_t, std::less<>> m_types;             // fixed once made
};

}

void RegisterStoredMeasurementType(std::int32_t type, StoredMeasurementFactory factory)
{
    if (type < 0 || type >= kStoredTypeCount || HasFixedStoredForm(type))
        return;
    StoredTypeRegistry::Get().Register(type, factory);
}

StoredMeasurementFactory FindStoredMeasurementFactory(std::int32_t type)
{
    if (type < 0 || type >= kStoredTypeCount || HasFixedStoredForm(type))
        return nullptr;
    return StoredTypeRegistry::Get().Find(type);
}

utility::intrusive_ptr<CMeasurement> CreateStoredMeasurement(std::string_view storedName,
                                                             utility::intrusive_ptr<Study_C> owner)
{
    StoredTypeRegistry& registry = StoredTypeRegistry::Get();
    const std::int32_t type = registry.FindType(storedName);
    if (type == frames::INTERVAL)
        return nullptr;
    if (type == frames::NONE)
        return utility::intrusive_ptr<CMeasurement>(new CMeasurementUnknown(std::move(owner), frames::NONE));
    if (type >= 0 && !HasFixedStoredForm(type)) {
        if (const StoredMeasurementFactory factory = registry.Find(type))
            return factory(std::move(owner), type);
    }
    return utility::intrusive_ptr<CMeasurement>(new CMeasurementUnknown(std::move(owner), frames::UNKNOWN));
}

}
