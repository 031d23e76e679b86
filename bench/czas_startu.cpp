// Start-up time of a program: from its launch to the moment a window of its own (_NET_WM_PID) is
// viewable, as `xdotool search --onlyvisible --pid` would find it, but told by the X server's
// notices instead of a search repeated every few milliseconds. Each such search is a new process
// that walks the whole window tree, about 20 ms on the benchmark machine: it made the figure that
// much coarser and took the CPU from the program being started.
//
// Usage: czas_startu PROGRAM [ARGUMENTS...]
// Prints the milliseconds, then ends the program (SIGTERM) and waits for it. Exits with 1 when the
// program ends or 30 s pass before a window shows.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

template <typename T> using Odpowiedz = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* c, const char* nazwa) {
    Odpowiedz<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(nazwa)), nazwa), nullptr),
        &std::free);
    return r ? r->atom : XCB_NONE;
}

// The process a window says it belongs to, or 0.
pid_t pid_okna(xcb_connection_t* c, xcb_window_t okno, xcb_atom_t netWmPid) {
    Odpowiedz<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, okno, netWmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr),
        &std::free);
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 4)
        return 0;
    return pid_t(*static_cast<const std::uint32_t*>(xcb_get_property_value(r.get())));
}

bool widoczne(xcb_connection_t* c, xcb_window_t okno) {
    Odpowiedz<xcb_get_window_attributes_reply_t> r(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, okno), nullptr), &std::free);
    return r && r->map_state == XCB_MAP_STATE_VIEWABLE;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: czas_startu PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "czas_startu: cannot connect to the X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t netWmPid = atom(c, "_NET_WM_PID");
    // Windows made on the root (the program's own, before the window manager takes them in, and
    // the manager's frames) are announced; each is then watched for its own mapping.
    const std::uint32_t maskaRoot = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &maskaRoot);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // in force from here

    const auto start = std::chrono::steady_clock::now();
    const pid_t dziecko = fork();
    if (dziecko == 0) {
        // Not xcb_disconnect(): it shuts the socket down for the parent as well.
        close(xcb_get_file_descriptor(c));
        execvp(argv[1], argv + 1);
        std::perror("czas_startu: exec");
        _exit(127);
    }
    if (dziecko < 0) {
        std::perror("czas_startu: fork");
        return 2;
    }

    std::vector<xcb_window_t> moje; // the program's own windows
    const auto czy_moje = [&](xcb_window_t o) {
        if (pid_okna(c, o, netWmPid) == dziecko && std::find(moje.begin(), moje.end(), o) == moje.end())
            moje.push_back(o);
    };
    const auto widoczne_moje = [&] {
        return std::any_of(moje.begin(), moje.end(), [&](xcb_window_t o) { return widoczne(c, o); });
    };
    const auto koniec = start + std::chrono::seconds(30);
    bool jest = false;
    while (!jest) {
        const auto zostalo =
            std::chrono::duration_cast<std::chrono::milliseconds>(koniec - std::chrono::steady_clock::now());
        if (zostalo.count() <= 0 || waitpid(dziecko, nullptr, WNOHANG) == dziecko) {
            std::fprintf(stderr, "czas_startu: %s showed no window\n", argv[1]);
            if (zostalo.count() <= 0) {
                kill(dziecko, SIGTERM);
                waitpid(dziecko, nullptr, 0);
            }
            return 1;
        }
        xcb_generic_event_t* z = xcb_poll_for_event(c);
        if (!z) {
            if (xcb_connection_has_error(c))
                return 2;
            // Woken by the server, or every 50 ms to notice the program's end.
            pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
            poll(&p, 1, 50);
            continue;
        }
        const auto typ = z->response_type & 0x7F;
        if (typ == XCB_CREATE_NOTIFY) {
            const xcb_window_t o = reinterpret_cast<xcb_create_notify_event_t*>(z)->window;
            const std::uint32_t maska = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(c, o, XCB_CW_EVENT_MASK, &maska);
            // The owner and the mapping may both have come before the selection took hold.
            czy_moje(o);
            jest = widoczne_moje();
        } else if (typ == XCB_PROPERTY_NOTIFY) {
            const auto* w = reinterpret_cast<xcb_property_notify_event_t*>(z);
            if (w->atom == netWmPid) {
                czy_moje(w->window);
                jest = widoczne_moje();
            }
        } else if (typ == XCB_MAP_NOTIFY || typ == XCB_REPARENT_NOTIFY) {
            jest = widoczne_moje();
        }
        std::free(z);
    }
    const auto ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.0f\n", ms);
    std::fflush(stdout);
    kill(dziecko, SIGTERM);
    waitpid(dziecko, nullptr, 0);
    xcb_disconnect(c);
    return 0;
}
