// The palette of remembered colours.
#include "app/form1.h"
#include "controls/dostepna_powierzchnia.h"
#include "controls/tpaintbox.h"
#include "palette/paleta.h"
#include <QPainter>

void TForm1::ustaw_domyslne_zapamietane() {
    Zapamietane = domyslne_zapamietane();
}

void TForm1::pntZapamietanePaint(TPaintBox* Sender, QPainter& canvas) {
    const qreal dpr = canvas.device()->devicePixelRatio();
    canvas.drawImage(0, 0, pamiec_palety_.obraz(Sender->size(), dpr, Zapamietane, kolor_wybrany()));
    // Painted after every change of what it shows: a screen reader hears of the cells that changed.
    zglos_zmiane_czesci(Sender);
}

void TForm1::pntZapamietaneMouseDown(TPaintBox* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers, int X,
                                     int Y) {
    const auto indeks = std::size_t(trafiona_komorka(QPoint(X, Y), Sender->size()).indeks());
    if (Button == Qt::LeftButton)
        wybierz_komorke(int(indeks));
    else if (Button == Qt::RightButton)
        zapamietaj_w_komorce(int(indeks));
    pntZapamietane->repaint();
}
