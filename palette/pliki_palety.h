#pragma once
// The remembered colours to and from files: a GIMP palette (written and read), CSS custom
// properties and JSON (written only).
#include "colour/kolor.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>
#include <span>
#include <vector>

// How many colours an import takes: the cells the palette shows.
constexpr int PALETA_IMPORT_NAJWIECEJ = 18;

// "GIMP Palette", its name and six columns, then one "R G B<tab>#rrggbb" line per colour.
QByteArray paleta_gpl(std::span<const TColor> kolory, QStringView nazwa);
// :root { --pelmora-1: #rrggbb; ... }
QByteArray paleta_css(std::span<const TColor> kolory);
// ["#rrggbb", ...]
QByteArray paleta_json(std::span<const TColor> kolory);

struct WynikImportu {
    std::optional<std::vector<TColor>> kolory; // the first colours of the file, at most 18
    QString blad;                              // why there are none, in Polish, naming the line
};

// Reads a GIMP palette up to its 18th colour; what follows that is not read.
WynikImportu wczytaj_gpl(QByteArrayView dane);
