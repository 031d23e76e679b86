#pragma once
// Qt keeps settings of its own: the colour dialog writes its custom colours to "QtProject.conf"
// when it is closed. That file goes into Pelmora's folder beside settings.reg, not into the config
// folder shared by every Qt program, whose custom colours Pelmora would otherwise overwrite with
// its own (reset to white at every start).
void ustawienia_qt_w_folderze_programu();
