#pragma once
// libpipewire-0.3, opened only when a screen cast starts: an X11 session never loads it.
#include <pipewire/pipewire.h>

// Every function the program calls, each named once: declared below, looked up in the .cpp.
#define PELMORA_PW_FUNKCJE(X)                                                                                \
    X(pw_init)                                                                                               \
    X(pw_thread_loop_new)                                                                                    \
    X(pw_thread_loop_get_loop)                                                                               \
    X(pw_thread_loop_start)                                                                                  \
    X(pw_thread_loop_stop)                                                                                   \
    X(pw_thread_loop_destroy)                                                                                \
    X(pw_thread_loop_lock)                                                                                   \
    X(pw_thread_loop_unlock)                                                                                 \
    X(pw_context_new)                                                                                        \
    X(pw_context_destroy)                                                                                    \
    X(pw_context_connect_fd)                                                                                 \
    X(pw_core_disconnect)                                                                                    \
    X(pw_properties_new)                                                                                     \
    X(pw_stream_new)                                                                                         \
    X(pw_stream_add_listener)                                                                                \
    X(pw_stream_connect)                                                                                     \
    X(pw_stream_destroy)                                                                                     \
    X(pw_stream_dequeue_buffer)                                                                              \
    X(pw_stream_queue_buffer)                                                                                \
    X(pw_stream_update_params)

struct PipeWire {
#define PELMORA_PW(f) decltype(&::f) f = nullptr;
    PELMORA_PW_FUNKCJE(PELMORA_PW)
#undef PELMORA_PW
};

// The library, opened and initialised on first use; null (with the reason in `powod`) where it
// is missing.
const PipeWire* pipewire(const char** powod);
