// The window's commands: what its buttons, keys, command menu and screen reader actions run.
#include "app/form1.h"
#include "app/narzedzia_okna.h"
#include "app/polecenia.h"
#include "colour/odczyty.h"
#include "colour/parsuj_kolor.h"
#include "controls/ogloszenie.h"
#include "controls/tedit.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"
#include "panels/tchwytak.h"
#include <QAction>
#include <QFrame>

QString TForm1::tekst_koloru(TColor kolor) const {
    return odczyty_koloru(kolor)[wybrany_.RodzajKoloru() == RODZAJ_DELPHI ? 1 : 0];
}

QString TForm1::nazwa_komorki(int i) const {
    return QStringLiteral("komórka %1 z %2: %3")
        .arg(i + 1)
        .arg(PALETA_WIERSZE * PALETA_KOLUMNY)
        .arg(tekst_koloru(Zapamietane[std::size_t(i)]));
}

void TForm1::wybierz_komorke(int i) {
    ustaw_kolor_wybrany(Zapamietane[std::size_t(i)]);
    Odswiez(false);
}

void TForm1::zapamietaj_w_komorce(int i) {
    Zapamietane[std::size_t(i)] = kolor_wybrany();
    Odswiez(false);
}

void TForm1::zbuduj_polecenia() {
    polecenia_ = std::make_unique<ListaPolecen>(this);
    ListaPolecen& p = *polecenia_;
    const auto przelacznik = [&](TPUXButton* b, const QString& nazwa) {
        QAction* a = p.dodaj_przelacznik(
            nazwa, [b] { b->click(); }, [b] { return b->Down(); });
        // Every change of the button, whoever made it, shows in the tick.
        connect(b, &TPUXButton::przelaczony, a, &QAction::setChecked);
        return a;
    };
    akcja_pobieraj_ =
        przelacznik(btnPobieraj, QStringLiteral("&Pobierz kolor z ekranu, wskazując kursorem myszy\tShift"));
    akcja_zoom_ = przelacznik(btnZoom, QStringLiteral("Powiększ &fragment ekranu pod kursorem myszy\tCtrl"));
    przelacznik(BtnPineska, QStringLiteral("&Zawsze na wierzchu"));
    p.dodaj(QStringLiteral("&O programie"), [this] { Pomoc->click(); });

    p.oddziel();
    akcja_okno_koloru_ = p.dodaj(QStringLiteral("Okno wy&boru koloru"), [this] {
        KolorMouseDown(Kolor, Qt::LeftButton, {}, 0, 0);
        oglos(this, QStringLiteral("Wybrany kolor: ") + tekst_koloru(kolor_wybrany()));
    });
    p.dodaj(QStringLiteral("Z&atwierdź wpisany kolor"), [this] {
        oglos(this, (zatwierdz_wpis() ? QStringLiteral("Zatwierdzono: ")
                                      : QStringLiteral("To nie jest kolor, został: ")) +
                        tekst_koloru(kolor_wybrany()));
    });
    // The field, when it has the focus, keeps these keys for its own text.
    p.dodaj(
        QStringLiteral("&Kopiuj kolor do schowka"),
        [this] {
            btnkopiujClick(btnkopiuj);
            oglos(this, QStringLiteral("Skopiowano: ") + EdtKolor->text());
        },
        QKeySequence::Copy);
    p.dodaj(
        QStringLiteral("&Wklej kolor ze schowka"),
        [this] {
            oglos(this, (wklej_kolor() ? QStringLiteral("Wklejono: ")
                                       : QStringLiteral("W schowku nie ma koloru, został: ")) +
                            tekst_koloru(kolor_wybrany()));
        },
        QKeySequence::Paste);

    // Each panel, ticked while unfolded; it folds or unfolds it, as the click on its bar does.
    p.oddziel();
    ListaPolecen& panele = p.podmenu(QStringLiteral("Pa&nele"));
    const char* const tytuly[] = {"N&awigacja", "&Wybrany kolor", "Wartości &kolorów", "&Paski RGB",
                                  "&Gradienty", "&Zoom",          "&Efekty zoom",      "Zapa&miętane kolory"};
    const auto bar_panelu = [this](const QFrame* panel) -> TChwytak* {
        for (TChwytak* bar : panele_.Chwytaki())
            if (bar->Chwyta() == panel)
                return bar;
        return nullptr;
    };
    int n = 0;
    for (QFrame* panel :
         {pnlGuziki, pnlKolor, pnlKolory, pnlSuwakRGB, pnlGradienty, pnlZoom, pnlEfekty, pnlZapamietane}) {
        const QString tytul = QString::fromUtf8(tytuly[n++]);
        panele.dodaj_przelacznik(
            tytul, [bar = bar_panelu(panel)] { bar->PrzelaczIOglos(); },
            [bar = bar_panelu(panel)] { return !bar->PomniejszonaWys(); });
    }

    dodaj_polecenia_narzedzi(*this, p);

    // One submenu per remembered colour, named by its place and colour.
    ListaPolecen& paleta = p.podmenu(QStringLiteral("Zapamię&tane kolory"));
    for (int i = 0; i < PALETA_WIERSZE * PALETA_KOLUMNY; ++i) {
        QAction* tytul = nullptr;
        ListaPolecen& komorka = paleta.podmenu(nazwa_komorki(i), &tytul);
        akcje_komorek_[std::size_t(i)].wybierz =
            komorka.dodaj(QStringLiteral("&Wybierz ten kolor"), [this, i] {
                wybierz_komorke(i);
                oglos(this, QStringLiteral("Wybrany kolor: ") + tekst_koloru(kolor_wybrany()));
            });
        akcje_komorek_[std::size_t(i)]
            .zapamietaj = komorka.dodaj(QStringLiteral("&Zapamiętaj tu wybrany kolor"), [this, i] {
            zapamietaj_w_komorce(i);
            oglos(
                this,
                QStringLiteral("Zapamiętano w komórce %1: %2").arg(i + 1).arg(tekst_koloru(kolor_wybrany())));
        });
        komorka.dodaj(QStringLiteral("&Przypnij ten kolor w oknie kontrastu"),
                      [this, i] { pokaz_kontrast(*this, Zapamietane[std::size_t(i)]); });
        // The cells' names follow their colours and the notation; a digit picks one of the first nine.
        komorka.przed_pokazaniem = [this, tytul, i] {
            QString nazwa = nazwa_komorki(i);
            if (i < 9)
                nazwa.insert(nazwa.indexOf(QLatin1Char(' ')) + 1, QLatin1Char('&'));
            tytul->setText(nazwa);
        };
    }

    // The toggles' new state is said however they were switched: a click, a key or a command.
    connect(btnPobieraj, &TPUXButton::OnClick, this, [this] {
        QString tekst = btnPobieraj->toolTip() +
                        (btnPobieraj->Down() ? QStringLiteral(": włączone") : QStringLiteral(": wyłączone"));
        if (!btnPobieraj->Down())
            tekst += QStringLiteral(", kolor ") + tekst_koloru(kolor_wybrany());
        oglos(this, tekst);
    });
    for (TPUXButton* b : {btnZoom, BtnPineska})
        connect(b, &TPUXButton::OnClick, b, [b] { oglos_przelacznik(b); });
}
