#include "screen/wayland/klatki.h"
#include <algorithm>

namespace {
// A row of 32-bit pixels into Format_RGB32; `bgr` when blue comes first in memory.
template <bool bgr> void wiersz_rgb32(const std::uint8_t* z, std::uint32_t* d, int ile) {
    for (int i = 0; i < ile; ++i, z += 4) {
        const std::uint32_t r = bgr ? z[2] : z[0], b = bgr ? z[0] : z[2];
        d[i] = 0xFF000000u | r << 16 | std::uint32_t(z[1]) << 8 | b;
    }
}
} // namespace

QPoint do_klatki(QPoint p, const QRect& obszar, QSize) {
    return p - obszar.topLeft();
}

QPoint na_pulpit(QPoint wKlatce, const QRect& obszar, QSize) {
    return obszar.topLeft() + wKlatce;
}

Wskaznik wskaznik_z_metadanych(std::uint32_t id, std::int32_t x, std::int32_t y) {
    // Id 0 is "no new cursor data". The compositors' own words for "outside this stream":
    // KWin sends id 0 with position -1, -1 when the pointer is off the captured area; mutter
    // sends id 0 (its unset_cursor_metadata) when the pointer is off the monitor, whose pointer
    // another stream then reports, with a newer time, so that keeping the old one costs nothing.
    if (id == 0)
        return x < 0 && y < 0 ? Wskaznik{true, std::nullopt} : Wskaznik{};
    if (x < 0 || y < 0)
        return Wskaznik{true, std::nullopt};
    return Wskaznik{true, QPoint(x, y)};
}

void kopiuj_z_klatki(const Klatka& k, const QRect& obszar, const QRect& prostokat, QImage& cel) {
    const QRect naPulpicie(obszar.topLeft(), k.rozmiar);
    const QRect czesc = prostokat & naPulpicie;
    if (czesc.isEmpty() || !k.dane)
        return;
    const bool bgr = k.format == FormatKlatki::BGRx || k.format == FormatKlatki::BGRA;
    for (int y = czesc.top(); y <= czesc.bottom(); ++y) {
        const std::uint8_t* z = k.dane + std::size_t(y - naPulpicie.y()) * std::size_t(k.krok) +
                                std::size_t(czesc.x() - naPulpicie.x()) * 4;
        auto* d =
            reinterpret_cast<std::uint32_t*>(cel.scanLine(y - prostokat.y())) + (czesc.x() - prostokat.x());
        if (bgr)
            wiersz_rgb32<true>(z, d, czesc.width());
        else
            wiersz_rgb32<false>(z, d, czesc.width());
    }
}

std::vector<void*> MagazynKlatek::ustawStrumienie(std::vector<ObszarStrumienia> strumienie) {
    std::vector<void*> oddac = oddajWszystko();
    const std::lock_guard blokada(mutex_);
    strumienie_.clear();
    for (const auto& o : strumienie)
        strumienie_.push_back(Strumien{o, std::nullopt, std::nullopt, 0});
    return oddac;
}

std::vector<void*> MagazynKlatek::przyjmij(int nr, std::optional<Klatka> obraz, bool maWskaznik,
                                           std::optional<QPoint> wskaznik, void* uchwyt) {
    const std::lock_guard blokada(mutex_);
    if (nr < 0 || nr >= int(strumienie_.size()))
        return {uchwyt};
    Strumien& s = strumienie_[std::size_t(nr)];
    if (maWskaznik) {
        s.wskaznik = wskaznik;
        s.kiedyWskaznik = ++zegar_;
    }
    if (!obraz)
        return {uchwyt}; // only the pointer: the last pixels stay
    ++klatki_;
    std::vector<void*> oddac;
    if (s.klatka)
        oddac.push_back(s.klatka->uchwyt);
    s.klatka = *obraz;
    s.klatka->uchwyt = uchwyt;
    return oddac;
}

void MagazynKlatek::porzuc(int nr, void* uchwyt) {
    const std::lock_guard blokada(mutex_);
    if (nr >= 0 && nr < int(strumienie_.size())) {
        auto& k = strumienie_[std::size_t(nr)].klatka;
        if (k && k->uchwyt == uchwyt)
            k.reset();
    }
}

std::vector<void*> MagazynKlatek::oddajWszystko() {
    const std::lock_guard blokada(mutex_);
    std::vector<void*> oddac;
    for (auto& s : strumienie_) {
        if (s.klatka)
            oddac.push_back(s.klatka->uchwyt);
        s.klatka.reset();
    }
    return oddac;
}

std::optional<QPoint> MagazynKlatek::kursor() const {
    const std::lock_guard blokada(mutex_);
    const Strumien* ostatni = nullptr;
    // A stream that has lost the pointer says so; another may have it.
    for (const auto& s : strumienie_)
        if (s.wskaznik && (!ostatni || s.kiedyWskaznik > ostatni->kiedyWskaznik))
            ostatni = &s;
    if (!ostatni)
        return std::nullopt;
    return na_pulpit(*ostatni->wskaznik, ostatni->obszar.naPulpicie, {});
}

bool MagazynKlatek::kopiuj(QPoint rog, int w, int h, QImage& cel) const {
    if (w <= 0 || h <= 0 || cel.depth() != 32 || cel.width() < w || cel.height() < h)
        return false;
    const QRect prostokat(rog, QSize(w, h));
    const std::lock_guard blokada(mutex_);
    const Strumien* zWskaznikiem = nullptr;
    for (const auto& s : strumienie_) {
        const QRect obszar =
            s.klatka ? QRect(s.obszar.naPulpicie.topLeft(), s.klatka->rozmiar) : s.obszar.naPulpicie;
        const bool dotyka = obszar.isEmpty() ? true : obszar.intersects(prostokat);
        if (dotyka && !s.klatka)
            return false;
        if (s.wskaznik && (!zWskaznikiem || s.kiedyWskaznik > zWskaznikiem->kiedyWskaznik))
            zWskaznikiem = &s;
    }
    for (int y = 0; y < h; ++y)
        std::fill_n(reinterpret_cast<std::uint32_t*>(cel.scanLine(y)), w, 0xFF000000u);
    // The pointer's stream last, so that its pixels are the ones where device pixels overlap.
    for (const auto& s : strumienie_)
        if (s.klatka && &s != zWskaznikiem)
            kopiuj_z_klatki(*s.klatka, s.obszar.naPulpicie, prostokat, cel);
    if (zWskaznikiem && zWskaznikiem->klatka)
        kopiuj_z_klatki(*zWskaznikiem->klatka, zWskaznikiem->obszar.naPulpicie, prostokat, cel);
    return true;
}

long MagazynKlatek::liczbaKlatek() const {
    const std::lock_guard blokada(mutex_);
    return klatki_;
}
