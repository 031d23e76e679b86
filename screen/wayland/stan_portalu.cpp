#include "screen/wayland/stan_portalu.h"

namespace {
using E = EtapPortalu;
using Z = ZdarzeniePortalu;
using K = KomunikatPortalu;

// The portal gave up on the cast for good or for now: what it had opened is closed.
void zakoncz(PrzejsciePortalu& p, E etap, bool ponow) {
    p.stan.etap = etap;
    p.stan.ponow = ponow;
    p.akcje |= zamknij;
}

void powiedz_raz(PrzejsciePortalu& p, bool& powiedziano, K k) {
    if (!powiedziano)
        p.komunikat = k;
    powiedziano = true;
}
} // namespace

PrzejsciePortalu przejscie_portalu(const StanPortalu& s, ZdarzeniePortalu z) {
    PrzejsciePortalu p{s};
    StanPortalu& n = p.stan;
    const bool pyta = s.etap == E::pyta;
    // Answers from the portal mean something only while it is asked; a late one finds its
    // request closed already.
    const bool odpowiedz = pyta && !s.w_kolejce;
    switch (z) {
    case Z::wlaczenie:
        n.potrzebny = true;
        p.akcje |= zatrzymaj_zwloke;
        if (s.etap == E::czeka || ((s.etap == E::tylko_x || s.etap == E::jeden_na_raz) && s.ponow)) {
            // Asked from the event loop: a window switched on while it loads is shown by then,
            // and the dialog has its parent.
            n.etap = E::pyta;
            n.ponow = false;
            if (!s.w_kolejce)
                p.akcje |= zapytaj_pozniej;
            n.w_kolejce = true;
        }
        break;
    case Z::wylaczenie:
        n.potrzebny = false;
        if (s.etap == E::dziala || pyta)
            p.akcje |= zacznij_zwloke;
        break;
    case Z::pora_pytac:
        n.w_kolejce = false;
        if (pyta && s.w_kolejce) {
            if (s.potrzebny)
                p.akcje |= zapytaj;
            else
                n.etap = E::czeka;
        }
        break;
    case Z::koniec_zwloki:
        if (s.potrzebny)
            break;
        // A dialog still open is left to its answer; the cast then ends after another wait.
        if (pyta)
            p.akcje |= zacznij_zwloke;
        else if (s.etap == E::dziala)
            zakoncz(p, E::czeka, false);
        break;
    case Z::cast_dziala:
        if (!odpowiedz) {
            p.akcje |= zamknij;
            break;
        }
        n.etap = E::dziala;
        n.powiedziano_blad = false;
        if (!s.potrzebny)
            p.akcje |= zacznij_zwloke;
        break;
    case Z::bez_kursora:
        // Cursor modes do not change while the portal runs: one pick at a time for good.
        if (odpowiedz) {
            zakoncz(p, E::jeden_na_raz, false);
            powiedz_raz(p, n.powiedziano_jeden, K::jeden_na_raz);
        }
        break;
    case Z::odmowa:
        if (odpowiedz) {
            zakoncz(p, E::tylko_x, true);
            powiedz_raz(p, n.powiedziano_x, K::tylko_x);
        }
        break;
    case Z::brak_portalu:
        // Asked, or the colour picker of one pick at a time is missing too.
        if (odpowiedz || s.etap == E::jeden_na_raz) {
            zakoncz(p, E::tylko_x, false);
            powiedz_raz(p, n.powiedziano_x, K::tylko_x);
        }
        break;
    case Z::blad:
        // Nothing says this desktop cannot cast: the next switch-on asks again.
        if (odpowiedz) {
            zakoncz(p, E::tylko_x, true);
            powiedz_raz(p, n.powiedziano_blad, K::blad);
        }
        break;
    case Z::token_odrzucony:
        // The permission's token is no good: asked again without it, which shows the dialog once.
        if (!odpowiedz)
            break;
        p.akcje |= zamknij | zapomnij_token;
        if (s.potrzebny) {
            p.akcje |= zapytaj_pozniej;
            n.w_kolejce = true;
        } else {
            n.etap = E::czeka;
        }
        break;
    case Z::zamknieta:
        if (s.etap == E::dziala || odpowiedz) {
            // Not asked again at once: the user (or the desktop) meant it; the next switch-on asks.
            zakoncz(p, E::czeka, false);
            p.komunikat = K::przerwany;
        }
        break;
    case Z::portal_zniknal:
        // Every request and session of the old portal is gone with it.
        if (s.etap == E::dziala) {
            zakoncz(p, E::czeka, false);
            p.komunikat = K::portal_od_nowa_cast;
        } else if (odpowiedz) {
            zakoncz(p, s.potrzebny ? E::tylko_x : E::czeka, true);
            p.komunikat = K::portal_od_nowa;
        } else if (s.etap == E::tylko_x || s.etap == E::jeden_na_raz) {
            // Another portal may answer otherwise.
            n.ponow = true;
        }
        break;
    }
    return p;
}
