// The about window.
#include "app/form1.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"

void TForm1::PomocClick(TPUXButton*) {}
