// The viewer imports this one symbol so that the loader maps the library with the program.
// The library itself never reads it.
extern "C" {
__attribute__((visibility("default"))) void* volatile _QuenryDLL = nullptr;
}
