#include "ui/controls/SkinnedControlRendererCache.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

// Names compare case-sensitively, then the parameter sets key by key and colour by colour.
using RendererKey = std::pair<std::wstring, SkinnedParameterSet>;

// Each thread's own, freed with the thread (and the main thread's at exit): renderers hold
// drawing objects that no other thread may use, so the cache needs no lock.
thread_local std::map<RendererKey, std::unique_ptr<CSkinnedControlRenderer>> t_renderers;

std::uint32_t OpaqueArgb(COLORREF colour)
{
    return 0xFF000000u | static_cast<std::uint32_t>(GetRValue(colour)) << 16 |
           static_cast<std::uint32_t>(GetGValue(colour)) << 8 | GetBValue(colour);
}

}

CSkinnedControlRenderer* GetSkinnedControlRenderer(LPCWSTR name, const SkinnedParameterSet& parameters)
{
    if (name == nullptr)
        return nullptr;
    RendererKey key(name, parameters);
    const auto found = t_renderers.find(key);
    if (found != t_renderers.end())
        return found->second.get();
    auto renderer = std::make_unique<CSkinnedControlRenderer>();
    renderer->ClearColors();
    for (const auto& [colorKey, colour] : parameters)
        renderer->SetColor(colorKey, OpaqueArgb(colour), true);
    if (!renderer->Load(name, false))
        return nullptr;
    return t_renderers.emplace(std::move(key), std::move(renderer)).first->second.get();
}
