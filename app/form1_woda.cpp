// The rippling water over the swatch.
#include "app/form1.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"

void TForm1::inicjuj_wode() {}
void TForm1::TimerWodaTimer() {}
void TForm1::PnWodaMouseMove(TPaintBox*, Qt::KeyboardModifiers, int, int) {}
void TForm1::PnWodaMouseDown(TPaintBox*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TForm1::PnWodaPaint(TPaintBox*, QPainter&) {}
void TForm1::chRuchClick(QCheckBox*) {}
void TForm1::chRuch2Click(QCheckBox*) {}
