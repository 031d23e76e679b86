// The palette of remembered colours.
#include "app/form1.h"
#include "controls/tpaintbox.h"
#include "palette/paleta.h"

void TForm1::ustaw_domyslne_zapamietane() {
    Zapamietane = domyslne_zapamietane();
}

void TForm1::pntZapamietanePaint(TPaintBox* Sender, QPainter& canvas) {
    rysuj_palete(canvas, Sender->size(), Zapamietane, kolorWybrany());
}

void TForm1::pntZapamietaneMouseDown(TPaintBox* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers, int X,
                                     int Y) {
    const auto indeks = std::size_t(trafiona_komorka(QPoint(X, Y), Sender->size()).indeks());
    if (Button == Qt::LeftButton) {
        ustawKolorWybrany(Zapamietane[indeks]);
        Odswiez(false);
    } else if (Button == Qt::RightButton) {
        Zapamietane[indeks] = kolorWybrany();
        Odswiez(false);
    }
    pntZapamietane->repaint();
}
