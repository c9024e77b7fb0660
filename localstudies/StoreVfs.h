#pragma once
// The file layer under every database of the local study store. Store databases carry the
// program's own 16-byte header string in place of the embedded database's stock one, so that a
// store file is recognisable as ours and a stock tool refuses it instead of changing it behind
// the store's back.
#include <array>

namespace LocalStudies {

// The first 16 bytes of every store database file on disk.
inline constexpr std::array<char, 16> kStoreFileHeader = {'Q', 'u', 'e', 'n', 'r', 'y', 'V', 'a',
                                                          'd', 'a', ' ', 'D', 'B', ' ', '1', '\0'};

namespace StoreVfs {
// Registers the store's file layer once per process (not as the default) and returns its name
// for sqlite3_open_v2. Thread-safe. Empty when the database library has no default file layer
// to wrap.
const char* Name();
}  // namespace StoreVfs
}  // namespace LocalStudies
