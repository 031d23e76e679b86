#include "platform/umiejscowienie.h"
#include <algorithm>
#include <limits>

namespace {

// Squared gap between two rectangles (0 when they touch or overlap).
qint64 odstep(const QRect& a, const QRect& b) {
    const qint64 dx = std::max<qint64>({0, qint64(b.left()) - a.right(), qint64(a.left()) - b.right()});
    const qint64 dy = std::max<qint64>({0, qint64(b.top()) - a.bottom(), qint64(a.top()) - b.bottom()});
    return dx * dx + dy * dy;
}

} // namespace

QRect na_ekran(const QRect& okno, const QList<QRect>& ekrany) {
    if (ekrany.isEmpty())
        return okno;
    for (const QRect& e : ekrany)
        if (e.intersects(okno))
            return okno;
    const QRect* najblizszy = nullptr;
    qint64 najmniej = std::numeric_limits<qint64>::max();
    for (const QRect& e : ekrany)
        if (const qint64 d = odstep(okno, e); d < najmniej) {
            najmniej = d;
            najblizszy = &e;
        }
    const QRect& e = *najblizszy;
    // Inside the screen where it fits; a window larger than the screen keeps its top-left corner on it.
    const int x = std::max(e.left(), std::min(okno.left(), e.right() - okno.width() + 1));
    const int y = std::max(e.top(), std::min(okno.top(), e.bottom() - okno.height() + 1));
    return QRect(QPoint(x, y), okno.size());
}
