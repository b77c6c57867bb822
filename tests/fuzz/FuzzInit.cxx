// Linked into every libFuzzer program: the Qt application object that some of the program's code
// expects (codecs, paths, the event loop of network answers), made once before the first input.
#include <QCoreApplication>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}
