/*
 * Opens the speech library with dlopen and looks up its calls by name, handing the table over only
 * when every lookup succeeded.
 */
#include "companions/vocaliz/speech_library.h"

#include <dlfcn.h>

namespace {

template <typename Function>
bool Find(void* handle, const char* name, Function& into, std::string& error) {
    into = reinterpret_cast<Function>(dlsym(handle, name));
    if (!into) error = std::string("the speech library has no ") + name;
    return into != nullptr;
}

}  // namespace

bool LoadSpeechLibrary(const char* file, SpeechLibrary& library, std::string& error) {
    // Kept loaded for the life of the program.
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror may return null, which must not be assigned to a std::string.
        const char* why = dlerror();
        error = why ? why : file;
        return false;
    }
    // Filled apart from the caller's table, so a missing call leaves `library` unchanged; the
    // chain stops at the first failure, keeping its name in `error`.
    SpeechLibrary loaded;
    if (!Find(handle, "espeak_Initialize", loaded.initialize, error) ||
        !Find(handle, "espeak_SetSynthCallback", loaded.setSynthCallback, error) ||
        !Find(handle, "espeak_Synth", loaded.synth, error) ||
        !Find(handle, "espeak_Synchronize", loaded.synchronize, error) ||
        !Find(handle, "espeak_Terminate", loaded.terminate, error)) {
        dlclose(handle);
        return false;
    }
    library = loaded;
    return true;
}
