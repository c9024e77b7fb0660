// The compilation that makes a set of shared precompiled headers: it compiles nothing itself.
int main()
{
    return 0;
}
