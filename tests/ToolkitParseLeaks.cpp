// Linked into the test programs that feed damaged files to the toolkit's parser. The parser is
// not exception-safe: when it throws on malformed data (which the program catches and turns
// into a failed read), the items it was building are lost. Those blocks are allocated by the
// parser itself and reachable only from each other; the leak checker is told to leave exactly
// those allocation sites alone. A block that the program allocates and loses is still reported,
// whatever toolkit objects hang from it. This definition replaces the text module's weak one,
// so it repeats that module's fontconfig line.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:DcmSequenceOfItems::makeSubObject\n"
           "leak:DcmItem::newDicomElement\n"
           "leak:DcmList::insert\n"
           "leak:DcmByteString::newValueField\n"
           "leak:DcmElement::newValueField\n"
           "leak:DcmItem::DcmItem\n"
           "leak:DcmSequenceOfItems::DcmSequenceOfItems\n"
           "leak:DcmDirectoryRecord::DcmDirectoryRecord\n"
           "leak:libfontconfig.so\n";
}
