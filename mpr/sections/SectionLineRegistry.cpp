#include "mpr/sections/SectionLineRegistry.h"

#include "app/core/ServiceSlot.h"

#include <memory>
#include <utility>

namespace mpr {

namespace {

constinit app::ServiceSlot<SectionLineRegistry, SectionLineRegistryDefault> g_sectionLineSlot;
// Set by a registration, like the slot itself before the first window.
bool g_sectionLineRegistrySet = false;

}

void SetSectionLineRegistry(std::unique_ptr<SectionLineRegistry> registry)
{
    g_sectionLineRegistrySet = registry != nullptr;
    g_sectionLineSlot.Set(std::move(registry));
}

bool IsSectionLineRegistrySet()
{
    return g_sectionLineRegistrySet;
}

SectionLineRegistry& GetSectionLineRegistry()
{
    return g_sectionLineSlot.Get();
}

app::ServiceOverride<SectionLineRegistry> OverrideSectionLineRegistry(SectionLineRegistry& registry)
{
    return g_sectionLineSlot.Override(registry);
}

}
