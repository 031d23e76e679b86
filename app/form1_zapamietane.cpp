// The palette of remembered colours.
#include "app/form1.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"

void TForm1::ustaw_domyslne_zapamietane() {}
void TForm1::pntZapamietanePaint(TPaintBox*, QPainter&) {}
void TForm1::pntZapamietaneMouseDown(TPaintBox*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
