// The one list of data races the thread sanitizer leaves alone, linked into every program of this
// tree beside the leak checker's list; the sanitizer reads one such list per process, so children
// started by a test keep to it too. Only races the program cannot order in memory belong here:
// inside libraries, or against a library's own thread where something the sanitizer does not see
// keeps the order (each entry says what). Any other race in the tree's code is mended.
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions()
{
    return
        // pango matches fonts on a thread of its own at its first use, and hands fontconfig's
        // answers to the caller through glib's locks, which wait on futexes the sanitizer does
        // not see: the caller's first read of what fontconfig allocated on that thread is taken
        // for a race. Only the blocks fontconfig itself wrote are left alone.
        "race:libfontconfig.so\n"
        // The same thread frees blocks that pango and harfbuzz made or grew on the caller's
        // thread while a font face was made there (and the caller reads what that thread
        // made), handed over through the same locks: those two libraries' own blocks only.
        "race:libpangoft2-1.0.so\n"
        "race:libharfbuzz.so\n"
        // glib's slice allocator, through which pango makes and frees those blocks on both
        // threads, passes its blocks from thread to thread under the same locks: a block freed
        // by pango's thread and handed out again to a caller making a font face is taken for a
        // race. glib's own blocks only.
        "race:libglib-2.0.so\n"
        // cairo keeps a few freed contexts and patterns in pools of its own and hands them out
        // again to whichever thread draws next, through atomics of its own build that the
        // sanitizer does not see: two threads drawing text on their own DCs one after the other
        // with the same pooled block are taken for a race. cairo's own blocks only.
        "race:libcairo.so.2\n"
        // A DICOM connection of the toolkit's own classes (the secure ones) is cut by shutting
        // its socket down from another thread; the thread blocked on it wakes, fails and has
        // the toolkit delete the connection. The shutdown orders the two through the kernel,
        // which the sanitizer does not see, and the toolkit's read cannot be reached to order
        // them in memory as the program's own connection class does (DcmTCPConnectionEx).
        "race:zodcm::DcmTCPConnectionEx::ShutDown\n"
        // The software GL rasteriser hands a context's work to threads of its own and orders them
        // through its own futex fences, which the sanitizer does not see: tearing a context down
        // on the caller's thread is taken for a race with the rasteriser thread's last lock of
        // the same block. Only that library's own blocks are left alone.
        "race:swrast_dri.so\n";
}
#endif
