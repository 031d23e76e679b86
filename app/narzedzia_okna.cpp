#include "app/narzedzia_okna.h"
#include "app/form1.h"
#include "app/kopiuj_jako.h"
#include "app/polecenia.h"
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

void dodaj_polecenia_narzedzi(TForm1& okno, ListaPolecen& lista) {
    lista.oddziel();
    lista.dodaj_zmienne(QStringLiteral("Kopiuj &jako"),
                        [&okno](QMenu* menu) { dodaj_kopie(menu, okno, szablony_uzytkownika()); });
    lista.dodaj(QStringLiteral("Kontra&st…"), [&okno] { pokaz_kontrast(okno); });
    lista.dodaj(QStringLiteral("&Eksportuj paletę…"), [&okno] {
        eksportuj_palete(&okno, std::span(okno.zapamietane()).first(PALETA_WIERSZE * PALETA_KOLUMNY));
    });
    lista.dodaj(QStringLiteral("&Importuj paletę…"), [&okno] {
        if (const auto kolory = importuj_palete(&okno))
            zastap_zapamietane(okno, *kolory);
    });
}
