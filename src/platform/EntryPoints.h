// Looks up the entry points of a library opened at run time (dlopen); `found`
// stays true while every one of them is there.
#pragma once

#include <dlfcn.h>

namespace qm {

struct EntryPoints {
    void* lib;
    bool found = true;
    template <typename Fn>
    void operator()(Fn& fn, const char* name) {
        fn = reinterpret_cast<Fn>(dlsym(lib, name));
        found = found && fn;
    }
};

}  // namespace qm
