// The test's hands on KWin: pointer and keys through KWin's fake-input protocol, which KWin allows
// any client when started with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1. One command per line on
// standard input, each answered "ok" once KWin has taken it (or "error ..."):
//   ruch X Y        the pointer to (X, Y), desktop coordinates
//   klik            the left button pressed and let go
//   klawisz KOD...  the keys (Linux key codes) pressed in turn, held together, then let go
#include "fake-input-client-protocol.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

org_kde_kwin_fake_input* wejscie = nullptr;

void globalny(void*, wl_registry* rejestr, uint32_t nazwa, const char* interfejs, uint32_t wersja) {
    // Version 4 brings keys.
    if (std::strcmp(interfejs, org_kde_kwin_fake_input_interface.name) == 0 && wersja >= 4)
        wejscie = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(rejestr, nazwa, &org_kde_kwin_fake_input_interface, 4));
}

void usuniety(void*, wl_registry*, uint32_t) {}

const wl_registry_listener sluchacz{globalny, usuniety};

} // namespace

int main() {
    wl_display* ekran = wl_display_connect(nullptr);
    if (!ekran) {
        std::fprintf(stderr, "wejscie_kwin: no Wayland display\n");
        return 2;
    }
    wl_registry* rejestr = wl_display_get_registry(ekran);
    wl_registry_add_listener(rejestr, &sluchacz, nullptr);
    wl_display_roundtrip(ekran);
    if (!wejscie) {
        std::fprintf(stderr, "wejscie_kwin: the compositor offers no fake input (version 4)\n");
        return 2;
    }
    org_kde_kwin_fake_input_authenticate(wejscie, "Pelmora tests", "the tests' pointer and keys");

    std::string wiersz;
    while (std::getline(std::cin, wiersz)) {
        std::istringstream slowa(wiersz);
        std::string polecenie;
        slowa >> polecenie;
        if (polecenie == "ruch") {
            double x = 0, y = 0;
            if (!(slowa >> x >> y)) {
                std::cout << "error: ruch X Y" << std::endl;
                continue;
            }
            org_kde_kwin_fake_input_pointer_motion_absolute(wejscie, wl_fixed_from_double(x),
                                                            wl_fixed_from_double(y));
        } else if (polecenie == "klik") {
            // A press and its release in one batch can reach a client as no click at all.
            org_kde_kwin_fake_input_button(wejscie, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
            wl_display_roundtrip(ekran);
            org_kde_kwin_fake_input_button(wejscie, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
        } else if (polecenie == "klawisz") {
            std::vector<uint32_t> kody;
            for (uint32_t k; slowa >> k;)
                kody.push_back(k);
            if (kody.empty()) {
                std::cout << "error: klawisz KOD..." << std::endl;
                continue;
            }
            for (uint32_t k : kody) {
                org_kde_kwin_fake_input_keyboard_key(wejscie, k, WL_KEYBOARD_KEY_STATE_PRESSED);
                wl_display_roundtrip(ekran);
            }
            for (auto k = kody.rbegin(); k != kody.rend(); ++k) {
                org_kde_kwin_fake_input_keyboard_key(wejscie, *k, WL_KEYBOARD_KEY_STATE_RELEASED);
                wl_display_roundtrip(ekran);
            }
        } else {
            std::cout << "error: unknown command " << polecenie << std::endl;
            continue;
        }
        if (wl_display_roundtrip(ekran) < 0) {
            std::fprintf(stderr, "wejscie_kwin: the compositor went away\n");
            return 1;
        }
        std::cout << "ok" << std::endl;
    }
    wl_display_disconnect(ekran);
    return 0;
}
