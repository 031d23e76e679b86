#pragma once
// Where a window may stand. A restored rectangle that lies on no screen any more (a monitor was
// unplugged, the desktop shrank) is moved onto the nearest one, as the platform's placement call
// would. Once the window has its real size, all of it must be reachable.
#include <QList>
#include <QRect>

QRect na_ekran(const QRect& okno, const QList<QRect>& ekrany);

// Kept where it is when every part of it lies on some screen; otherwise moved wholly onto the
// screen that holds most of it (the nearest one when none holds any part), or, where it is larger
// than that screen, with its top-left corner on it.
QRect caly_na_ekranie(const QRect& okno, const QList<QRect>& ekrany);
