#pragma once
// Where a restored window may stand: a rectangle that lies on no screen any more (a monitor was
// unplugged, the desktop shrank) is moved onto the nearest one, as the platform's placement call would.
#include <QList>
#include <QRect>

QRect na_ekran(const QRect& okno, const QList<QRect>& ekrany);
