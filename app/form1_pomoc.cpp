// The about window.
#include "about/tforminfo.h"
#include "app/form1.h"
#include "controls/tpuxbutton.h"

void TForm1::PomocClick(TPUXButton*) {
    // Application-modal: the main window takes no clicks or keys until the about window closes.
    if (FormInfo)
        FormInfo->exec();
}
