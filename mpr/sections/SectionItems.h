#pragma once
// The items a section computes into outside the application's section cache, and zeroing an
// item's buffer.
namespace Section {
class CacheItem;
class CacheManager;
}

namespace mpr {

// Where sections create their items while the application has no section cache. Nothing is
// ever published here: no study close empties it, so whatever entered it would keep its image
// list alive until the memory budget evicted it.
Section::CacheManager& GetPrivateSectionItems();

// Zeroes the item's whole buffer (nothing without one).
void ZeroFillItem(Section::CacheItem& item);

}
