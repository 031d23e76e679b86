#pragma once
// The portal reader's lifecycle without the bus, PipeWire or a timer: one pure function from
// (state, event) to (state, actions). The reader does the actions in one place; what it reads
// depends on the state alone.
#include <cstdint>

enum class EtapPortalu {
    czeka,        // no cast: not needed yet, stopped, or the desktop stopped it
    pyta,         // the portal is being asked (its dialog may be open)
    dziala,       // the cast runs
    jeden_na_raz, // the desktop offers no cast that follows the pointer: one pick at a time
    tylko_x,      // only X windows: no portal, a refusal, or a failure
};

struct StanPortalu {
    EtapPortalu etap = EtapPortalu::czeka;
    bool potrzebny = false; // picking or following is on
    bool ponow = false;     // the next switch-on asks the portal again
    bool w_kolejce = false; // pora_pytac is on its way: the portal not asked yet
    // Notices said already, so that each is said once (the failure's until a cast runs).
    bool powiedziano_jeden = false;
    bool powiedziano_x = false;
    bool powiedziano_blad = false;
    bool operator==(const StanPortalu&) const = default;
};

enum class ZdarzeniePortalu {
    wlaczenie,       // picking or following switched on
    wylaczenie,      // both switched off
    pora_pytac,      // the deferred ask comes from the event loop
    koniec_zwloki,   // the wait after the last switch-off is over
    cast_dziala,     // the portal gave streams and PipeWire reads them
    bez_kursora,     // the portal casts, but cannot send the pointer along
    odmowa,          // the user said no
    brak_portalu,    // no ScreenCast portal (nor session bus), or no colour picker
    blad,            // a request failed, the backend crashed, or PipeWire would not read
    token_odrzucony, // the portal would not take the stored permission's token
    zamknieta,       // the desktop ended the cast (or its streams ended)
    portal_zniknal,  // the portal's name lost or changed its owner: what it knew of us is gone
};

// What the reader does, in this order.
enum AkcjaPortalu : std::uint32_t {
    zamknij = 1u << 0,          // streams, frames, the session and an open request closed
    zapomnij_token = 1u << 1,   // the stored token dropped, in the settings too
    zatrzymaj_zwloke = 1u << 2, // the wait after switching off stopped
    zacznij_zwloke = 1u << 3,   // the wait after switching off (re)started
    zapytaj_pozniej = 1u << 4,  // pora_pytac posted to the event loop
    zapytaj = 1u << 5,          // the portal asked now
};

// What the user is told, if anything.
enum class KomunikatPortalu {
    zaden,
    jeden_na_raz,       // this desktop allows one pick at a time
    tylko_x,            // only X programs' windows can be read
    blad,               // the desktop did not share the screen this time; the next switch-on asks
    przerwany,          // the desktop stopped sharing
    portal_od_nowa,     // the portal restarted while asked: the question is lost
    portal_od_nowa_cast // the portal restarted during a cast: the desktop may still show it
};

struct PrzejsciePortalu {
    StanPortalu stan;
    std::uint32_t akcje = 0;
    KomunikatPortalu komunikat = KomunikatPortalu::zaden;
    bool operator==(const PrzejsciePortalu&) const = default;
};

PrzejsciePortalu przejscie_portalu(const StanPortalu& stan, ZdarzeniePortalu z);
