#pragma once
// The colour text typed or pasted into the colour field, in one of the two notations.
#include "colour/kolor.h"
#include <QStringView>
#include <optional>

// The notations of the colour field.
constexpr int RODZAJ_HTML = 0;   // #RRGGBB
constexpr int RODZAJ_DELPHI = 1; // $00BBGGRR

// The colour the text stands for in the notation `rodzaj`, or nothing. Characters with codes up
// to 32 are dropped from both ends first; nothing else is forgiven.
std::optional<TColor> parsuj_tekst_koloru(QStringView tekst, int rodzaj);

// The value of an ASCII hexadecimal digit, or -1; QChar's own digit tests would let other scripts in.
int cyfra_szesnastkowa(QChar znak);
