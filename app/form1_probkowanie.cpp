// Picking the colour under the cursor, the keyboard toggles and always on top.
#include "app/form1.h"
#include "app/slad_wskaznika.h"
#include "controls/ogloszenie.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"
#include "screen/ekran.h"
#include <QPointer>
#include <QWindow>

void TForm1::pobierz_piksel() {
    const auto kursor = ekran().pozycjaKursora();
    if (!kursor)
        return;
    if (bmp_piksel.isNull())
        bmp_piksel = QImage(1, 1, QImage::Format_RGB32);
    // A copy that fails leaves the colour as it was, like a cursor that cannot be read.
    if (!ekran().kopiuj(*kursor, 1, 1, bmp_piksel))
        return;
    const QRgb p = bmp_piksel.pixel(0, 0);
    ustawKolorWybrany(kolor_rgb(quint8(qRed(p)), quint8(qGreen(p)), quint8(qBlue(p))));
}

void TForm1::pobierz_pojedynczo_z_pulpitu() {
    // A desktop that lets the pointer be followed by no one picks one colour for each press.
    if (pobranoPojedynczo)
        return;
    pobranoPojedynczo = true;
    ekran().pobierzPojedynczo([okno = QPointer<TForm1>(this)](int kolor) {
        if (!okno || kolor < 0)
            return;
        okno->ustawKolorWybrany(kolor_rgb(quint8(kolor >> 16), quint8(kolor >> 8), quint8(kolor)));
        okno->Odswiez(false);
    });
}

void TForm1::TimerPobierzTimer() {
    // The pointer and the screen around it come in one trip to the server; the pixel lies inside
    // the magnifier's square, so one read serves both. Where the window's events place the
    // pointer is the best guess of where the server will.
    const auto zapewne = [this]() -> std::optional<QPoint> {
        const std::optional<QPointF> p = Slad->pozycja();
        if (p && ekran().wskaznikWZdarzeniachOkien() && devicePixelRatio() == 1.0)
            return p->toPoint();
        return std::nullopt;
    };
    if (btnZoom->Down())
        ekran().wczytajWokolKursora(QRect(-polowa_zoom, -polowa_zoom, rozmiar_zoom, rozmiar_zoom), zapewne());
    else if (btnPobieraj->Down())
        ekran().wczytajWokolKursora(QRect(0, 0, 1, 1), zapewne());
    if (btnPobieraj->Down() && ekran().jedenNaRaz())
        pobierz_pojedynczo_z_pulpitu();
    else if (btnPobieraj->Down())
        pobierz_piksel();
    if (btnZoom->Down())
        pobierz_zoom(0);
    if (btnPobieraj->Down())
        Odswiez(false);
    else if (PnBiel->isVisible() && pokazany_gradient != kolor_rgb(KolorR, KolorG, KolorB) &&
             !kursor_nad(PnBiel))
        // Picking stopped while the strip held still under the cursor: once the cursor has left
        // it, it follows the colour again.
        PnBiel->repaintNow();
}

void TForm1::btnPobierajClick(TPUXButton* Sender) {
    Ust.pobierajkolor = Sender->Down();
    if (!Sender->Down())
        pobranoPojedynczo = false;
    ekran().potrzebny(btnPobieraj->Down() || btnZoom->Down());
}

void TForm1::btnZoomClick(TPUXButton* Sender) {
    Ust.zoom = Sender->Down();
    ShZoom->setPenColor(Sender->Down() ? 0x000000 : 0xFFFFFF);
    ekran().potrzebny(btnPobieraj->Down() || btnZoom->Down());
}

void TForm1::FormKeyDown(int, Qt::KeyboardModifiers Shift) {
    // Only the modifiers decide; the key itself is never looked at, so a held modifier's
    // repeats and every key pressed with it toggle again.
    if (Shift.testFlag(Qt::ShiftModifier)) {
        bez_fokusu();
        btnPobieraj->setDown(!btnPobieraj->Down());
        btnPobierajClick(btnPobieraj);
        oglos_przelacznik(btnPobieraj);
    }
    if (Shift.testFlag(Qt::ControlModifier) && btnZoom->isEnabled()) {
        bez_fokusu();
        btnZoom->setDown(!btnZoom->Down());
        btnZoomClick(btnZoom);
        oglos_przelacznik(btnZoom);
    }
}

void TForm1::BtnPineskaClick(TPUXButton* Sender) {
    Ust.zawszenawierzchu = Sender->Down();
    const Qt::WindowFlags flagi = windowFlags().setFlag(Qt::WindowStaysOnTopHint, Sender->Down());
    if (flagi == windowFlags())
        return;
    // setWindowFlags would recreate the native window, hiding it and losing its place; the
    // existing window is told instead, and the window manager only restacks it.
    overrideWindowFlags(flagi);
    if (QWindow* okno = windowHandle())
        okno->setFlags(flagi);
}
