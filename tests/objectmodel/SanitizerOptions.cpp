// The toolkit's monochrome image classes (used here as the oracle of overlay bitmaps) release
// an array with the scalar delete in their destructor. That mismatch lies in the installed
// library, not in the code under test, so this executable does not report it; every other
// check of the sanitizers stays on.
extern "C" const char* __asan_default_options()
{
    return "alloc_dealloc_mismatch=0";
}
