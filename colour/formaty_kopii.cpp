#include "colour/formaty_kopii.h"
#include "colour/nazwy_css.h"
#include "colour/notacje_css.h"
#include "colour/odczyty.h"
#include <cmath>

namespace {

struct FormatWbudowany {
    const char16_t* nazwa;
    int odczyt;         // index into the six readouts, or -1
    NotacjaCss notacja; // when odczyt is -1
};

constexpr FormatWbudowany wbudowane[] = {
    {u"html", 0, NotacjaCss::hex},         {u"delphi", 1, NotacjaCss::hex},
    {u"rgb-hex", 2, NotacjaCss::hex},      {u"rgb-dec", 3, NotacjaCss::hex},
    {u"cmyk", 4, NotacjaCss::hex},         {u"hsb", 5, NotacjaCss::hex},
    {u"css-hex", -1, NotacjaCss::hex},     {u"css-rgb", -1, NotacjaCss::rgb},
    {u"css-hsl", -1, NotacjaCss::hsl},     {u"css-hwb", -1, NotacjaCss::hwb},
    {u"css-lab", -1, NotacjaCss::lab},     {u"css-lch", -1, NotacjaCss::lch},
    {u"css-oklab", -1, NotacjaCss::oklab}, {u"css-oklch", -1, NotacjaCss::oklch},
};

std::optional<QString> wbudowany(TColor kolor, QStringView nazwa) {
    for (const FormatWbudowany& f : wbudowane) {
        if (nazwa != QStringView(f.nazwa))
            continue;
        if (f.odczyt >= 0)
            return odczyty_koloru(kolor)[f.odczyt];
        return zapis_css(kolor, f.notacja);
    }
    return std::nullopt;
}

QString hex2(int v, bool wielkie) {
    QString s = QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0'));
    return wielkie ? s.toUpper() : s;
}

// A channel as a fraction of 1 with three decimals, always with a point ("1.0", "0.502"), so that
// it stays a floating literal in a program's source.
QString ulamek(int v) {
    QString s = QString::number(v / 255.0, 'f', 3);
    while (s.endsWith(QLatin1Char('0')) && !s.endsWith(QLatin1String(".0")))
        s.chop(1);
    return s;
}

enum class Zapis { dziesietny, hex, hex_wielkie, ulamek };
struct PoleKanalu {
    const char16_t* nazwa;
    int kanal; // 0 red, 1 green, 2 blue
    Zapis zapis;
};
constexpr PoleKanalu pola_kanalow[] = {
    {u"r", 0, Zapis::dziesietny},   {u"g", 1, Zapis::dziesietny},   {u"b", 2, Zapis::dziesietny},
    {u"rx", 0, Zapis::hex},         {u"gx", 1, Zapis::hex},         {u"bx", 2, Zapis::hex},
    {u"RX", 0, Zapis::hex_wielkie}, {u"GX", 1, Zapis::hex_wielkie}, {u"BX", 2, Zapis::hex_wielkie},
    {u"rf", 0, Zapis::ulamek},      {u"gf", 1, Zapis::ulamek},      {u"bf", 2, Zapis::ulamek},
};
constexpr const char16_t* pola_inne[] = {u"hex", u"HEX", u"h", u"s", u"l", u"name"};

// The value of one placeholder, or nothing for a name no placeholder has.
std::optional<QString> pole(QStringView nazwa, TColor kolor) {
    const int kanaly[3] = {kolor_r(kolor), kolor_g(kolor), kolor_b(kolor)};
    for (const PoleKanalu& p : pola_kanalow) {
        if (nazwa != QStringView(p.nazwa))
            continue;
        const int v = kanaly[p.kanal];
        switch (p.zapis) {
        case Zapis::dziesietny:
            return QString::number(v);
        case Zapis::hex:
        case Zapis::hex_wielkie:
            return hex2(v, p.zapis == Zapis::hex_wielkie);
        case Zapis::ulamek:
            return ulamek(v);
        }
    }
    if (nazwa == u"hex" || nazwa == u"HEX") {
        const bool wielkie = nazwa == u"HEX";
        return hex2(kanaly[0], wielkie) + hex2(kanaly[1], wielkie) + hex2(kanaly[2], wielkie);
    }
    if (nazwa == u"h" || nazwa == u"s" || nazwa == u"l") {
        const Hsl c = rgb_na_hsl(kolor);
        if (nazwa == u"h") // a grey's hue, which it has not, as 0
            return QString::number(std::isnan(c.h) ? 0 : std::lround(c.h) % 360);
        return QString::number(std::lround(nazwa == u"s" ? c.s : c.l));
    }
    if (nazwa == u"name")
        return najblizsza_nazwa_css(kolor).nazwa;
    return wbudowany(kolor, nazwa);
}

} // namespace

QString wypelnij_szablon(QStringView wzor, TColor kolor) {
    kolor &= 0xFFFFFF;
    QString wynik;
    wynik.reserve(wzor.size() + 32);
    qsizetype i = 0;
    while (i < wzor.size()) {
        const qsizetype otwarcie = wzor.indexOf(u'{', i);
        if (otwarcie < 0)
            break;
        wynik += wzor.sliced(i, otwarcie - i);
        // The placeholder runs to the nearest brace; "{{r}}" fills the inner one.
        const qsizetype zamkniecie = wzor.indexOf(u'}', otwarcie + 1);
        const qsizetype nastepne = wzor.indexOf(u'{', otwarcie + 1);
        if (zamkniecie < 0 || (nastepne >= 0 && nastepne < zamkniecie)) {
            wynik += u'{';
            i = otwarcie + 1;
            continue;
        }
        const QStringView nazwa = wzor.sliced(otwarcie + 1, zamkniecie - otwarcie - 1);
        if (const auto v = pole(nazwa, kolor))
            wynik += *v;
        else
            wynik += wzor.sliced(otwarcie, zamkniecie - otwarcie + 1);
        i = zamkniecie + 1;
    }
    wynik += wzor.sliced(i);
    return wynik;
}

QStringList nazwy_pol_szablonu() {
    QStringList n;
    for (const PoleKanalu& p : pola_kanalow)
        n.append(QString::fromUtf16(p.nazwa));
    for (const char16_t* p : pola_inne)
        n.append(QString::fromUtf16(p));
    return n;
}

QStringList nazwy_formatow() {
    QStringList n;
    for (const FormatWbudowany& f : wbudowane)
        n.append(QString::fromUtf16(f.nazwa));
    return n;
}

std::optional<QString> zapis_w_formacie(TColor kolor, QStringView nazwa,
                                        const QList<SzablonKopii>& szablony) {
    kolor &= 0xFFFFFF;
    if (auto w = wbudowany(kolor, nazwa))
        return w;
    for (const SzablonKopii& s : szablony)
        if (s.nazwa == nazwa)
            return wypelnij_szablon(s.wzor, kolor);
    return std::nullopt;
}
