// Stands in for the C library's getrandom so that every read of the kernel's generator
// fails, as it does in a sandbox that forbids the call. The crypto start-up guard linked
// into this program must then end it before main.
#include <cerrno>
#include <cstdio>
#include <sys/types.h>

extern "C" ssize_t getrandom(void*, size_t, unsigned int)
{
    errno = ENOSYS;
    return -1;
}

int main()
{
    std::puts("generator ran without its kernel seed");
    return 0;
}
