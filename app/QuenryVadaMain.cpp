#include <cstdio>

// The viewer depends on the start-up library at load time through this symbol, so that the
// library is mapped and initialised before the viewer's own initialisation runs.
extern "C" void* volatile _QuenryDLL;

int main()
{
    _QuenryDLL = nullptr;
    std::fputs("QuenryVada: this build holds the core library only.\n"
               "The viewer's windows, study store, DICOM import and views are not built yet,\n"
               "so there is nothing to show: the program ends here.\n",
               stderr);
    return 1;
}
