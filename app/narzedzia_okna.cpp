#include "app/narzedzia_okna.h"
#include "app/form1.h"
#include "app/kopiuj_jako.h"
#include "kontrast/okno_kontrastu.h"
#include "palette/okna_plikow_palety.h"
#include <algorithm>

void zastap_zapamietane(TForm1& okno, const std::vector<TColor>& kolory) {
    const std::size_t ile = std::min(kolory.size(), std::size_t(PALETA_WIERSZE * PALETA_KOLUMNY));
    std::copy_n(kolory.begin(), ile, okno.zapamietane().begin());
    okno.Odswiez(false);
}

OknoKontrastu* pokaz_kontrast(TForm1& okno, std::optional<TColor> przypnij) {
    auto* k = okno.findChild<OknoKontrastu*>(QString(), Qt::FindDirectChildrenOnly);
    if (!k) {
        k = new OknoKontrastu(&okno, [&okno](TColor c) {
            okno.ustaw_kolor_wybrany(c);
            okno.Odswiez(false);
        });
        k->ustaw_wybrany(okno.kolor_wybrany());
        k->przypnij(okno.kolor_wybrany());
        QObject::connect(&okno, &TForm1::odswiezony, k, &OknoKontrastu::ustaw_wybrany);
    }
    if (przypnij)
        k->przypnij(*przypnij);
    k->show();
    k->raise();
    k->activateWindow();
    return k;
}

std::vector<Polecenie> polecenia_narzedzi(TForm1& okno) {
    Polecenie jako;
    jako.nazwa = QStringLiteral("Kopiuj jako");
    jako.podpolecenia = polecenia_kopii(okno, szablony_uzytkownika());
    jako.grupa = true;
    Polecenie kontrast;
    kontrast.nazwa = QStringLiteral("Kontrast…");
    kontrast.wykonaj = [&okno] { pokaz_kontrast(okno); };
    Polecenie eksport;
    eksport.nazwa = QStringLiteral("Eksportuj paletę…");
    eksport.wykonaj = [&okno] {
        eksportuj_palete(&okno, std::span(okno.zapamietane()).first(PALETA_WIERSZE * PALETA_KOLUMNY));
    };
    Polecenie wczytanie;
    wczytanie.nazwa = QStringLiteral("Importuj paletę…");
    wczytanie.wykonaj = [&okno] {
        if (const auto kolory = importuj_palete(&okno))
            zastap_zapamietane(okno, *kolory);
    };
    return {jako, kontrast, eksport, wczytanie};
}
