// Typing, copying and pasting the colour text.
#include "app/form1.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"

bool TForm1::parsuj_kolor(const QString&, TColor&) {
    return false;
}
void TForm1::BtnOKClick(TPUXButton*) {}
void TForm1::EdtKolorKeyPress(QLineEdit*, QChar) {}
void TForm1::btnkopiujClick(TPUXButton*) {}
void TForm1::btnwklejClick(TPUXButton*) {}
