// The magnifier and its effects.
#include "app/form1.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"
#include "sampling/efekty.h"
#include "sampling/zoom.h"
#include "screen/ekran.h"
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSlider>
#include <cmath>

namespace {

// Before the screen is first read (on a Wayland desktop, while the share dialog waits or where
// only single picks are allowed): a grey checkerboard, which no one takes for the screen, rather
// than black, which anyone might.
QImage nowy_obraz(int bok) {
    QImage obraz(bok, bok, QImage::Format_RGB32);
    for (int y = 0; y < bok; ++y)
        for (int x = 0; x < bok; ++x)
            obraz.setPixel(x, y, (x / 2 + y / 2) % 2 ? qRgb(0x80, 0x80, 0x80) : qRgb(0xB0, 0xB0, 0xB0));
    return obraz;
}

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
    srodek_zoom = g.topLeft() + QPoint(qRound(g.width() * dpr) / 2, qRound(g.height() * dpr) / 2);
}

void TForm1::trZoomChange(QSlider* Sender) {
    Ust.pozzoom = Sender->value();
    const RozmiarZoom r = rozmiar_zoom_dla(Sender->value(), PnZoom->width(), PnZoom->height());
    rozmiar_zoom = r.rozmiar;
    polowa_zoom = r.polowa;
    skala_zoom = QPointF(r.skalaX, r.skalaY);
    ustaw_etykiete(lbZoom, podpis_zoom(r.skalaX));
    bmp_zoom = nowy_obraz(rozmiar_zoom);
    bmp_pierwsza = nowy_obraz(rozmiar_zoom);
    bmp_zrzut = nowy_obraz(rozmiar_zoom);
    if (!btnZoom->Down())
        pobierz_zoom(1);
}

void TForm1::pobierz_zoom(int flag) {
    bool udany = true;
    if (flag == 0) {
        const auto kursor = ekran().pozycjaKursora();
        if (kursor)
            srodek_zoom = *kursor;
        udany = kursor.has_value();
    }
    if (udany) {
        // What lies off the screen comes out black; a failed read leaves both images as they were.
        const QPoint rog = srodek_zoom - QPoint(polowa_zoom, polowa_zoom);
        if (ekran().kopiuj(rog, rozmiar_zoom, rozmiar_zoom, bmp_zrzut)) {
            bmp_pierwsza.swap(bmp_zrzut);
            naloz_efekty_zoom();
        }
    }
    PnZoom->repaintNow();
}

void TForm1::odswiez_zoom_z_pierwszej() {
    naloz_efekty_zoom();
    PnZoom->repaintNow();
}

int TForm1::skala_calkowita_zoom(const TPaintBox* Sender, qreal dpr) const {
    const int bok = int(std::lround(Sender->width() * dpr));
    const bool calkowicie = Sender->width() == Sender->height() && bmp_zoom.width() == bmp_zoom.height() &&
                            bmp_zoom.format() == QImage::Format_RGB32 && !bmp_zoom.isNull() &&
                            std::abs(bok - Sender->width() * dpr) < 1e-9 && bok % bmp_zoom.width() == 0;
    return calkowicie ? bok / bmp_zoom.width() : 0;
}

void TForm1::PnZoomPaint(TPaintBox* Sender, QPainter& canvas) {
    // Enlargement repeats each captured pixel as a block; nothing is smoothed. Where the view is
    // a whole number of screen pixels per captured pixel (the default square among them), the
    // blocks are laid out directly, several times faster than the general stretch.
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const qreal dpr = canvas.device()->devicePixelRatio();
    const int skala =
        canvas.transform().type() <= QTransform::TxTranslate ? skala_calkowita_zoom(Sender, dpr) : 0;
    if (skala > 0) {
        powieksz_calkowicie(bmp_zoom, skala, PowiekszenieZoom);
        PowiekszenieZoom.setDevicePixelRatio(dpr);
        canvas.drawImage(QPointF(0, 0), PowiekszenieZoom);
    } else {
        canvas.drawImage(QRect(0, 0, Sender->width(), Sender->height()), bmp_zoom);
    }
    rysuj_ramke_zoom(canvas);
}

void TForm1::rysuj_ramke_zoom(QPainter& canvas) const {
    // The frame around the cursor pixel inverts what lies under it.
    canvas.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const RamkaZoom ramka = ramka_zoom(polowa_zoom, skala_zoom.x(), skala_zoom.y());
    for (const QRect& pas : pasy_ramki(ramka))
        if (!pas.isEmpty())
            canvas.fillRect(pas, Qt::white);
}

// bmp_zoom becomes the kept copy with the enabled effects: both callers restore it from the copy
// first, so the copy and the passes are one walk, into the existing buffer (a tick allocates
// nothing).
void TForm1::naloz_efekty_zoom() {
    naloz_efekty(bmp_pierwsza, bmp_zoom, ustawienia_efektow());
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
    Ust.negatyw = Sender->isChecked();
    if (!btnZoom->Down())
        odswiez_zoom_z_pierwszej();
}

void TForm1::chkSzaroscClick(QCheckBox* Sender) {
    Ust.skalaszarosci = Sender->isChecked();
    if (!btnZoom->Down())
        odswiez_zoom_z_pierwszej();
}

void TForm1::chkBWClick(QCheckBox* Sender) {
    Ust.czarnobialy = Sender->isChecked();
    if (!btnZoom->Down())
        odswiez_zoom_z_pierwszej();
}

void TForm1::chkJasKontrClick(QCheckBox* Sender) {
    Ust.jasnosckontast = Sender->isChecked();
    if (!btnZoom->Down())
        odswiez_zoom_z_pierwszej();
}

void TForm1::trJasnoscChange(QSlider* Sender) {
    Ust.pozjas = Sender->value();
    ustaw_etykiete(lbJasnosc, QString::asprintf("%d%%", Sender->value() * 2));
    if (!btnZoom->Down())
        odswiez_zoom_z_pierwszej();
}

void TForm1::trKontrastChange(QSlider* Sender) {
    Ust.pozkont = Sender->value();
    ustaw_etykiete(lbKontrast, QString::asprintf("%d%%", Sender->value() - 100));
    if (!btnZoom->Down())
        odswiez_zoom_z_pierwszej();
}
