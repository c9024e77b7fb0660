#include "platform/mfc/core/ReplaceableClasses.h"

#include <array>
#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

constexpr std::array<const char*, 7> kBaseNames = {
    "CMFCPopupMenu", "CFrameImpl", "CDockingManager", "CSmartDockingManager", "CPaneDivider", "CScrollBar",
    "CMFCPopupMenu",
};

std::array<std::atomic<const CRuntimeClass*>, kBaseNames.size()> g_replacements{};
std::atomic<bool> g_multiThreadedToolbarImages{false};
std::atomic<bool> g_automaticImageScaling{true};

std::size_t SlotIndex(ReplaceableClass slot)
{
    const auto index = static_cast<std::size_t>(slot);
    if (index >= kBaseNames.size())
        throw std::invalid_argument("unknown replaceable class slot");
    return index;
}

// The base classes these slots expect live in later modules, so the check goes by name.
bool DerivesFromNamed(const CRuntimeClass* runtimeClass, const char* baseName)
{
    for (const CRuntimeClass* current = runtimeClass; current != nullptr; current = current->m_pBaseClass) {
        if (current->m_lpszClassName != nullptr && std::strcmp(current->m_lpszClassName, baseName) == 0)
            return true;
    }
    return false;
}

}

const char* ReplaceableClassBaseName(ReplaceableClass slot)
{
    return kBaseNames[SlotIndex(slot)];
}

void SetReplaceableClass(ReplaceableClass slot, const CRuntimeClass* runtimeClass)
{
    const std::size_t index = SlotIndex(slot);
    if (runtimeClass != nullptr && !DerivesFromNamed(runtimeClass, kBaseNames[index])) {
        throw std::invalid_argument(std::string("the class ") + runtimeClass->m_lpszClassName +
                                    " does not derive from " + kBaseNames[index]);
    }
    g_replacements[index] = runtimeClass;
}

const CRuntimeClass* GetReplaceableClass(ReplaceableClass slot)
{
    return g_replacements[SlotIndex(slot)];
}

void SetMultiThreadedToolbarImages(bool multiThreaded)
{
    g_multiThreadedToolbarImages = multiThreaded;
}

bool GetMultiThreadedToolbarImages()
{
    return g_multiThreadedToolbarImages;
}

void SetAutomaticImageScaling(bool scale)
{
    g_automaticImageScaling = scale;
}

bool GetAutomaticImageScaling()
{
    return g_automaticImageScaling;
}
