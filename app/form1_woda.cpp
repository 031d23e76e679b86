// The rippling water over the swatch.
#include "app/form1.h"
#include "app/slad_wskaznika.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"
#include "screen/ekran.h"
#include <QCheckBox>
#include <QPainter>
#include <QTimer>

namespace {

// The topmost control of the program under the cursor, disabled ones included, must be the box
// itself; another window or control over it, or an unreadable cursor, means no. While the window's
// own events know where the pointer is, the server is not asked; else the window under the cursor
// comes with the cursor's own read, so the check asks the server nothing more.
bool kursor_nad_kontrolka(EkranDostep& ekran, const QWidget* kontrolka, const SladWskaznika& slad) {
    const QWidget* okno = kontrolka->window();
    const bool ze_zdarzen = ekran.wskaznikWZdarzeniachOkien();
    if (ze_zdarzen && !slad.mozeBycNad(kontrolka))
        return false;
    QPoint punkt;
    if (const std::optional<QPointF> p = ze_zdarzen ? slad.pozycja() : std::nullopt) {
        punkt = okno->mapFromGlobal(*p).toPoint();
    } else {
        const std::optional<QPoint> kursor = ekran.pozycjaKursora();
        if (!kursor || !ekran.kursorNadOknem(okno->windowHandle()))
            return false;
        punkt = okno->mapFromGlobal(punkt_logiczny(*kursor));
    }
    const QWidget* pod = okno->childAt(punkt);
    return (pod ? pod : okno) == kontrolka;
}

} // namespace

void TForm1::inicjuj_wode() {
    woda_.inicjuj(PnWoda->size());
}

void TForm1::TimerWodaTimer() {
    // The check mark itself, not its persisted copy, says whether it rains.
    woda_.takt(kursor_nad_kontrolka(ekran(), PnWoda, *slad_), chRuch2->isChecked());
    PnWoda->repaintNow();
}

void TForm1::PnWodaMouseMove(TPaintBox*, Qt::KeyboardModifiers, int X, int Y) {
    woda_.ruch(QPoint(X, Y), kursor_nad_kontrolka(ekran(), PnWoda, *slad_));
}

void TForm1::PnWodaMouseDown(TPaintBox*, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    KolorMouseDown(Kolor, Button, Shift, X, Y);
}

void TForm1::PnWodaPaint(TPaintBox*, QPainter& canvas) {
    canvas.drawImage(0, 0, woda_.rysuj(wybrany_.KolorR(), wybrany_.KolorG(), wybrany_.KolorB()));
}

void TForm1::chRuchClick(QCheckBox* Sender) {
    const bool c = Sender->isChecked();
    ust_.animacja = c;
    if (!c)
        TimerWoda->stop();
    else if (!TimerWoda->isActive())
        TimerWoda->start();
    PnWoda->setVisible(c);
    Kolor->setVisible(!c);
    // Greyed out while the pool is still; its check mark stays.
    chRuch2->setEnabled(c);
}

void TForm1::chRuch2Click(QCheckBox* Sender) {
    ust_.animacja2 = Sender->isChecked();
}
