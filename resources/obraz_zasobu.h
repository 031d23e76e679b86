#pragma once
// Our own pictures, all of them PNG, read by Qt's built-in PNG reader. Left to find out the
// format itself, Qt would first load every image format plugin installed to ask each of them,
// several milliseconds of start-up.
#include <QImage>
#include <QString>

QImage obraz_zasobu(const QString& sciezka);
