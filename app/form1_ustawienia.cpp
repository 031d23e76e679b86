// Settings that survive a restart: binding, loading, applying and saving them.
#include "app/form1.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"
#include "panels/tchwytak.h"
#include "screen/ekran.h"
#include "settings/okno_widget.h"
#include "settings/rejestr.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QMessageBox>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <cstdio>

namespace {

// A warning that does not hold up the caller; it goes when the user dismisses it.
void ostrzez(QWidget* rodzic, const QString& tekst) {
    auto* okno =
        new QMessageBox(QMessageBox::Warning, QStringLiteral("Ustawienia"), tekst, QMessageBox::Ok, rodzic);
    okno->setObjectName(QStringLiteral("OstrzezenieUstawien"));
    okno->setAttribute(Qt::WA_DeleteOnClose);
    okno->setWindowModality(Qt::NonModal);
    okno->show();
}

void na_stderr(const QString& linia) {
    std::fprintf(stderr, "pelmora: %s\n", qPrintable(linia));
    std::fflush(stderr);
}

} // namespace

void TForm1::utworz_konfig() {
    Konfig = std::make_unique<TKonfig>(QStringLiteral("Pelmora"));
    okno_konfigu_ = std::make_unique<TOknoWidget>(this);
    Konfig->DodajOkno(okno_konfigu_.get());
}

