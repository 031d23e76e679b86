#include "app/dostepnosc_okna.h"
#include "app/form1.h"
#include "colour/odczyty.h"
#include "colour/parsuj_kolor.h"
#include "controls/dostepna_powierzchnia.h"
#include "controls/dostepny_przycisk.h"
#include "controls/tpaintbox.h"
#include "controls/tshape.h"
#include "palette/paleta.h"
#include "panels/dostepny_chwytak.h"

void zainstaluj_dostepnosc() {
    QAccessible::installFactory(DostepnyPrzycisk::fabryka);
    QAccessible::installFactory(DostepnyChwytak::fabryka);
    QAccessible::installFactory(DostepnaPowierzchnia::fabryka);
}

void opisz_dostepnosc(TForm1& okno) {
    // Either the water or the plain swatch shows, the same click on each.
    OpisPowierzchni probka;
    probka.rola = QAccessible::Button;
    probka.akcje = {
        {QAccessibleActionInterface::pressAction(), QStringLiteral("Otwiera okno wyboru koloru")}};
    opisz_powierzchnie(okno.PnWoda, probka);
    opisz_powierzchnie(okno.Kolor, probka);

    OpisPowierzchni obraz;
    obraz.rola = QAccessible::Graphic;
    opisz_powierzchnie(okno.PnBiel, obraz);
    opisz_powierzchnie(okno.PnRGB, obraz);
    opisz_powierzchnie(okno.PnZoom, obraz);

    TPaintBox* box = okno.pntZapamietane;
    OpisPowierzchni paleta;
    paleta.rola = QAccessible::List;
    paleta.czesci = PALETA_WIERSZE * PALETA_KOLUMNY;
    paleta.rolaCzesci = QAccessible::ListItem;
    paleta.prostokatCzesci = [box](int i) {
        return komorka_palety(i / PALETA_KOLUMNY, i % PALETA_KOLUMNY, box->size());
    };
    paleta.nazwaCzesci = [&okno](int i) {
        const int rodzaj = okno.wybrany().RodzajKoloru() == RODZAJ_DELPHI ? 1 : 0;
        return odczyty_koloru(okno.Zapamietane[std::size_t(i)])[std::size_t(rodzaj)];
    };
    paleta.wybranaCzesc = [&okno](int i) { return okno.Zapamietane[std::size_t(i)] == okno.kolorWybrany(); };
    paleta.akcjeCzesci = {
        {QStringLiteral("Select"), QStringLiteral("Wybiera ten kolor"), Qt::LeftButton},
        {QStringLiteral("Store"), QStringLiteral("Zapamiętuje tu wybrany kolor"), Qt::RightButton},
    };
    opisz_powierzchnie(box, paleta);
}
