// The program of one layer alone (src/CMakeLists.txt): it is only linked, never run, so that a file of
// the layer that calls into a layer above it fails to build.
int main()
{
    return 0;
}
