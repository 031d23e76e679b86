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
    if (const std::optional<TColor> kolor = lupa_.pobierzPiksel(ekran()))
        ustaw_kolor_wybrany(*kolor);
}

void TForm1::pobierz_pojedynczo_z_pulpitu() {
    if (lupa_.zapytajPojedynczo())
        zapytaj_pulpit_o_kolor();
}

void TForm1::zapytaj_pulpit_o_kolor() {
    ekran().pobierzPojedynczo([okno = QPointer<TForm1>(this)](int kolor) {
        if (!okno || kolor < 0)
            return;
        okno->ustaw_kolor_wybrany(kolor_rgb(quint8(kolor >> 16), quint8(kolor >> 8), quint8(kolor)));
        okno->Odswiez(false);
    });
}

void TForm1::TimerPobierzTimer() {
    // Where the window's events place the pointer is the best guess of where the server will.
    const auto zapewne = [this]() -> std::optional<QPoint> {
        const std::optional<QPointF> p = slad_->pozycja();
        if (p && ekran().wskaznikWZdarzeniachOkien() && devicePixelRatio() == 1.0)
            return p->toPoint();
        return std::nullopt;
    };
    const bool pobieraj = btnPobieraj->Down();
    const bool zoom = btnZoom->Down();
    const TLupa::Takt takt = lupa_.takt(ekran(), pobieraj, zoom, pobieraj && ekran().jedenNaRaz(), zapewne(),
                                        ustawienia_efektow());
    if (takt.pojedynczo)
        zapytaj_pulpit_o_kolor();
    if (takt.kolor)
        ustaw_kolor_wybrany(*takt.kolor);
    if (takt.zoom)
        PnZoom->repaintNow();
    if (pobieraj)
        Odswiez(false);
    else if (PnBiel->isVisible() && wybrany_.pokazany_gradient() != wybrany_.kolor() &&
             !kursor_nad(ekran(), PnBiel))
        // Picking stopped while the strip held still under the cursor: once the cursor has left
        // it, it follows the colour again.
        PnBiel->repaintNow();
}

void TForm1::btnPobierajClick(TPUXButton* Sender) {
    ust_.pobierajkolor = Sender->Down();
    if (!Sender->Down())
        lupa_.zwolnijPojedyncze();
    ekran().potrzebny(btnPobieraj->Down() || btnZoom->Down());
}

void TForm1::btnZoomClick(TPUXButton* Sender) {
    ust_.zoom = Sender->Down();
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
    ust_.zawszenawierzchu = Sender->Down();
    const Qt::WindowFlags flagi = windowFlags().setFlag(Qt::WindowStaysOnTopHint, Sender->Down());
    if (flagi == windowFlags())
        return;
    // setWindowFlags would recreate the native window, hiding it and losing its place; the
    // existing window is told instead, and the window manager only restacks it.
    overrideWindowFlags(flagi);
    if (QWindow* okno = windowHandle())
        okno->setFlags(flagi);
}
