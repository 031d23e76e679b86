// Settings that survive a restart: binding, loading, applying and saving them.
#include "app/form1.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"

void TForm1::utworz_konfig() {}
void TForm1::Start() {}
void TForm1::FormClose() {}
