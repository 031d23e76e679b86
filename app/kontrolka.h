#pragma once
// A control of a window by its object name (the names the window's design gives them): how code
// outside the window, and tests, reach what the window builds.
#include <QObject>
#include <QString>
#include <QWidget>

template <typename T = QWidget> T* kontrolka(const QObject& okno, const char* nazwa) {
    T* k = okno.findChild<T*>(QLatin1String(nazwa));
    if (!k)
        qFatal("no control named %s", nazwa);
    return k;
}
