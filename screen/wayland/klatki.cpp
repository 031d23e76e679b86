#include "screen/wayland/klatki.h"
#include <algorithm>

namespace {
QSize rozmiar_na_pulpicie(const QRect& obszar, QSize klatka) {
    // A portal that gives no size leaves the frame's own.
    return obszar.size().isEmpty() ? klatka : obszar.size();
}

// A row of 32-bit pixels into Format_RGB32; `bgr` when blue comes first in memory.
template <bool bgr> void wiersz_rgb32(const std::uint8_t* z, std::uint32_t* d, int ile) {
    for (int i = 0; i < ile; ++i, z += 4) {
        const std::uint32_t r = bgr ? z[2] : z[0], b = bgr ? z[0] : z[2];
        d[i] = 0xFF000000u | r << 16 | std::uint32_t(z[1]) << 8 | b;
    }
}
} // namespace

QPoint do_klatki(QPoint p, const QRect& obszar, QSize klatka) {
    const QSize r = rozmiar_na_pulpicie(obszar, klatka);
    const QPoint w = p - obszar.topLeft();
    if (r == klatka)
        return w;
    return QPoint(int(std::int64_t(w.x()) * klatka.width() / r.width()),
                  int(std::int64_t(w.y()) * klatka.height() / r.height()));
}

QPoint na_pulpit(QPoint wKlatce, const QRect& obszar, QSize klatka) {
    const QSize r = rozmiar_na_pulpicie(obszar, klatka);
    if (r == klatka || klatka.isEmpty())
        return obszar.topLeft() + wKlatce;
    return obszar.topLeft() + QPoint(int(std::int64_t(wKlatce.x()) * r.width() / klatka.width()),
                                     int(std::int64_t(wKlatce.y()) * r.height() / klatka.height()));
}

void kopiuj_z_klatki(const Klatka& k, const QRect& obszar, const QRect& prostokat, QImage& cel) {
    const QRect naPulpicie(obszar.topLeft(), rozmiar_na_pulpicie(obszar, k.rozmiar));
    const QRect czesc = prostokat & naPulpicie;
    if (czesc.isEmpty() || !k.dane)
        return;
    const bool bgr = k.format == FormatKlatki::BGRx || k.format == FormatKlatki::BGRA;
    if (naPulpicie.size() == k.rozmiar) {
        // Pixel for pixel: whole rows at once.
        for (int y = czesc.top(); y <= czesc.bottom(); ++y) {
            const std::uint8_t* z = k.dane + std::size_t(y - naPulpicie.y()) * std::size_t(k.krok) +
                                    std::size_t(czesc.x() - naPulpicie.x()) * 4;
            auto* d = reinterpret_cast<std::uint32_t*>(cel.scanLine(y - prostokat.y())) +
                      (czesc.x() - prostokat.x());
            if (bgr)
                wiersz_rgb32<true>(z, d, czesc.width());
            else
                wiersz_rgb32<false>(z, d, czesc.width());
        }
        return;
    }
    // A scaled monitor: the frame pixel nearest each desktop pixel.
    for (int y = czesc.top(); y <= czesc.bottom(); ++y) {
        const int ky = do_klatki(QPoint(0, y), obszar, k.rozmiar).y();
        if (ky < 0 || ky >= k.rozmiar.height())
            continue;
        const std::uint8_t* wiersz = k.dane + std::size_t(ky) * std::size_t(k.krok);
        auto* d = reinterpret_cast<std::uint32_t*>(cel.scanLine(y - prostokat.y()));
        for (int x = czesc.left(); x <= czesc.right(); ++x) {
            const int kx = do_klatki(QPoint(x, 0), obszar, k.rozmiar).x();
            if (kx < 0 || kx >= k.rozmiar.width())
                continue;
            if (bgr)
                wiersz_rgb32<true>(wiersz + std::size_t(kx) * 4, d + (x - prostokat.x()), 1);
            else
                wiersz_rgb32<false>(wiersz + std::size_t(kx) * 4, d + (x - prostokat.x()), 1);
        }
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
    const QSize klatka = ostatni->klatka ? ostatni->klatka->rozmiar : ostatni->obszar.naPulpicie.size();
    return na_pulpit(*ostatni->wskaznik, ostatni->obszar.naPulpicie, klatka);
}

bool MagazynKlatek::kopiuj(QPoint rog, int w, int h, QImage& cel) const {
    if (w <= 0 || h <= 0 || cel.depth() != 32 || cel.width() < w || cel.height() < h)
        return false;
    const QRect prostokat(rog, QSize(w, h));
    const std::lock_guard blokada(mutex_);
    for (const auto& s : strumienie_) {
        const QRect obszar = s.obszar.naPulpicie;
        const bool dotyka = obszar.isEmpty() ? true : obszar.intersects(prostokat);
        if (dotyka && !s.klatka)
            return false;
    }
    for (int y = 0; y < h; ++y)
        std::fill_n(reinterpret_cast<std::uint32_t*>(cel.scanLine(y)), w, 0xFF000000u);
    for (const auto& s : strumienie_)
        if (s.klatka)
            kopiuj_z_klatki(*s.klatka, s.obszar.naPulpicie, prostokat, cel);
    return true;
}

long MagazynKlatek::liczbaKlatek() const {
    const std::lock_guard blokada(mutex_);
    return klatki_;
}
