#pragma once
// The keys of the application's section cache as sections build them, and the one cache itself.
//
// Every computation follows the same protocol: build the key of the wanted image, look it up;
// when it is missing create a new item, fill it completely and only then publish it (Touch), or
// withdraw it (Release) when the computing section keeps its results private. An item filled
// from images that are not all loaded is never published, so no other section can show it.
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Point3.h"
#include "imagedata/CacheKey.h"

#include <cstdint>

namespace Section {
class CacheManager;
}

namespace odm {
class ImageList_C;
}

namespace mpr {

// The key of a section of `images`: width x height samples of bytesPerSample bytes centred on
// `centre`, the steps between pixels along a row and between rows being the spacings times the
// unit row and column directions (a direction shorter than 1e-5 is divided by 1e-5, so it stays
// short). `thickness` is read only for a slab mode other than 0; plain keys hold 0. The list
// names the study of its first image, so that closing that study drops the key's items.
Section::CacheKey MakeSectionCacheKey(const utility::intrusive_ptr<odm::ImageList_C>& images, std::int32_t width,
                                      std::int32_t height, double rowSpacing, double columnSpacing,
                                      const zolib::Point3& centre, const zolib::Point3& rowDirection,
                                      const zolib::Point3& columnDirection, std::int32_t bytesPerSample,
                                      std::int32_t mode, const double& thickness);

// A key no other key can equal: over a fresh empty list of its own, for results that are kept
// private and never looked up.
Section::CacheKey MakePrivateCacheKey(std::int32_t width, std::int32_t height, std::int32_t bytesPerSample);

// The application's section cache; null while the application state has none (before it is
// made, after it is gone, or when the sections' maker was not registered). Sections without it
// compute into private items (SectionItems.h).
Section::CacheManager* GetSectionCache();

// Registers the maker of the application state's section cache member.
void RegisterSectionCacheMaker();

}
