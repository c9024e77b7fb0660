/*
 * Routes each access through one slot, which answers with the default registry until another is
 * set.
 */
#include "mpr/sections/SectionLineRegistry.h"

#include "app/core/ServiceSlot.h"

#include <memory>
#include <utility>

namespace mpr {

namespace {

// Constant initialisation makes the slot usable before dynamic initialisers run, so registering
// from one doesn't depend on their order.
constinit app::ServiceSlot<SectionLineRegistry, SectionLineRegistryDefault> g_sectionLineSlot;
}

void SetSectionLineRegistry(std::unique_ptr<SectionLineRegistry> registry)
{
    g_sectionLineSlot.Set(std::move(registry));
}

bool IsSectionLineRegistrySet()
{
    return g_sectionLineSlot.IsSet();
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
