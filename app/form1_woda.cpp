// The rippling water over the swatch.
#include "app/form1.h"
#include "app/slad_wskaznika.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"
#include "screen/ekran.h"
#include "water/rysowanie_wody.h"
#include "water/symulacja_wody.h"
#include <QCheckBox>
#include <QPainter>
#include <QTimer>

namespace {

// The topmost control of the program under the cursor, disabled ones included, must be the box
// itself; another window or control over it, or an unreadable cursor, means no. While the window's
// own events know where the pointer is, the server is not asked; else the window under the cursor
// comes with the cursor's own read, so the check asks the server nothing more.
bool kursor_nad_kontrolka(const QWidget* kontrolka, const SladWskaznika& slad) {
    const QWidget* okno = kontrolka->window();
    const bool ze_zdarzen = ekran().wskaznikWZdarzeniachOkien();
    if (ze_zdarzen && !slad.mozeBycNad(kontrolka))
        return false;
    QPoint punkt;
    if (const std::optional<QPointF> p = ze_zdarzen ? slad.pozycja() : std::nullopt) {
        punkt = okno->mapFromGlobal(*p).toPoint();
    } else {
        const std::optional<QPoint> kursor = ekran().pozycjaKursora();
        if (!kursor || !ekran().kursorNadOknem(okno->windowHandle()))
            return false;
        punkt = okno->mapFromGlobal(punkt_logiczny(*kursor));
    }
    const QWidget* pod = okno->childAt(punkt);
    return (pod ? pod : okno) == kontrolka;
}

} // namespace

void TForm1::inicjuj_wode() {
    SzerWody = PnWoda->width() / 2;
    WysWody = PnWoda->height() / 2;
    Woda = TSiatkaWody(SzerWody, WysWody);
    ObrazWody = QImage(PnWoda->size(), QImage::Format_RGB32);
}

void TForm1::TimerWodaTimer() {
    MyszNadWodaPoprz = MyszNadWoda;
    MyszNadWoda = kursor_nad_kontrolka(PnWoda, *Slad);
    // The check mark itself, not its persisted copy, says whether it rains.
    if (chRuch2->isChecked())
        padaj_deszcz(Woda, *Losowanie);
    krok_wody(Woda);
    PnWoda->repaintNow();
}

void TForm1::PnWodaMouseMove(TPaintBox*, Qt::KeyboardModifiers, int X, int Y) {
    PozMyszyPoprz = PozMyszy;
    PozMyszy = QPoint(X, Y);
    MyszNadWodaPoprz = MyszNadWoda;
    MyszNadWoda = kursor_nad_kontrolka(PnWoda, *Slad);
    // The movement that brings the cursor onto the pool has no previous point on it to stroke from.
    if (MyszNadWoda && MyszNadWodaPoprz)
        wzburz_ruchem(Woda, PozMyszyPoprz, PozMyszy);
}

void TForm1::PnWodaMouseDown(TPaintBox*, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    KolorMouseDown(Kolor, Button, Shift, X, Y);
}

void TForm1::PnWodaPaint(TPaintBox*, QPainter& canvas) {
    rysuj_wode(Woda, KolorR, KolorG, KolorB, ObrazWody);
    canvas.drawImage(0, 0, ObrazWody);
}

void TForm1::chRuchClick(QCheckBox* Sender) {
    const bool c = Sender->isChecked();
    Ust.animacja = c;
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
    Ust.animacja2 = Sender->isChecked();
}
