// The sound library SDL opens prints its own complaints to standard error
// (eight lines on a machine without a sound card) before SDL gets to fail
// quietly. A program without sound says nothing, so the library's messages
// go to a handler that drops them. SDL loads the same shared library, so
// the handler set here is the one it sees; the handle is kept open.
//
// Header only: the player's speaker and the sound companions both call it,
// and neither links the other's library.
#pragma once

#include <dlfcn.h>

namespace quiet_sound_library {

using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

inline void DropMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace quiet_sound_library

// Call before SDL opens the sound device; once is enough, more do nothing.
inline void SilenceSoundLibrary() {
    static const bool silenced = [] {
        void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!library) return false;
        auto setHandler = reinterpret_cast<int (*)(quiet_sound_library::ErrorHandler)>(
            dlsym(library, "snd_lib_error_set_handler"));
        return setHandler && setHandler(&quiet_sound_library::DropMessage) == 0;
    }();
    (void)silenced;
}
