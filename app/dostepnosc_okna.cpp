#include "app/dostepnosc_okna.h"
#include "about/odnosnik.h"
#include "app/form1.h"
#include "controls/dostepna_powierzchnia.h"
#include "controls/dostepny_przycisk.h"
#include "controls/dostepny_suwak.h"
#include "controls/ogloszenie.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"
#include "palette/paleta.h"
#include "panels/dostepny_chwytak.h"
#include "sampling/zoom.h"
#include <QAction>
#include <QFrame>
#include <QSlider>

namespace {

// The main window is the frame, as a top-level window is; its panels are groupings in it. Exposed as
// frames of their own, the panels would look like inactive windows, whose focus readers ignore.
QAccessibleInterface* fabryka_okna(const QString& klasa, QObject* o) {
    if (!o || !o->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(o);
    if (klasa == QLatin1String("TForm1"))
        return new QAccessibleWidget(w, QAccessible::Window);
    if (klasa == QLatin1String("QFrame") && qobject_cast<TForm1*>(w->parentWidget()) &&
        w->property("Hint").isValid())
        return new QAccessibleWidget(w, QAccessible::Grouping);
    return nullptr;
}

} // namespace

void zainstaluj_dostepnosc() {
    QAccessible::installFactory(fabryka_okna);
    QAccessible::installFactory(DostepnyPrzycisk::fabryka);
    QAccessible::installFactory(DostepnyChwytak::fabryka);
    QAccessible::installFactory(DostepnaPowierzchnia::fabryka);
    QAccessible::installFactory(DostepnySuwak::fabryka);
    QAccessible::installFactory(DostepnyOdnosnik::fabryka);
    QAccessible::installFactory(fabryka_ogloszen);
}

void opisz_dostepnosc(TForm1& okno) {
    // Either the water or the plain swatch shows, the same command on each. Its description is the
    // selected colour in the colour field's notation.
    OpisPowierzchni probka;
    probka.rola = QAccessible::Button;
    probka.akcje = {{QAccessibleActionInterface::pressAction(), QStringLiteral("Otwiera okno wyboru koloru"),
                     [a = okno.akcja_okno_koloru_](int) { a->trigger(); }}};
    probka.opis = [&okno] { return okno.tekst_koloru(okno.kolor_wybrany()); };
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
    paleta.nazwaCzesci = [&okno](int i) { return okno.nazwa_komorki(i); };
    paleta.wybranaCzesc = [&okno](int i) {
        return okno.zapamietane()[std::size_t(i)] == okno.kolor_wybrany();
    };
    paleta.akcjeCzesci = {
        {QStringLiteral("Select"), QStringLiteral("Wybiera ten kolor"),
         [&okno](int i) { okno.akcje_komorek_[std::size_t(i)].wybierz->trigger(); }},
        {QStringLiteral("Store"), QStringLiteral("Zapamiętuje tu wybrany kolor"),
         [&okno](int i) { okno.akcje_komorek_[std::size_t(i)].zapamietaj->trigger(); }},
    };
    opisz_powierzchnie(box, paleta);

    // The sliders' values as their labels show them.
    TPaintBox* zoom = okno.PnZoom;
    opisz_suwak(okno.trZoom, [zoom](int v) {
        return podpis_zoom(rozmiar_zoom_dla(v, zoom->width(), zoom->height()).skalaX);
    });
    opisz_suwak(okno.trJasnosc, [](int v) { return QString::asprintf("%d%%", v * 2); });
    opisz_suwak(okno.trKontrast, [](int v) { return QString::asprintf("%d%%", v - 100); });
}
