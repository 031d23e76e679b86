#include "settings/szablony_kopii.h"
#include <algorithm>

namespace {
QString nazwa(int i) {
    return QStringLiteral("nazwa%1").arg(i);
}
QString wzor(int i) {
    return QStringLiteral("wzor%1").arg(i);
}
const QString liczba = QStringLiteral("liczba");
// A count beyond this was not written by the program.
constexpr int najwiecej = 1000;
} // namespace

QList<SzablonKopii> wczytaj_szablony(const QString& plik) {
    TRegistry reg(plik);
    const QString klucz = QString::fromUtf16(KluczSzablonow);
    if (!reg.KeyExists(klucz) || !reg.OpenKey(klucz, false))
        return {};
    QList<SzablonKopii> wynik;
    int ile = 0;
    try {
        ile = reg.ValueExists(liczba) ? std::clamp(reg.ReadInteger(liczba), 0, najwiecej) : 0;
    } catch (const ERegistryException& e) {
        if (e.rodzaj() != ERegistryException::Rodzaj::Odczyt)
            throw;
    }
    for (int i = 1; i <= ile; ++i) {
        try {
            if (!reg.ValueExists(nazwa(i)) || !reg.ValueExists(wzor(i)))
                continue;
            SzablonKopii s{reg.ReadString(nazwa(i)), reg.ReadString(wzor(i))};
            if (!s.nazwa.isEmpty())
                wynik.append(std::move(s));
        } catch (const ERegistryException& e) {
            if (e.rodzaj() != ERegistryException::Rodzaj::Odczyt)
                throw;
        }
    }
    return wynik;
}

void zapisz_szablony(const QList<SzablonKopii>& szablony, const QString& plik) {
    TRegistry reg(plik);
    const QString klucz = QString::fromUtf16(KluczSzablonow);
    if (!reg.OpenKey(klucz, true))
        throw ERegistryException(ERegistryException::Rodzaj::Zapis,
                                 QStringLiteral("Failed to create key %1").arg(klucz), plik, 0,
                                 reg.LastError());
    int bylo = 0;
    try {
        bylo = reg.ValueExists(liczba) ? std::clamp(reg.ReadInteger(liczba), 0, najwiecej) : 0;
    } catch (const ERegistryException& e) {
        if (e.rodzaj() != ERegistryException::Rodzaj::Odczyt)
            throw;
    }
    const int ile = int(std::min<qsizetype>(szablony.size(), najwiecej));
    for (int i = 1; i <= ile; ++i) {
        reg.WriteString(nazwa(i), szablony[i - 1].nazwa);
        reg.WriteString(wzor(i), szablony[i - 1].wzor);
    }
    for (int i = ile + 1; i <= bylo; ++i) {
        reg.WriteString(nazwa(i), QString());
        reg.WriteString(wzor(i), QString());
    }
    reg.WriteInteger(liczba, ile);
    reg.CloseKey();
}
