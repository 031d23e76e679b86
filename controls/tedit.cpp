#include "controls/tedit.h"
#include "odmalowanie/odmaluj.h"

void TEdit::setTextNow(const QString& tekst) {
    zmien_i_odmaluj_teraz(this, [&] { setText(tekst); });
}
