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

Polecenie kopia(TForm1& okno, const QString& tekst, const QString& nazwa) {
    Polecenie p;
    // After a tab, the menu shows the format's name in its column of shortcuts.
    p.nazwa = tekst + QLatin1Char('\t') + nazwa;
    p.wykonaj = [&okno, tekst] { kopiuj(&okno, tekst); };
    return p;
}

} // namespace

QList<SzablonKopii> szablony_uzytkownika() {
    try {
        return wczytaj_szablony();
    } catch (const ERegistryException&) {
        return {}; // said once at start, with the rest of the settings
    }
}

std::vector<Polecenie> polecenia_kopii(TForm1& okno, const QList<SzablonKopii>& szablony) {
    const TColor kolor = okno.kolor_wybrany();
    std::vector<Polecenie> p;
    for (const QString& nazwa : nazwy_formatow())
        if (const auto tekst = zapis_w_formacie(kolor, nazwa, szablony))
            p.push_back(kopia(okno, *tekst, nazwa));
    bool pierwszy = true;
    const QStringList wbudowane = nazwy_formatow();
    for (const SzablonKopii& s : szablony) {
        if (wbudowane.contains(s.nazwa))
            continue; // never used in a built-in format's place
        p.push_back(kopia(okno, wypelnij_szablon(s.wzor, kolor), s.nazwa));
        p.back().grupa = std::exchange(pierwszy, false);
    }
    return p;
}

void podlacz_menu_odczytow(TForm1& okno) {
    for (const char* nazwa : {"St1", "St2", "St3", "St4", "St5", "St6"}) {
        auto* odczyt = kontrolka<TStaticText>(okno, nazwa);
        odczyt->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(odczyt, &QWidget::customContextMenuRequested, &okno, [&okno, odczyt](QPoint gdzie) {
            std::vector<Polecenie> p = polecenia_kopii(okno, szablony_uzytkownika());
            const NazwaCss css = najblizsza_nazwa_css(okno.kolor_wybrany());
            p.push_back(kopia(okno, css.nazwa, QStringLiteral("najbliższa nazwa CSS")));
            p.back().grupa = true;
            zbuduj_menu(p, &okno)->popup(odczyt->mapToGlobal(gdzie));
        });
    }
}
