#pragma once
// The notations of modern CSS for an 8-bit sRGB colour, written with just enough digits that a
// browser reads each string back as the same colour, and a reader for them.
#include "colour/kolor.h"
#include "colour/przestrzenie_barw.h"
#include <QString>
#include <QStringView>
#include <optional>

enum class NotacjaCss { hex, rgb, hsl, hwb, lab, lch, oklab, oklch };

// "#ff8000" (or "#f80" where that is exact), "rgb(255 128 0)", "hsl(30.12 100% 50%)",
// "oklch(0.7357 0.1914 50.68)" ... A grey's hue is "none".
QString zapis_css(TColor kolor, NotacjaCss notacja);

// Any colour zapis_css writes, and more of what CSS allows: #rgb, #rrggbb (#rgba and #rrggbbaa
// opaque), the legacy comma forms of rgb(a)() and hsl(a)(), percentages, hue units, `none`, the
// named colours, an alpha that is fully opaque; and the colour field's $00BBGGRR. Nothing for any
// other text, a translucent colour or one outside sRGB by more than a rounding.
std::optional<TColor> parsuj_css(QStringView tekst);