void TForm1::Start() {
    // 1. Bindings, in the order of the settings table.
    Konfig->DodajInteger(QStringLiteral("rodzajkoloru"), &ust_.rodzajkoloru, 0);
    Konfig->DodajBoolean(QStringLiteral("pobierajkolor"), &ust_.pobierajkolor, true);
    Konfig->DodajBoolean(QStringLiteral("zoom"), &ust_.zoom, true);
    Konfig->DodajBoolean(QStringLiteral("zawszenawierzchu"), &ust_.zawszenawierzchu, false);
    Konfig->DodajBoolean(QStringLiteral("animacja"), &ust_.animacja, true);
    Konfig->DodajBoolean(QStringLiteral("animacja2"), &ust_.animacja2, true);
    Konfig->DodajBoolean(QStringLiteral("negatyw"), &ust_.negatyw, false);
    Konfig->DodajBoolean(QStringLiteral("skalaszarosci"), &ust_.skalaszarosci, false);
    Konfig->DodajBoolean(QStringLiteral("czarnobialy"), &ust_.czarnobialy, false);
    Konfig->DodajBoolean(QStringLiteral("jasnosckontast"), &ust_.jasnosckontast, false);
    Konfig->DodajInteger(QStringLiteral("pozzoom"), &ust_.pozzoom, 10);
    Konfig->DodajInteger(QStringLiteral("pozjas"), &ust_.pozjas, 0);
    Konfig->DodajInteger(QStringLiteral("pozkont"), &ust_.pozkont, 50);
    for (std::size_t n = 0; n < Zapamietane.size(); ++n)
        Konfig->DodajColor(QStringLiteral("Kolor%1").arg(n), &Zapamietane[n], Zapamietane[n]);
    Konfig->DodajColor(QStringLiteral("KolorWybrany"), &ust_.KolorWybrany, 0xFFFFFF);
    for (std::size_t i = 0; i < panele_.Zwiniete().size(); ++i)
        Konfig->DodajBoolean(QStringLiteral("Panel%1").arg(i), &panele_.Zwiniete()[i], false);
    Konfig->DodajString(QStringLiteral("tokenportalu"), &ust_.tokenportalu, QString());

    // 2. A file that cannot be loaded must not stop the program: it starts from the defaults for
    // whatever was not loaded, and the file is kept aside so that the first save does not destroy it.
    // Without such a copy the file is not written over at close. A file or folder that cannot be read
    // at all leaves the settings as they were before loading, and is not touched either.
    try {
        Konfig->Wczytaj();
    } catch (const ERegistryException& e) {
        const auto rodzaj = e.rodzaj();
        const bool nieosiagalny =
            rodzaj == ERegistryException::Rodzaj::Niedostepny || rodzaj == ERegistryException::Rodzaj::Zapis;
        QString kopia, przyczyna;
        if (!nieosiagalny) {
            Konfig->UzupelnijDomyslne();
            kopia =
                zachowaj_uszkodzony_plik(e.plik(), rodzaj == ERegistryException::Rodzaj::Plik, &przyczyna);
        }
        zapis_ustawien_ = !kopia.isEmpty();
        QString tekst = QStringLiteral("Nie udało się wczytać ustawień:\n%1\n\n").arg(e.opis());
        if (nieosiagalny) {
            na_stderr(QStringLiteral("settings not loaded: %1; they can be neither read nor kept there, "
                                     "nothing will be saved at close")
                          .arg(e.opis()));
            tekst += QStringLiteral("Ustawień nie można tam ani odczytać, ani zachować. Program działa bez "
                                    "nich i przy zamknięciu niczego nie zapisze.");
        } else if (!kopia.isEmpty()) {
            na_stderr(QStringLiteral("settings not loaded: %1; defaults used, the file kept as %2")
                          .arg(e.opis(), kopia));
            tekst += QStringLiteral("Program użyje ustawień domyślnych w miejsce tych, których nie wczytał."
                                    "\nDotychczasowy plik zachowano jako %1.")
                         .arg(kopia);
        } else {
            na_stderr(QStringLiteral("settings not loaded: %1; defaults used; no copy of the file could be "
                                     "kept (%2), so it is left as it is and nothing will be saved at close")
                          .arg(e.opis(), przyczyna));
            tekst += QStringLiteral("Program użyje ustawień domyślnych w miejsce tych, których nie wczytał."
                                    "\nNie udało się zachować kopii pliku (%1), więc plik zostanie bez "
                                    "zmian: przy zamknięciu program niczego nie zapisze.")
                         .arg(przyczyna);
        }
        // Shown once the window is up.
        QTimer::singleShot(0, this, [this, tekst] { ostrzez(this, tekst); });
    }

    // The screen of a Wayland desktop asks the portal with the last permission's token, and tells
    // the user, without stopping the window, what it cannot read.
    WiezEkranu wiez;
    wiez.komunikat = [this](const QString& tekst) {
        na_stderr(tekst);
        auto* okno = new QMessageBox(QMessageBox::Information, QStringLiteral("Pelmora"), tekst,
                                     QMessageBox::Ok, this);
        okno->setObjectName(QStringLiteral("KomunikatEkranu"));
        okno->setAttribute(Qt::WA_DeleteOnClose);
        okno->setWindowModality(Qt::NonModal);
        okno->show();
    };
    wiez.token = ust_.tokenportalu;
    wiez.nowyToken = [this](const QString& t) { ust_.tokenportalu = t; };
    wiez.oknoRodzica = [this] { return okno_dla_portalu(windowHandle()); };
    ekran().ustawWiez(std::move(wiez));

    // 3. The notation; the Delphi button's handler stores its Tag, 1.
    if (ust_.rodzajkoloru != 0)
        rbtnKolDelphi->setChecked(true);
    else
        rbtnKolHTML->setChecked(true);
    // 4.-6. Setting Down runs no handler, so each is called.
    btnPobieraj->setDown(ust_.pobierajkolor);
    btnPobierajClick(btnPobieraj);
    btnZoom->setDown(ust_.zoom);
    btnZoomClick(btnZoom);
    BtnPineska->setDown(ust_.zawszenawierzchu);
    BtnPineskaClick(BtnPineska);
    // 7.-10. Check boxes and track bars run their handlers when their state changes.
    chRuch->setChecked(ust_.animacja);
    chRuch2->setEnabled(chRuch->isChecked());
    chRuch2->setChecked(ust_.animacja2);
    chkInwers->setChecked(ust_.negatyw);
    chkSzarosc->setChecked(ust_.skalaszarosci);
    chkBW->setChecked(ust_.czarnobialy);
    chkJasKontr->setChecked(ust_.jasnosckontast);
    trZoom->setValue(ust_.pozzoom);
    trJasnosc->setValue(ust_.pozjas);
    trKontrast->setValue(ust_.pozkont);
    // 11.-12.
    ustaw_kolor_wybrany(ust_.KolorWybrany);
    Odswiez(false);
    // 13. Each bar that changes posts its own layout request.
    panele_.przywrocZwiniete();
    // 14.
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(WM_UKLAD)));
}

void TForm1::FormClose() {
    ust_.KolorWybrany = kolor_wybrany();
    ekran().ustawWiez({});
    panele_.zapamietajZwiniete();
    // Said at start already.
    if (!zapis_ustawien_)
        return;
    // A failed save leaves the old file whole; the program still ends.
    try {
        Konfig->Zapisz();
    } catch (const ERegistryException& e) {
        na_stderr(QStringLiteral("settings not saved: %1").arg(e.opis()));
        // Without a parent it keeps the program alive until it is read.
        if (!zamykanie_sygnalem_)
            ostrzez(nullptr, QStringLiteral("Nie udało się zapisać ustawień:\n%1\n\nPoprzedni plik ustawień "
                                            "pozostał bez zmian.")
                                 .arg(e.opis()));
    }
}

void TForm1::zamknij_na_sygnal() {
    zamykanie_sygnalem_ = true;
    close();
}
