#include "app/dostepnosc_okna.h"
#include "about/odnosnik.h"
#include "app/form1.h"
#include "app/kontrolka.h"
#include "colour/odczyty.h"
#include "colour/parsuj_kolor.h"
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
    // Either the water or the plain swatch shows, the same click on each. Its description is the
    // selected colour in the colour field's notation.
    OpisPowierzchni probka;
    probka.rola = QAccessible::Button;
    probka.akcje = {
        {QAccessibleActionInterface::pressAction(), QStringLiteral("Otwiera okno wyboru koloru")}};
    probka.opis = [&okno] {
        return odczyty_koloru(okno.kolor_wybrany())[okno.wybrany().RodzajKoloru() == RODZAJ_DELPHI ? 1 : 0];
    };
    opisz_powierzchnie(kontrolka<TPaintBox>(okno, "PnWoda"), probka);
    opisz_powierzchnie(kontrolka<TShape>(okno, "Kolor"), probka);

    OpisPowierzchni obraz;
    obraz.rola = QAccessible::Graphic;
    opisz_powierzchnie(kontrolka<TPaintBox>(okno, "PnBiel"), obraz);
    opisz_powierzchnie(kontrolka<TPaintBox>(okno, "PnRGB"), obraz);
    TPaintBox* zoom = kontrolka<TPaintBox>(okno, "PnZoom");
    opisz_powierzchnie(zoom, obraz);

    TPaintBox* box = kontrolka<TPaintBox>(okno, "pntZapamietane");
    OpisPowierzchni paleta;
    paleta.rola = QAccessible::List;
    paleta.czesci = PALETA_WIERSZE * PALETA_KOLUMNY;
    paleta.rolaCzesci = QAccessible::ListItem;
    paleta.prostokatCzesci = [box](int i) {
        return komorka_palety(i / PALETA_KOLUMNY, i % PALETA_KOLUMNY, box->size());
    };
    paleta.nazwaCzesci = [&okno](int i) {
        const int rodzaj = okno.wybrany().RodzajKoloru() == RODZAJ_DELPHI ? 1 : 0;
        return odczyty_koloru(okno.zapamietane()[std::size_t(i)])[std::size_t(rodzaj)];
    };
    paleta.wybranaCzesc = [&okno](int i) {
        return okno.zapamietane()[std::size_t(i)] == okno.kolor_wybrany();
    };
    paleta.akcjeCzesci = {
        {QStringLiteral("Select"), QStringLiteral("Wybiera ten kolor"), Qt::LeftButton},
        {QStringLiteral("Store"), QStringLiteral("Zapamiętuje tu wybrany kolor"), Qt::RightButton},
    };
    opisz_powierzchnie(box, paleta);

    // The sliders' values as their labels show them.
    opisz_suwak(kontrolka<QSlider>(okno, "trZoom"), [zoom](int v) {
        return podpis_zoom(rozmiar_zoom_dla(v, zoom->width(), zoom->height()).skalaX);
    });
    opisz_suwak(kontrolka<QSlider>(okno, "trJasnosc"),
                [](int v) { return QString::asprintf("%d%%", v * 2); });
    opisz_suwak(kontrolka<QSlider>(okno, "trKontrast"),
                [](int v) { return QString::asprintf("%d%%", v - 100); });

    // A switch clicked (by the mouse, a reader's action or the command menu) says its new state.
    for (const char* nazwa : {"btnPobieraj", "btnZoom", "BtnPineska"}) {
        TPUXButton* b = kontrolka<TPUXButton>(okno, nazwa);
        QObject::connect(b, &TPUXButton::OnClick, b, [b] { oglos_przelacznik(b); });
    }
}
