#pragma once
// The persisted options. Each control's handler writes its copy on every change; the settings
// binder reads and writes them by address, so they live as long as the main window.
#include "colour/kolor.h"
#include <QString>
#include <QtGlobal>

struct TUstawienia {
    qint32 rodzajkoloru = 0;
    bool pobierajkolor = false;
    bool zoom = false;
    bool zawszenawierzchu = false;
    bool animacja = false;
    bool animacja2 = false;
    bool negatyw = false;
    bool skalaszarosci = false;
    bool czarnobialy = false;
    bool jasnosckontast = false;
    qint32 pozzoom = 0;
    qint32 pozjas = 0;
    qint32 pozkont = 0;
    TColor KolorWybrany = 0;
    QString tokenportalu; // the Wayland desktop's permission to cast the screen, for the next start
};
