// The one list of allocations the leak checker leaves alone, linked into every program of this
// tree (test programs, benchmarks and the deliverables); the checker reads one such list per
// process, so the list is kept here whole rather than beside each library.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions()
{
    return
        // fontconfig 2.14 loses a few hundred bytes while it parses its configuration files at
        // start, once per process, so every program that draws text would fail. Its frames carry
        // no names and stop the fast unwinder, so only the library as a whole can be named:
        // blocks that fontconfig itself allocates are not reported. The fonts and layouts that
        // the drawing module holds are released by it and stay checked.
        "leak:libfontconfig.so\n"
        // The DICOM toolkit's parser is not exception-safe: when it throws on malformed data
        // (which the program catches and turns into a failed read), the items it was building
        // are lost. Those blocks are allocated by the parser itself and reachable only from each
        // other; exactly those allocation sites are left alone. A block that the program
        // allocates and loses is still reported, whatever toolkit objects hang from it.
        "leak:DcmSequenceOfItems::makeSubObject\n"
        "leak:DcmItem::newDicomElement\n"
        "leak:DcmList::insert\n"
        "leak:DcmByteString::newValueField\n"
        "leak:DcmElement::newValueField\n"
        "leak:DcmItem::DcmItem\n"
        "leak:DcmSequenceOfItems::DcmSequenceOfItems\n"
        "leak:DcmDirectoryRecord::DcmDirectoryRecord\n";
}
#endif
