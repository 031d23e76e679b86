#pragma once
// Fonts and colours of the program's windows, set the way their forms describe them.
#include "colour/kolor.h"
#include <QFont>
#include <QPalette>
#include <QWidget>

// A family at a character height in pixels.
inline QFont czcionka(const QString& family, int pixelHeight, bool bold = false) {
    QFont f(family);
    f.setPixelSize(pixelHeight);
    f.setBold(bold);
    return f;
}

inline void ustaw_tlo(QWidget* w, TColor c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, do_qcolor(c));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

inline void ustaw_kolor_tekstu(QWidget* w, TColor c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, do_qcolor(c));
    w->setPalette(pal);
}
