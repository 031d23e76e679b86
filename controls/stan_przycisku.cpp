#include "controls/stan_przycisku.h"

TGlyphState pokazany_stan(const StanPrzycisku& stan, const UstawieniaPrzycisku& u) {
    return u.Enabled ? stan.ButtonState : gsDisabled;
}

namespace {

using R = RodzajZdarzenia;

// Entering: hot unless down; flat mode lights it when nothing holds the mouse.
bool wejdz(StanPrzycisku& s, const UstawieniaPrzycisku& u, bool mysz_wolna) {
    if (!s.Down)
        s.ButtonState = gsHot;
    if (u.Flat && !s.MouseOver && u.Enabled && mysz_wolna) {
        s.MouseOver = true;
        return true;
    }
    return false;
}

bool wyjdz(StanPrzycisku& s, const UstawieniaPrzycisku& u) {
    s.ButtonState = s.Down ? gsLatched : gsUp;
    if (u.Flat && s.MouseOver && u.Enabled && !s.Tracking) {
        s.MouseOver = false;
        return true;
    }
    return false;
}

// The group rule: only a toggle can be down, and a latched button without AllowAllUp stays down.
void ustaw_down(StanPrzycisku& s, const UstawieniaPrzycisku& u, bool v) {
    if (u.GroupIndex == 0)
        v = false;
    if (v == s.Down || (s.Down && !u.AllowAllUp))
        return;
    s.Down = v;
    s.ButtonState = v ? gsLatched : gsUp;
}

} // namespace

PrzejsciePrzycisku przejscie_przycisku(const StanPrzycisku& stan, const UstawieniaPrzycisku& u,
                                       const ZdarzeniePrzycisku& z) {
    StanPrzycisku s = stan;
    // Whether a change of the picture is shown. Only entering and leaving may leave it to a later
    // paint: a framed button, or one entered while another window holds the mouse, shows its hot
    // image only when it is repainted for another reason.
    bool pokaz = true;
    switch (z.rodzaj) {
    case R::wcisniecie:
        if (!u.Enabled)
            return {s, false};
        if (!s.Down)
            s.ButtonState = gsDown;
        s.Tracking = true;
        break;
    case R::ruch_sledzony:
        if (s.Tracking)
            s.ButtonState = s.Down ? gsLatched : z.wewnatrz ? gsDown : gsUp;
        break;
    case R::puszczenie:
        if (!s.Tracking)
            return {s, false};
        s.Tracking = false;
        if (u.GroupIndex == 0) {
            s.ButtonState = gsUp;
            s.MouseOver = false;
        } else if (z.wewnatrz) {
            ustaw_down(s, u, !s.Down);
        } else if (s.Down) {
            s.ButtonState = gsLatched;
        }
        break;
    case R::wejscie:
        pokaz = wejdz(s, u, z.wartosc);
        break;
    case R::wyjscie:
        pokaz = wyjdz(s, u);
        break;
    case R::przeglad_najechania:
        if (!u.Flat || !u.Enabled)
            return {s, false};
        // MouseOver set to the opposite of the answer, so that the notification's own test passes.
        s.MouseOver = !z.wewnatrz;
        pokaz = z.wewnatrz ? wejdz(s, u, z.wartosc) : wyjdz(s, u);
        break;
    case R::ustaw_down:
        ustaw_down(s, u, z.wartosc);
        break;
    case R::zwolnienie_grupy:
        if (s.Down) {
            s.Down = false;
            s.ButtonState = gsUp;
        }
        break;
    case R::klikniecie:
        // As a press and a release over the button, with no look of its own in between.
        if (!u.Enabled)
            return {s, false};
        if (u.GroupIndex != 0)
            ustaw_down(s, u, !s.Down);
        break;
    case R::zmiana_enabled:
        if (!u.Enabled) {
            s.ButtonState = gsDisabled;
            s.Tracking = false;
        } else {
            s.ButtonState = s.Down && u.GroupIndex != 0 ? gsLatched : gsUp;
        }
        return {s, true};
    }
    return {s, pokaz && pokazany_stan(s, u) != pokazany_stan(stan, u)};
}
