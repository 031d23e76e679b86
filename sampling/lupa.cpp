#include "sampling/lupa.h"
#include <QPainter>
#include <cmath>

namespace {

// Before the screen is first read (on a Wayland desktop, while the share dialog waits or where
// only single picks are allowed): a grey checkerboard, which no one takes for the screen, rather
// than black, which anyone might.
QImage nowy_obraz(int bok) {
    // One 4x4 tile of 2x2 squares, repeated by the brush.
    QImage kafel(4, 4, QImage::Format_RGB32);
    kafel.fill(qRgb(0xB0, 0xB0, 0xB0));
    {
        QPainter p(&kafel);
        p.fillRect(2, 0, 2, 2, QColor(0x80, 0x80, 0x80));
        p.fillRect(0, 2, 2, 2, QColor(0x80, 0x80, 0x80));
    }
    QImage obraz(bok, bok, QImage::Format_RGB32);
    QPainter(&obraz).fillRect(obraz.rect(), QBrush(kafel));
    return obraz;
}

} // namespace

RozmiarZoom TLupa::ustawRozmiar(int pozycja, QSize widok) {
    const RozmiarZoom r = rozmiar_zoom_dla(pozycja, widok.width(), widok.height());
    rozmiar_zoom_ = r.rozmiar;
    polowa_zoom_ = r.polowa;
    skala_zoom_ = QPointF(r.skalaX, r.skalaY);
    bmp_zoom_ = nowy_obraz(rozmiar_zoom_);
    bmp_pierwsza_ = nowy_obraz(rozmiar_zoom_);
    bmp_zrzut_ = nowy_obraz(rozmiar_zoom_);
    return r;
}

TLupa::Takt TLupa::takt(EkranDostep& ekran, bool pobieraj, bool zoom, bool pobranieJednorazowe,
                        std::optional<QPoint> zapewne, const UstawieniaEfektow& efekty) {
    // The pointer and the screen around it come in one trip to the server; the pixel lies inside
    // the magnifier's square, so one read serves both.
    if (zoom)
        ekran.wczytajWokolKursora(QRect(-polowa_zoom_, -polowa_zoom_, rozmiar_zoom_, rozmiar_zoom_), zapewne);
    else if (pobieraj)
        ekran.wczytajWokolKursora(QRect(0, 0, 1, 1), zapewne);
    Takt t;
    if (pobieraj && pobranieJednorazowe)
        t.pojedynczo = zapytajPojedynczo();
    else if (pobieraj)
        t.kolor = pobierzPiksel(ekran);
    if (zoom) {
        pobierz(ekran, true, efekty);
        t.zoom = true;
    }
    return t;
}

std::optional<TColor> TLupa::pobierzPiksel(EkranDostep& ekran) {
    const auto kursor = ekran.pozycjaKursora();
    if (!kursor)
        return std::nullopt;
    if (bmp_piksel_.isNull())
        bmp_piksel_ = QImage(1, 1, QImage::Format_RGB32);
    // A copy that fails leaves the colour as it was, like a cursor that cannot be read.
    if (!ekran.kopiuj(*kursor, 1, 1, bmp_piksel_))
        return std::nullopt;
    const QRgb p = bmp_piksel_.pixel(0, 0);
    return kolor_rgb(quint8(qRed(p)), quint8(qGreen(p)), quint8(qBlue(p)));
}

bool TLupa::zapytajPojedynczo() {
    // A desktop that lets the pointer be followed by no one picks one colour for each press.
    if (pobranoPojedynczo_)
        return false;
    pobranoPojedynczo_ = true;
    return true;
}

void TLupa::pobierz(EkranDostep& ekran, bool zKursora, const UstawieniaEfektow& efekty) {
    if (zKursora) {
        const auto kursor = ekran.pozycjaKursora();
        if (!kursor)
            return;
        srodek_zoom_ = *kursor;
    }
    // What lies off the screen comes out black; a failed read leaves both images as they were.
    const QPoint rog = srodek_zoom_ - QPoint(polowa_zoom_, polowa_zoom_);
    if (ekran.kopiuj(rog, rozmiar_zoom_, rozmiar_zoom_, bmp_zrzut_)) {
        bmp_pierwsza_.swap(bmp_zrzut_);
        nalozEfekty(efekty);
    }
}

// bmp_zoom becomes the kept copy with the enabled effects: both callers restore it from the copy
// first, so the copy and the passes are one walk, into the existing buffer (a tick allocates
// nothing).
void TLupa::nalozEfekty(const UstawieniaEfektow& efekty) {
    naloz_efekty(bmp_pierwsza_, bmp_zoom_, efekty);
}

int TLupa::skalaCalkowita(QSize widok, qreal dpr) const {
    const int bok = int(std::lround(widok.width() * dpr));
    const bool calkowicie = widok.width() == widok.height() && bmp_zoom_.width() == bmp_zoom_.height() &&
                            bmp_zoom_.format() == QImage::Format_RGB32 && !bmp_zoom_.isNull() &&
                            std::abs(bok - widok.width() * dpr) < 1e-9 && bok % bmp_zoom_.width() == 0;
    return calkowicie ? bok / bmp_zoom_.width() : 0;
}

void TLupa::rysuj(QPainter& canvas, QSize widok) {
    // Enlargement repeats each captured pixel as a block; nothing is smoothed. Where the view is
    // a whole number of screen pixels per captured pixel (the default square among them), the
    // blocks are laid out directly, several times faster than the general stretch.
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const qreal dpr = canvas.device()->devicePixelRatio();
    const int skala = canvas.transform().type() <= QTransform::TxTranslate ? skalaCalkowita(widok, dpr) : 0;
    if (skala > 0) {
        powieksz_calkowicie(bmp_zoom_, skala, PowiekszenieZoom_);
        PowiekszenieZoom_.setDevicePixelRatio(dpr);
        canvas.drawImage(QPointF(0, 0), PowiekszenieZoom_);
    } else {
        canvas.drawImage(QRect(QPoint(0, 0), widok), bmp_zoom_);
    }
    rysujRamke(canvas);
}

void TLupa::rysujRamke(QPainter& canvas) const {
    // The frame around the cursor pixel inverts what lies under it.
    canvas.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const RamkaZoom ramka = ramka_zoom(polowa_zoom_, skala_zoom_.x(), skala_zoom_.y());
    for (const QRect& pas : pasy_ramki(ramka))
        if (!pas.isEmpty())
            canvas.fillRect(pas, Qt::white);
}
