// Grabber bars over the panels and the column layout of the window.
#include "app/form1.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"

void TForm1::zbuduj_panele() {}
void TForm1::RysujRamke(TPaintBox*, QPainter&) {}
void TForm1::OdswiezUkladPaneli() {}
