// Typing, copying and pasting the colour text.
#include "app/form1.h"
#include "colour/parsuj_kolor.h"
#include "controls/tpuxbutton.h"
#include <QLineEdit>
#include <QRadioButton>

bool TForm1::parsuj_kolor(const QString& text, TColor& colour) {
    // The notation follows the radio buttons at every parse, whatever RodzajKoloru held.
    wybrany_.ustawRodzajKoloru(rbtnKolHTML->isChecked() ? RODZAJ_HTML : RODZAJ_DELPHI);
    const auto wynik = parsuj_tekst_koloru(text, wybrany_.RodzajKoloru());
    if (!wynik)
        return false;
    colour = *wynik;
    return true;
}

void TForm1::BtnOKClick(TPUXButton*) {
    TColor kolor = kolor_wybrany();
    if (parsuj_kolor(EdtKolor->text(), kolor))
        ustaw_kolor_wybrany(kolor);
    // Also after a rejection: the field then shows the current colour again.
    Odswiez(false);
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

void TForm1::btnwklejClick(TPUXButton*) {
    EdtKolor->clear();
    EdtKolor->paste();
    BtnOKClick(BtnOK);
}
