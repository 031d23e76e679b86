/*
 * Turns timer ticks and mouse movements into changes of the grid and draws it on request; inicjuj
 * comes first, because rysuj needs an RGB32 picture.
 */
#include "water/basen_wody.h"
#include "water/rysowanie_wody.h"
#include "water/symulacja_wody.h"

void TBasenWody::inicjuj(QSize rozmiar) {
    Woda_ = TSiatkaWody(rozmiar.width() / 2, rozmiar.height() / 2);
    ObrazWody_ = QImage(rozmiar, QImage::Format_RGB32);
}

void TBasenWody::takt(bool kursorNad, bool deszcz) {
    // Only the flags shift here, so the next ruch takes this tick's check as its previous one.
    MyszNadWodaPoprz_ = MyszNadWoda_;
    MyszNadWoda_ = kursorNad;
    if (deszcz)
        padaj_deszcz(Woda_, *Losowanie_);
    krok_wody(Woda_);
}

void TBasenWody::ruch(QPoint poz, bool kursorNad) {
    PozMyszyPoprz_ = PozMyszy_;
    PozMyszy_ = poz;
    MyszNadWodaPoprz_ = MyszNadWoda_;
    MyszNadWoda_ = kursorNad;
    if (MyszNadWoda_ && MyszNadWodaPoprz_)
        wzburz_ruchem(Woda_, PozMyszyPoprz_, PozMyszy_);
}

const QImage& TBasenWody::rysuj(quint8 r, quint8 g, quint8 b) {
    rysuj_wode(Woda_, r, g, b, ObrazWody_);
    return ObrazWody_;
}
