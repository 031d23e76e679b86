#include "system/umiejscowienie.h"
#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Squared gap between two rectangles (0 when they touch or overlap).
qint64 odstep(const QRect& a, const QRect& b) {
    const qint64 dx = std::max<qint64>({0, qint64(b.left()) - a.right(), qint64(a.left()) - b.right()});
    const qint64 dy = std::max<qint64>({0, qint64(b.top()) - a.bottom(), qint64(a.top()) - b.bottom()});
    return dx * dx + dy * dy;
}

qint64 pole(const QRect& r) {
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

const QRect& najblizszy(const QRect& okno, const QList<QRect>& ekrany) {
    const QRect* wynik = &ekrany.front();
    qint64 najmniej = std::numeric_limits<qint64>::max();
    for (const QRect& e : ekrany)
        if (const qint64 d = odstep(okno, e); d < najmniej) {
            najmniej = d;
            wynik = &e;
        }
    return *wynik;
}

// Inside the screen where it fits; a window larger than the screen keeps its top-left corner on it.
QRect wsun(const QRect& okno, const QRect& e) {
    const int x = std::max(e.left(), std::min(okno.left(), e.right() - okno.width() + 1));
    const int y = std::max(e.top(), std::min(okno.top(), e.bottom() - okno.height() + 1));
    return QRect(QPoint(x, y), okno.size());
}

// Every pixel of the window on one screen or another. Cut along every screen edge that crosses it,
// the window falls into pieces that each lie wholly on a screen or wholly off it.
bool caly_widoczny(const QRect& okno, const QList<QRect>& ekrany) {
    std::vector<int> xs{okno.left()}, ys{okno.top()};
    const auto ciecie = [](std::vector<int>& v, int c, int od, int dool) {
        if (c > od && c <= dool)
            v.push_back(c);
    };
    for (const QRect& e : ekrany) {
        ciecie(xs, e.left(), okno.left(), okno.right());
        ciecie(xs, e.right() + 1, okno.left(), okno.right());
        ciecie(ys, e.top(), okno.top(), okno.bottom());
        ciecie(ys, e.bottom() + 1, okno.top(), okno.bottom());
    }
    for (int x : xs)
        for (int y : ys)
            if (std::none_of(ekrany.begin(), ekrany.end(), [=](const QRect& e) { return e.contains(x, y); }))
                return false;
    return true;
}

} // namespace

QRect na_ekran(const QRect& okno, const QList<QRect>& ekrany) {
    if (ekrany.isEmpty())
        return okno;
    for (const QRect& e : ekrany)
        if (e.intersects(okno))
            return okno;
    return wsun(okno, najblizszy(okno, ekrany));
}

QRect caly_na_ekranie(const QRect& okno, const QList<QRect>& ekrany) {
    if (ekrany.isEmpty() || okno.isEmpty() || caly_widoczny(okno, ekrany))
        return okno;
    const QRect* najwiecej = nullptr;
    qint64 wspolne = 0;
    for (const QRect& e : ekrany)
        if (const qint64 p = pole(e & okno); p > wspolne) {
            wspolne = p;
            najwiecej = &e;
        }
    return wsun(okno, najwiecej ? *najwiecej : najblizszy(okno, ekrany));
}
