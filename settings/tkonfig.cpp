#include "settings/tkonfig.h"
#include "settings/rejestr.h"
#include <QtEndian>
#include <optional>

TKonfig::TKonfig(QString klucz, QString plik)
    : Klucz(std::move(klucz)), plik_(plik.isEmpty() ? sciezka_pliku_ustawien() : std::move(plik)) {}

void TKonfig::DodajOkno(TOknoKonfigu* Okno) {
    Okna.append(Okno);
}

void TKonfig::DodajInteger(const QString& Nazwa, qint32* Zmienna, qint32 Domyslna) {
    Integery.push_back(std::make_unique<TIntegeryLista>(TIntegeryLista{Zmienna, Domyslna, Nazwa}));
}

void TKonfig::DodajBoolean(const QString& Nazwa, bool* Zmienna, bool Domyslna) {
    Booleany.push_back(std::make_unique<TBooleanyLista>(TBooleanyLista{Zmienna, Domyslna, Nazwa}));
}

void TKonfig::DodajColor(const QString& Nazwa, TColor* Zmienna, TColor Domyslna) {
    Colory.push_back(std::make_unique<TColoryLista>(TColoryLista{Zmienna, Domyslna, Nazwa}));
}

void TKonfig::DodajString(const QString& Nazwa, QString* Zmienna, const QString& Domyslna) {
    Stringi.push_back(std::make_unique<TStringiLista>(TStringiLista{Zmienna, Domyslna, Nazwa}));
}

namespace {
QString nazwa_okna(qsizetype n, const char* co) {
    return QStringLiteral("okno%1 %2").arg(n).arg(QLatin1String(co));
}
} // namespace

void TKonfig::Wczytaj() {
    wczytane_ = 0;
    TRegistry reg(plik_);
    if (!reg.OpenKey(sciezka(), true))
        throw ERegistryException(ERegistryException::Rodzaj::Zapis,
                                 QStringLiteral("Failed to create key %1").arg(sciezka()), plik_, 0,
                                 reg.LastError());
    // A value that cannot be read falls back to its default alone, so that one bad value costs
    // nothing else; the first such error goes to the caller once everything else is loaded.
    std::optional<ERegistryException> blad;
    auto czytaj = [&](const QString& nazwa, auto domyslna, auto odczyt) -> decltype(domyslna) {
        if (!reg.ValueExists(nazwa))
            return domyslna;
        try {
            return odczyt(nazwa);
        } catch (const ERegistryException& e) {
            if (e.rodzaj() != ERegistryException::Rodzaj::Odczyt)
                throw;
            if (!blad)
                blad = e;
            return domyslna;
        }
    };
    auto integer = [&](const QString& nazwa, qint32 domyslna) {
        return czytaj(nazwa, domyslna, [&](const QString& n) { return reg.ReadInteger(n); });
    };

    for (qsizetype n = 0; n < Okna.size(); ++n) {
        TOknoKonfigu* okno = Okna[n];
        const TProstokat teraz = okno->prostokat();
        TProstokat r;
        r.Right = integer(nazwa_okna(n, "Right"), teraz.Right);
        r.Bottom = integer(nazwa_okna(n, "Bottom"), teraz.Bottom);
        r.Left = integer(nazwa_okna(n, "Left"), teraz.Left);
        r.Top = integer(nazwa_okna(n, "Top"), teraz.Top);
        const qint32 stan = integer(nazwa_okna(n, "State"), 0);
        okno->ustawNormalnyProstokat(r);
        if (stan == 1) {
            okno->pokaz();
            okno->minimalizujAplikacje();
        } else {
            okno->ustawStan(stan);
        }
    }

    for (const auto& b : Integery) {
        *b->Zmienna = integer(b->Nazwa, b->Domyslna);
        ++wczytane_;
    }
    for (const auto& b : Booleany) {
        *b->Zmienna = czytaj(b->Nazwa, b->Domyslna, [&](const QString& n) { return reg.ReadBool(n); });
        ++wczytane_;
    }
    for (const auto& b : Colory) {
        *b->Zmienna = czytaj(b->Nazwa, b->Domyslna, [&](const QString& n) {
            // A shorter value fills the low bytes; the rest stay zero.
            uchar bajty[4] = {};
            reg.ReadBinaryData(n, bajty, 4);
            return TColor(qFromLittleEndian<quint32>(bajty));
        });
        ++wczytane_;
    }
    for (const auto& b : Stringi) {
        *b->Zmienna = czytaj(b->Nazwa, b->Domyslna, [&](const QString& n) { return reg.ReadString(n); });
        ++wczytane_;
    }
    reg.CloseKey();
    if (blad)
        throw *blad;
}

void TKonfig::UzupelnijDomyslne() {
    std::size_t i = 0;
    for (const auto& b : Integery)
        if (i++ >= wczytane_)
            *b->Zmienna = b->Domyslna;
    for (const auto& b : Booleany)
        if (i++ >= wczytane_)
            *b->Zmienna = b->Domyslna;
    for (const auto& b : Colory)
        if (i++ >= wczytane_)
            *b->Zmienna = b->Domyslna;
    for (const auto& b : Stringi)
        if (i++ >= wczytane_)
            *b->Zmienna = b->Domyslna;
}

void TKonfig::Zapisz() {
    TRegistry reg(plik_);
    const QString klucz = sciezka();
    const QString ostatnie = klucz + QStringLiteral("\\ostatnie");
    if (!reg.KeyExists(klucz))
        reg.CreateKey(klucz);
    if (!reg.KeyExists(ostatnie))
        reg.CreateKey(ostatnie);
    if (!reg.OpenKey(klucz, true))
        return;

    for (qsizetype n = 0; n < Okna.size(); ++n) {
        TOknoKonfigu* okno = Okna[n];
        const TProstokat r = okno->normalnyProstokat();
        reg.WriteInteger(nazwa_okna(n, "Right"), r.Right);
        reg.WriteInteger(nazwa_okna(n, "Bottom"), r.Bottom);
        reg.WriteInteger(nazwa_okna(n, "Left"), r.Left);
        reg.WriteInteger(nazwa_okna(n, "Top"), r.Top);
        // Closed while minimised: it is to come back normal.
        reg.WriteInteger(nazwa_okna(n, "State"), okno->aplikacjaZminimalizowana() ? 0 : okno->stan());
    }
    for (const auto& b : Integery)
        reg.WriteInteger(b->Nazwa, *b->Zmienna);
    for (const auto& b : Booleany)
        reg.WriteBool(b->Nazwa, *b->Zmienna);
    for (const auto& b : Colory) {
        uchar bajty[4];
        qToLittleEndian<quint32>(*b->Zmienna, bajty);
        reg.WriteBinaryData(b->Nazwa, bajty, 4);
    }
    for (const auto& b : Stringi)
        reg.WriteString(b->Nazwa, *b->Zmienna);
    reg.CloseKey();
}
