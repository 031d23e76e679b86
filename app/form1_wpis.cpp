// Typing, copying and pasting the colour text.
#include "app/form1.h"
#include "colour/parsuj_kolor.h"
#include "controls/tpuxbutton.h"
#include <QLineEdit>
#include <QRadioButton>

bool TForm1::parsuj_kolor(const QString& text, TColor& colour) {
    // The notation follows the radio buttons at every parse, whatever RodzajKoloru held.
    wybrany_.ustawRodzajKoloru(rbtnKolHTML->isChecked() ? RODZAJ_HTML : RODZAJ_DELPHI);
    auto wynik = parsuj_tekst_koloru(text, wybrany_.RodzajKoloru());
    // The digits typed without the notation's sign are taken as meant in it.
    const QChar znak = wybrany_.RodzajKoloru() == RODZAJ_HTML ? QLatin1Char('#') : QLatin1Char('$');
    if (!wynik && !text.trimmed().startsWith(znak))
        wynik = parsuj_tekst_koloru(QString(znak) + text.trimmed(), wybrany_.RodzajKoloru());
    if (!wynik)
        return false;
    colour = *wynik;
    return true;
}

bool TForm1::zatwierdz_wpis() {
    TColor kolor = kolor_wybrany();
    const bool przyjety = parsuj_kolor(EdtKolor->text(), kolor);
    if (przyjety)
        ustaw_kolor_wybrany(kolor);
    // Also after a rejection: the field then shows the current colour again.
    Odswiez(false);
    return przyjety;
}

void TForm1::BtnOKClick(TPUXButton*) {
    zatwierdz_wpis();
}

void TForm1::EdtKolorKeyPress(QLineEdit*, QChar Key) {
    // The key is not consumed; the field still gets its own Enter.
    if (Key.unicode() == 13)
        BtnOKClick(BtnOK);
}

void TForm1::btnkopiujClick(TPUXButton*) {
    EdtKolor->selectAll();
    EdtKolor->copy();
}

bool TForm1::wklej_kolor() {
    EdtKolor->clear();
    EdtKolor->paste();
    return zatwierdz_wpis();
}

void TForm1::btnwklejClick(TPUXButton*) {
    wklej_kolor();
}
