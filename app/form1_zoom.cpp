// The magnifier and its effects.
#include "app/form1.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"
#include "screen/ekran.h"
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSlider>

namespace {

void ustaw_etykiete(QLabel* l, const QString& tekst) {
    l->setText(tekst);
    l->adjustSize();
}

} // namespace

void TForm1::ustaw_srodek_zoom() {
    // The middle of the primary screen in device pixels, the space the screen is read in. Qt
    // keeps a screen's top-left corner and divides its size by the pixel ratio.
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect g = s->geometry();
    const qreal dpr = s->devicePixelRatio();
    lupa_.ustawSrodek(g.topLeft() + QPoint(qRound(g.width() * dpr) / 2, qRound(g.height() * dpr) / 2));
}

void TForm1::trZoomChange(QSlider* Sender) {
    ust_.pozzoom = Sender->value();
    const RozmiarZoom r = lupa_.ustawRozmiar(Sender->value(), PnZoom->size());
    ustaw_etykiete(lbZoom, podpis_zoom(r.skalaX));
    if (!btnZoom->Down())
        pobierz_zoom(1);
}

void TForm1::pobierz_zoom(int flag) {
    lupa_.pobierz(ekran(), flag == 0, ustawienia_efektow());
    PnZoom->repaintNow();
}

void TForm1::odswiez_zoom_z_pierwszej() {
    naloz_efekty_zoom();
    PnZoom->repaintNow();
}

void TForm1::PnZoomPaint(TPaintBox* Sender, QPainter& canvas) {
    lupa_.rysuj(canvas, Sender->size());
}

void TForm1::naloz_efekty_zoom() {
    lupa_.nalozEfekty(ustawienia_efektow());
}

UstawieniaEfektow TForm1::ustawienia_efektow() const {
    UstawieniaEfektow u;
    u.negatyw = chkInwers->isChecked();
    u.szarosc = chkSzarosc->isChecked();
    u.czarnobialy = chkBW->isChecked();
    u.jaskontr = chkJasKontr->isChecked();
    u.jasnosc = trJasnosc->value();
    u.kontrast = trKontrast->value();
    return u;
}

void TForm1::chkInwersClick(QCheckBox* Sender) {
    ust_.negatyw = Sender->isChecked();
    if (!btnZoom->Down())
        odswiez_zoom_z_pierwszej();
}

void TForm1::chkSzaroscClick(QCheckBox* Sender) {
    ust_.skalaszarosci = Sender->isChecked();
    if (!btnZoom->Down())
        odswiez_zoom_z_pierwszej();
}

void TForm1::chkBWClick(QCheckBox* Sender) {
    ust_.czarnobialy = Sender->isChecked();
    if (!btnZoom->Down())
        odswiez_zoom_z_pierwszej();
}

void TForm1::chkJasKontrClick(QCheckBox* Sender) {
    ust_.jasnosckontast = Sender->isChecked();
    if (!btnZoom->Down())
        odswiez_zoom_z_pierwszej();
}

void TForm1::trJasnoscChange(QSlider* Sender) {
    ust_.pozjas = Sender->value();
    ustaw_etykiete(lbJasnosc, QString::asprintf("%d%%", Sender->value() * 2));
    if (!btnZoom->Down())
        odswiez_zoom_z_pierwszej();
}

void TForm1::trKontrastChange(QSlider* Sender) {
    ust_.pozkont = Sender->value();
    ustaw_etykiete(lbKontrast, QString::asprintf("%d%%", Sender->value() - 100));
    if (!btnZoom->Down())
        odswiez_zoom_z_pierwszej();
}
