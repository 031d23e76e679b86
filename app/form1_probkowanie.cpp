// Picking the colour under the cursor, the keyboard toggles and always on top.
#include "app/form1.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"

void TForm1::pobierz_piksel() {}
void TForm1::TimerPobierzTimer() {}
void TForm1::btnPobierajClick(TPUXButton*) {}
void TForm1::btnZoomClick(TPUXButton*) {}
void TForm1::FormKeyDown(int, Qt::KeyboardModifiers) {}
void TForm1::BtnPineskaClick(TPUXButton*) {}
