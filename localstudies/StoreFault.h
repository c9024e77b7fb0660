#pragma once
// The points between the two commits of filing an object (the object's row, then the study's
// row and size in the catalogue) where a test can have the process killed, to see what a crash
// there leaves in the store. The optimised build (NDEBUG) has none: the calls compile to nothing.
namespace LocalStudies {

enum class StoreFault {
    ObjectsCommitted = 1,  // the object's row is committed, the catalogue not yet written to
    CatalogueBegun,        // the catalogue's write transaction has begun
    CatalogueWritten,      // the study's row and size are written, not yet committed
};

#ifdef NDEBUG
inline void StoreFaultPoint(StoreFault) noexcept {}
#else
// Kills the process (SIGKILL, so that nothing is cleaned up) when the environment variable
// QV_STORE_KILL_AT holds this point's number.
void StoreFaultPoint(StoreFault point) noexcept;
#endif

}  // namespace LocalStudies
