#include "screen/x11/uklad_pikseli.h"

UkladPikseli::UkladPikseli() {
    r_ = *kanal(0xFF0000, 32);
    g_ = *kanal(0xFF00, 32);
    b_ = *kanal(0xFF, 32);
}

std::optional<UkladPikseli::Kanal> UkladPikseli::kanal(std::uint32_t maska, int bity) {
    if (maska == 0 || (bity < 32 && maska >> bity))
        return std::nullopt;
    const int dol = std::countr_zero(maska);
    const int szer = std::popcount(maska);
    if (std::countr_one(maska >> dol) != szer)
        return std::nullopt; // in pieces
    Kanal k;
    if (szer >= 8) {
        // Deep colour: the top 8 of its bits.
        k.przesuniecie = dol + szer - 8;
        k.maska = 0xFF;
        for (unsigned v = 0; v < 256; ++v)
            k.wartosci[v] = std::uint8_t(v);
    } else {
        // Fewer bits: repeated down to fill 8, so that the full value reads 255 and none 0, as
        // the screen's digital-to-analogue side shows them (5 bits abcde: abcdeabc).
        k.przesuniecie = dol;
        k.maska = (1u << szer) - 1;
        for (unsigned v = 0; v <= k.maska; ++v) {
            unsigned w = 0;
            for (int s = 8 - szer; s > -szer; s -= szer)
                w |= s >= 0 ? v << s : v >> -s;
            k.wartosci[v] = std::uint8_t(w);
        }
    }
    return k;
}

std::optional<UkladPikseli> UkladPikseli::z(int bity, bool najpierwStarszy, std::uint32_t czerwony,
                                            std::uint32_t zielony, std::uint32_t niebieski, int wyrownanie) {
    if ((bity != 16 && bity != 24 && bity != 32) || wyrownanie <= 0 || wyrownanie % 8)
        return std::nullopt;
    const auto r = kanal(czerwony, bity);
    const auto g = kanal(zielony, bity);
    const auto b = kanal(niebieski, bity);
    if (!r || !g || !b)
        return std::nullopt;
    UkladPikseli u;
    u.bajty_ = bity / 8;
    u.najpierwStarszy_ = najpierwStarszy;
    u.wyrownanie_ = wyrownanie;
    u.r_ = *r;
    u.g_ = *g;
    u.b_ = *b;
    u.wprost_ = bity == 32 && najpierwStarszy == (std::endian::native == std::endian::big) &&
                czerwony == 0xFF0000 && zielony == 0xFF00 && niebieski == 0xFF;
    return u;
}

std::size_t UkladPikseli::bajtyWiersza(int szer) const {
    const auto bity = std::size_t(szer) * std::size_t(bajty_) * 8;
    const auto w = std::size_t(wyrownanie_);
    return (bity + w - 1) / w * w / 8;
}

template <int Bajty, bool NajpierwStarszy>
void UkladPikseli::przeliczJak(const std::uint8_t* wiersz, std::uint32_t* d, int n) const {
    for (int x = 0; x < n; ++x, wiersz += Bajty) {
        std::uint32_t p = 0;
        for (int i = 0; i < Bajty; ++i)
            p |= std::uint32_t(wiersz[i]) << (8 * (NajpierwStarszy ? Bajty - 1 - i : i));
        d[x] = 0xFF000000u | std::uint32_t(r_.wartosci[(p >> r_.przesuniecie) & r_.maska]) << 16 |
               std::uint32_t(g_.wartosci[(p >> g_.przesuniecie) & g_.maska]) << 8 |
               b_.wartosci[(p >> b_.przesuniecie) & b_.maska];
    }
}

void UkladPikseli::przelicz(const std::uint8_t* wiersz, std::uint32_t* d, int n) const {
    switch (bajty_ * 2 + int(najpierwStarszy_)) {
    case 4:
        return przeliczJak<2, false>(wiersz, d, n);
    case 5:
        return przeliczJak<2, true>(wiersz, d, n);
    case 6:
        return przeliczJak<3, false>(wiersz, d, n);
    case 7:
        return przeliczJak<3, true>(wiersz, d, n);
    case 8:
        return przeliczJak<4, false>(wiersz, d, n);
    default:
        return przeliczJak<4, true>(wiersz, d, n);
    }
}
