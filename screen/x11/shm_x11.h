#pragma once
// MIT-SHM segments shared with an X server: attached on both sides, marked for removal at once so
// that they go when both have detached, even if we crash.
#include <cstddef>
#include <cstdint>

struct xcb_connection_t;

struct SegmentShm {
    std::uint32_t id = 0;
    void* adres = nullptr;
    std::size_t bajty = 0;
};

// A segment of `bajty` attached on `polaczenie`, for the server to write into; an empty one when
// the server refuses.
SegmentShm przydziel_shm(xcb_connection_t* polaczenie, std::size_t bajty);

// Detaches and forgets `s`; requests sent before still complete, as the server detaches after them.
void zwolnij_shm(xcb_connection_t* polaczenie, SegmentShm& s);
