#include "screen/x11/shm_x11.h"
#include <cstdlib>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

SegmentShm przydziel_shm(xcb_connection_t* polaczenie, std::size_t bajty) {
    const int id = shmget(IPC_PRIVATE, bajty, IPC_CREAT | 0600);
    if (id < 0)
        return {};
    void* adres = shmat(id, nullptr, 0);
    if (adres == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return {};
    }
    const xcb_shm_seg_t segment = xcb_generate_id(polaczenie);
    xcb_generic_error_t* blad =
        xcb_request_check(polaczenie, xcb_shm_attach_checked(polaczenie, segment, id, /*read_only=*/0));
    shmctl(id, IPC_RMID, nullptr);
    if (blad) {
        std::free(blad);
        shmdt(adres);
        return {};
    }
    return SegmentShm{segment, adres, bajty};
}

void zwolnij_shm(xcb_connection_t* polaczenie, SegmentShm& s) {
    if (!s.adres)
        return;
    xcb_shm_detach(polaczenie, s.id);
    xcb_flush(polaczenie);
    shmdt(s.adres);
    s = SegmentShm{};
}
