#pragma once
// What the screen reader of a Wayland desktop has to tell the window: messages for the user, the
// restore token to keep, and whether picking goes one pick at a time.
#include <QString>
#include <functional>

// The restore token of the last screen cast, kept in the settings file; the window sets it from
// there before the screen is read and saves what it holds at close.
QString& token_portalu();

// Shows a message to the user without blocking; the window installs it. Until then messages go
// to the standard error stream.
void ustaw_komunikaty(std::function<void(const QString&)> pokaz);
void komunikat(const QString& tekst);

// Whether the desktop lets the program take only one pick at a time (through the portal's colour
// picker) instead of following the pointer.
bool pobranie_pojedyncze();
// Asks the desktop for one colour; `wynik` gets it (0xRRGGBB), or -1 when none was picked.
void pobierz_pojedynczo(std::function<void(int)> wynik);
