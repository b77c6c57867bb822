// Leaks on purpose, so that the leak checks of the sanitizer build are seen to report a leak of the
// program's own, with the suppression files the tests run under:
//   plain     a block allocated and dropped in our own code;
//   callback  the same inside our callback that Hamlib calls (rig_list_foreach), where a suppression
//             naming Hamlib as a whole used to hide it.
#include <hamlib/rig.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void* volatile g_sink = nullptr;

__attribute__((noinline)) void orvalogLeakOnPurpose()
{
    g_sink = std::malloc(333);
    g_sink = nullptr; // dropped: nothing points at the block any more
}

int leakInOwnCallback(const struct rig_caps*, void*)
{
    orvalogLeakOnPurpose();
    return 0; // once is enough: stop the walk
}

} // namespace

int main(int argc, char** argv)
{
    const char* mode = argc > 1 ? argv[1] : "plain";
    if (std::strcmp(mode, "callback") == 0) {
        rig_set_debug(RIG_DEBUG_NONE);
        rig_load_all_backends();
        rig_list_foreach(leakInOwnCallback, nullptr);
    } else {
        orvalogLeakOnPurpose();
    }
    std::puts("leaked on purpose");
    return 0;
}
