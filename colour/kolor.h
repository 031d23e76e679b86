#pragma once
// The selected colour and every colour value of the program: 24 bits in a 32-bit integer laid
// out $00BBGGRR (red in the low byte).
#include <QColor>
#include <QtGlobal>

using TColor = quint32;

constexpr quint8 kolor_r(TColor c) {
    return quint8(c & 0xFF);
}
constexpr quint8 kolor_g(TColor c) {
    return quint8((c >> 8) & 0xFF);
}
constexpr quint8 kolor_b(TColor c) {
    return quint8((c >> 16) & 0xFF);
}
constexpr TColor kolor_rgb(quint8 r, quint8 g, quint8 b) {
    return TColor(r) | TColor(g) << 8 | TColor(b) << 16;
}

inline QColor do_qcolor(TColor c) {
    return QColor(kolor_r(c), kolor_g(c), kolor_b(c));
}
inline TColor z_qcolor(const QColor& q) {
    return kolor_rgb(quint8(q.red()), quint8(q.green()), quint8(q.blue()));
}
