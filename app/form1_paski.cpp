// The RGB bars and the shade and tint strip.
#include "app/form1.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"

void TForm1::PnRGBPaint(TPaintBox*, QPainter&) {}
void TForm1::PnBielPaint(TPaintBox*, QPainter&) {}
void TForm1::PnBielClick(TPaintBox*) {}
bool TForm1::kursor_nad(QWidget*) const {
    return false;
}
