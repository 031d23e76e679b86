// The settings-file parser on arbitrary bytes: it must never crash, a file it accepts must be
// written back byte for byte, and what the program writes into it must read back.
#include "settings/rejestr_plik.h"
#include <cstdint>
#include <cstdlib>

namespace {

void sprawdz(bool warunek) {
    if (!warunek)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
    const QByteArray bajty(reinterpret_cast<const char*>(dane), qsizetype(rozmiar));
    BladPlikuRejestru blad;
    auto plik = PlikRejestru::wczytaj(bajty, &blad);
    if (!plik) {
        sprawdz(blad.wiersz >= 1 && !blad.opis.isEmpty());
        return 0;
    }
    sprawdz(plik->zapisz() == bajty);

    const QString klucz = QStringLiteral("HKEY_CURRENT_USER\\Software\\Pelmora");
    const QString nazwy[] = {QStringLiteral("okno0 Right"), QStringLiteral("Kolor0"), QStringLiteral("")};
    const WartoscRejestru wartosci[] = {
        {REG_DWORD, QByteArray("\x2a\0\0\0", 4)},
        {REG_BINARY, QByteArray("\x00\x80\xff\x00", 4)},
        {REG_SZ, QByteArray("a\0\"\0\\\0\0\0", 8)},
    };
    const auto staraWartosc = plik->wartosc(klucz, QStringLiteral("inna"));
    plik->dodajKlucz(klucz + QStringLiteral("\\ostatnie"));
    for (int i = 0; i < 3; ++i)
        plik->ustawWartosc(klucz, nazwy[i], wartosci[i]);

    const QByteArray po = plik->zapisz();
    // A copy has lookups of its own: writing through it leaves the original as it was.
    PlikRejestru kopia = *plik;
    kopia.dodajKlucz(klucz + QStringLiteral("\\nowy"));
    kopia.ustawWartosc(klucz, QStringLiteral("inna"), wartosci[0]);
    kopia.ustawWartosc(klucz + QStringLiteral("\\nowy"), nazwy[0], wartosci[1]);
    sprawdz(kopia.wartosc(klucz, QStringLiteral("inna")) == wartosci[0]);
    sprawdz(plik->zapisz() == po);
    sprawdz(plik->wartosc(klucz, QStringLiteral("inna")) == staraWartosc);
    auto ponownie = PlikRejestru::wczytaj(po, &blad);
    sprawdz(ponownie.has_value());
    sprawdz(ponownie->zapisz() == po);
    sprawdz(ponownie->kluczIstnieje(klucz + QStringLiteral("\\ostatnie")));
    for (int i = 0; i < 3; ++i)
        sprawdz(ponownie->wartosc(klucz, nazwy[i]) == wartosci[i]);
    sprawdz(ponownie->wartosc(klucz, QStringLiteral("inna")) == staraWartosc);
    return 0;
}
