/*
 * Prints a notice to standard error and exits with status 1.
 */
#include <cstdio>

int main()
{
    std::fputs("curvex: the curved-reformation worker is not built yet; it cannot serve the viewer.\n",
               stderr);
    return 1;
}
