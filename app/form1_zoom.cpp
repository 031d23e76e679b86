// The magnifier and its effects.
#include "app/form1.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"

void TForm1::ustaw_srodek_zoom() {}
void TForm1::trZoomChange(QSlider*) {}
void TForm1::pobierz_zoom(int) {}
void TForm1::odswiez_zoom_z_pierwszej() {}
void TForm1::PnZoomPaint(TPaintBox*, QPainter&) {}
void TForm1::naloz_efekty_zoom() {}
void TForm1::chkInwersClick(QCheckBox*) {}
void TForm1::chkSzaroscClick(QCheckBox*) {}
void TForm1::chkBWClick(QCheckBox*) {}
void TForm1::chkJasKontrClick(QCheckBox*) {}
void TForm1::trJasnoscChange(QSlider*) {}
void TForm1::trKontrastChange(QSlider*) {}
