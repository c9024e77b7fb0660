#include "platform/ipc/StartupStateWord.h"

#include <algorithm>

namespace platform {

std::wstring StartupStateWordName(const std::optional<std::wstring>& programPath)
{
    std::wstring suffix = L"Quenry.dll";
    if (programPath && !programPath->empty() && programPath->size() <= kStartupStateMaxPath) {
        suffix = *programPath;
        std::replace(suffix.begin(), suffix.end(), L'\\', L'/');
    }
    return L"Local\\QuenryDLL-state-" + suffix;
}

}
