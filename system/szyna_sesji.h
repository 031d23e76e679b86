#pragma once
// The D-Bus session bus, through which screen readers reach the program. Where the desktop has
// none, D-Bus would start a private one (dbus-launch) that no screen reader shares, and the
// window would wait for that attempt at every start.

// Whether there is no session bus to join: no address is given (`adres` null or empty) and none
// listens at the standard place in the user's runtime folder (`katalog` null when unset).
bool brak_szyny_sesji(const char* adres, const char* katalog);

// Where that is so, tells D-Bus that there is no bus, so that it starts none. Call before the
// application object is made.
void bez_prywatnej_szyny_sesji();
