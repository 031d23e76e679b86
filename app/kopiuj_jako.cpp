#include "app/kopiuj_jako.h"
#include "app/form1.h"
#include "app/kontrolka.h"
#include "colour/nazwy_css.h"
#include "controls/ogloszenie.h"
#include "controls/tstatictext.h"
#include "settings/szablony_kopii.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace {

void kopiuj(QWidget* okno, const QString& tekst) {
    QGuiApplication::clipboard()->setText(tekst);
    oglos(okno, QStringLiteral("Skopiowano: %1").arg(tekst));
}

QAction* kopia(QMenu* menu, TForm1& okno, const QString& tekst, const QString& nazwa) {
    // After a tab, the menu shows the format's name in its column of shortcuts.
    return menu->addAction(tekst + QLatin1Char('\t') + nazwa, &okno,
                           [&okno, tekst] { kopiuj(&okno, tekst); });
}

} // namespace

QList<SzablonKopii> szablony_uzytkownika() {
    try {
        return wczytaj_szablony();
    } catch (const ERegistryException&) {
        return {}; // said once at start, with the rest of the settings
    }
}

void dodaj_kopie(QMenu* menu, TForm1& okno, const QList<SzablonKopii>& szablony) {
    const TColor kolor = okno.kolor_wybrany();
    for (const QString& nazwa : nazwy_formatow())
        if (const auto tekst = zapis_w_formacie(kolor, nazwa, szablony))
            kopia(menu, okno, *tekst, nazwa);
    bool pierwszy = true;
    const QStringList wbudowane = nazwy_formatow();
    for (const SzablonKopii& s : szablony) {
        if (wbudowane.contains(s.nazwa))
            continue; // never used in a built-in format's place
        if (std::exchange(pierwszy, false))
            menu->addSeparator();
        kopia(menu, okno, wypelnij_szablon(s.wzor, kolor), s.nazwa);
    }
}

void podlacz_menu_odczytow(TForm1& okno) {
    for (const char* nazwa : {"St1", "St2", "St3", "St4", "St5", "St6"}) {
        auto* odczyt = kontrolka<TStaticText>(okno, nazwa);
        odczyt->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(odczyt, &QWidget::customContextMenuRequested, &okno, [&okno, odczyt](QPoint gdzie) {
            auto* menu = new QMenu(&okno);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            dodaj_kopie(menu, okno, szablony_uzytkownika());
            menu->addSeparator();
            const NazwaCss css = najblizsza_nazwa_css(okno.kolor_wybrany());
            kopia(menu, okno, css.nazwa, QStringLiteral("najbliższa nazwa CSS"));
            menu->popup(odczyt->mapToGlobal(gdzie));
        });
    }
}
