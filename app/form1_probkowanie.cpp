// Picking the colour under the cursor, the keyboard toggles and always on top.
#include "app/form1.h"
#include "app/slad_wskaznika.h"
#include "controls/ogloszenie.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"
#include "screen/ekran.h"
#include <QAction>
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
    else if (PnBiel->isVisible() && obraz_paska_.isNull() &&
             wybrany_.pokazany_gradient() != wybrany_.kolor() && !kursor_nad(ekran(), PnBiel))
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

void TForm1::FormKeyDown(int Key, Qt::KeyboardModifiers Shift) {
    // Shift or Ctrl pressed alone is a command, run when it is let go; held for another key
    // (a capital, "#", Shift+Tab, Ctrl+C) it is part of that key. The modifier's own key-down may
    // carry its modifier or not, as the platform reports it.
    const Qt::KeyboardModifiers wszystkie =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    Qt::KeyboardModifiers inne = Shift & wszystkie;
    if (Key == Qt::Key_Shift)
        inne &= ~Qt::ShiftModifier;
    else if (Key == Qt::Key_Control)
        inne &= ~Qt::ControlModifier;
    if (Key == sam_modyfikator_)
        return; // its auto-repeat, where a platform sends one
    const bool modyfikator = Key == Qt::Key_Shift || Key == Qt::Key_Control;
    sam_modyfikator_ = modyfikator && !inne ? Key : 0;
}

void TForm1::FormKeyUp(int Key, bool autoRepeat) {
    if (autoRepeat || Key != sam_modyfikator_ || Key == 0)
        return;
    sam_modyfikator_ = 0;
    // The focus stays where it is: the command runs beside whatever the user was doing.
    (Key == Qt::Key_Shift ? akcja_pobieraj_ : akcja_zoom_)->trigger();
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
