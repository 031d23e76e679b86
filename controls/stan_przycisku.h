#pragma once
// The glyph button's state and how each event changes it, without a widget: one pure function
// from (state, event) to (state, repaint?). The button applies the result and repaints in one
// place; its paint only reads the state.
#include "controls/tglyphstate.h"

struct StanPrzycisku {
    TGlyphState ButtonState = gsUp;
    bool Tracking = false;  // the left button went down on it and is still held
    bool MouseOver = false; // hover flag of flat mode
    bool Down = false;
    bool operator==(const StanPrzycisku&) const = default;
};

// What the events read of the button and never change.
struct UstawieniaPrzycisku {
    int GroupIndex = 0;
    bool AllowAllUp = false;
    bool Flat = false;
    bool Enabled = true;
};

enum class RodzajZdarzenia {
    wcisniecie,          // a left press on the button
    ruch_sledzony,       // a move while tracking; `wewnatrz`
    puszczenie,          // a release of any button; `wewnatrz`
    wejscie,             // the pointer enters; `wartosc`: no other window holds the mouse
    wyjscie,             // the pointer leaves
    przeglad_najechania, // RecheckHover; `wewnatrz`: it is the control under the pointer;
                         // `wartosc` as for entering
    ustaw_down,          // Down := `wartosc`, by the group rule
    zwolnienie_grupy,    // another button of the group went down
    zmiana_enabled,      // Enabled has just changed (the settings hold the new value)
    klikniecie,          // a click not made by the mouse (a key, a command): a press and release at once
};

struct ZdarzeniePrzycisku {
    RodzajZdarzenia rodzaj;
    bool wewnatrz = false;
    bool wartosc = false;
};

struct PrzejsciePrzycisku {
    StanPrzycisku stan;
    bool odmaluj = false; // what the button shows has changed
};

// The image the button shows in `stan`: the disabled one whenever it is disabled.
TGlyphState pokazany_stan(const StanPrzycisku& stan, const UstawieniaPrzycisku& u);

PrzejsciePrzycisku przejscie_przycisku(const StanPrzycisku& stan, const UstawieniaPrzycisku& u,
                                       const ZdarzeniePrzycisku& z);
