#pragma once
// libpipewire-0.3, opened only when a screen cast starts: an X11 session never loads it.
#include <pipewire/pipewire.h>

struct PipeWire {
#define PELMORA_PW(f) decltype(&::f) f = nullptr
    PELMORA_PW(pw_init);
    PELMORA_PW(pw_thread_loop_new);
    PELMORA_PW(pw_thread_loop_get_loop);
    PELMORA_PW(pw_thread_loop_start);
    PELMORA_PW(pw_thread_loop_stop);
    PELMORA_PW(pw_thread_loop_destroy);
    PELMORA_PW(pw_thread_loop_lock);
    PELMORA_PW(pw_thread_loop_unlock);
    PELMORA_PW(pw_context_new);
    PELMORA_PW(pw_context_destroy);
    PELMORA_PW(pw_context_connect_fd);
    PELMORA_PW(pw_core_disconnect);
    PELMORA_PW(pw_properties_new);
    PELMORA_PW(pw_stream_new);
    PELMORA_PW(pw_stream_add_listener);
    PELMORA_PW(pw_stream_connect);
    PELMORA_PW(pw_stream_destroy);
    PELMORA_PW(pw_stream_dequeue_buffer);
    PELMORA_PW(pw_stream_queue_buffer);
    PELMORA_PW(pw_stream_update_params);
#undef PELMORA_PW
};

// The library, opened and initialised on first use; null (with the reason in `powod`) where it
// is missing.
const PipeWire* pipewire(const char** powod);
