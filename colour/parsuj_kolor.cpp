#include "colour/parsuj_kolor.h"

int cyfra_szesnastkowa(QChar znak) {
    const char16_t u = znak.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

namespace {

// The byte written by the two digits at `i` and `i + 1`, or -1.
int bajt_hex(QStringView t, qsizetype i) {
    const int wysoka = cyfra_szesnastkowa(t[i]);
    const int niska = cyfra_szesnastkowa(t[i + 1]);
    return wysoka < 0 || niska < 0 ? -1 : wysoka * 16 + niska;
}

QStringView przytnij(QStringView t) {
    qsizetype poczatek = 0;
    qsizetype koniec = t.size();
    while (poczatek < koniec && t[poczatek].unicode() <= 32)
        ++poczatek;
    while (koniec > poczatek && t[koniec - 1].unicode() <= 32)
        --koniec;
    return t.sliced(poczatek, koniec - poczatek);
}

} // namespace

std::optional<TColor> parsuj_tekst_koloru(QStringView tekst, int rodzaj) {
    const QStringView t = przytnij(tekst);
    if (rodzaj == RODZAJ_HTML) {
        if (t.size() != 7 || t[0] != u'#')
            return std::nullopt;
        const int r = bajt_hex(t, 1), g = bajt_hex(t, 3), b = bajt_hex(t, 5);
        if (r < 0 || g < 0 || b < 0)
            return std::nullopt;
        return kolor_rgb(quint8(r), quint8(g), quint8(b));
    }
    if (t.size() != 9 || t[0] != u'$')
        return std::nullopt;
    // The top byte must be written in valid digits but is dropped.
    const int gorny = bajt_hex(t, 1), b = bajt_hex(t, 3), g = bajt_hex(t, 5), r = bajt_hex(t, 7);
    if (gorny < 0 || r < 0 || g < 0 || b < 0)
        return std::nullopt;
    return kolor_rgb(quint8(r), quint8(g), quint8(b));
}
