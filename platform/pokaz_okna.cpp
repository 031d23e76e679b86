/*
 * Keeps the one canvas display of the process, asking X11 for it on first use and remembering a
 * refusal.
 */
#include "platform/pokaz_okna.h"
#include "platform/pokaz_x11.h"

namespace {
struct Biezacy {
    std::unique_ptr<PokazOkna> pokaz;
    bool zapytany = false; // the platform was asked; nothing may be its answer
};

Biezacy& biezacy() {
    static Biezacy b;
    return b;
}
} // namespace

PokazOkna* pokaz_okna() {
    Biezacy& b = biezacy();
    if (!b.zapytany) {
        b.zapytany = true;
        b.pokaz = PokazX11::utworz();
    }
    return b.pokaz.get();
}

std::unique_ptr<PokazOkna> ustaw_pokaz_okna(std::unique_ptr<PokazOkna> nowy) {
    Biezacy& b = biezacy();
    auto stary = std::move(b.pokaz);
    b.pokaz = std::move(nowy);
    // Set even for a null `nowy`, so pokaz_okna() then returns null without asking X11.
    b.zapytany = true;
    return stary;
}
