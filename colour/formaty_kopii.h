#pragma once
// Every named text format a colour can be copied or printed in: the six readouts, the CSS
// notations and the user's own templates.
#include "colour/kolor.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// A template of the user's: `wzor` with placeholders in braces ({r} {g} {b} {hex} {h} {s} {l} ...).
struct SzablonKopii {
    QString nazwa;
    QString wzor;
    bool operator==(const SzablonKopii&) const = default;
};

// The template filled in; a placeholder it does not know stays as typed.
QString wypelnij_szablon(QStringView wzor, TColor kolor);
// The placeholders a template knows besides the formats' own names ({css-oklch} ...).
QStringList nazwy_pol_szablonu();

// The built-in formats: "html", "delphi", "rgb-hex", "rgb-dec", "cmyk", "hsb", "css-hex", "css-rgb",
// "css-hsl", "css-hwb", "css-lab", "css-lch", "css-oklab", "css-oklch".
QStringList nazwy_formatow();

// The colour in the format of that name (a built-in one first, then a template by its name), or
// nothing for a name neither knows.
std::optional<QString> zapis_w_formacie(TColor kolor, QStringView nazwa, const QList<SzablonKopii>& szablony);
