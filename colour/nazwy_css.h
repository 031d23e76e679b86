#pragma once
// The CSS named colours.
#include "colour/kolor.h"
#include <QString>
#include <QStringView>
#include <optional>
#include <span>

struct NazwaCss {
    QString nazwa;
    TColor kolor;
};

// All 148, in alphabetical order (synonyms such as "gray" and "grey" both listed).
std::span<const NazwaCss> nazwy_css();
// The colour of a name, in any case; nothing for another word.
std::optional<TColor> kolor_nazwy_css(QStringView nazwa);
// The nearest named colour by OKLab distance; an exact match first (of synonyms, the first in
// alphabetical order).
NazwaCss najblizsza_nazwa_css(TColor kolor);
