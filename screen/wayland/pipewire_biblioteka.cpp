#include "screen/wayland/pipewire_biblioteka.h"
#include <dlfcn.h>
#include <type_traits>

namespace {
const PipeWire* otworz(const char** powod) {
    void* lib = dlopen("libpipewire-0.3.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        *powod = dlerror();
        return nullptr;
    }
    static PipeWire pw;
    bool wszystkie = true;
    const auto wez = [&](auto& f, const char* nazwa) {
        f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(lib, nazwa));
        wszystkie = wszystkie && f;
    };
#define PELMORA_PW(f) wez(pw.f, #f);
    PELMORA_PW_FUNKCJE(PELMORA_PW)
#undef PELMORA_PW
    if (!wszystkie) {
        *powod = "libpipewire-0.3 lacks a function it should have";
        return nullptr;
    }
    pw.pw_init(nullptr, nullptr);
    return &pw;
}
} // namespace

const PipeWire* pipewire(const char** powod) {
    static const char* blad = nullptr;
    static const PipeWire* pw = otworz(&blad);
    if (!pw && powod)
        *powod = blad;
    return pw;
}
