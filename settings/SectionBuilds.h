#pragma once
// The "build" stamp of a stored configuration section: the product version of the program that
// last loaded or converted it, so that a newer program knows what it still has to convert.
#include <string>

namespace Settings {

enum class BuildRoute {
    Profile, // read and written through the profile route, which creates missing keys
    Root     // read without creating anything; written through the root route
};

// The text value "build" of the section, empty when missing; cached per section until
// ResetCache.
std::wstring GetBuildValue(const std::wstring& section, BuildRoute route);
void SetSectionBuild(const std::wstring& section, const std::wstring& version, BuildRoute route);

}
