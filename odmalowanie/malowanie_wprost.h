#pragma once
// Writing pixels straight into the picture a painter paints on, past QPainter, where that puts
// them exactly where drawing would: a plain painter (no scaling, a whole-pixel offset, full
// opacity, ordinary composition, no system clip and at most one clip rectangle) on an unshared
// 32-bit picture of pixel ratio 1, such as a window's back buffer. Elsewhere the callers draw.
#include <QImage>
#include <QRect>
#include <optional>

class QPainter;

struct MalowanieWprost {
    QImage* obraz;       // the picture painted on
    QPoint przesuniecie; // the painter's origin on it
    QRect okno;          // where the painter may write, in the picture's pixels
};

std::optional<MalowanieWprost> malowanie_wprost(QPainter& p);

// The pixels under `pole` (in the painter's coordinates) as a picture of their own, sharing the
// painted picture's memory, when all of them may be written; nothing otherwise. Its format is
// Format_RGB32: opaque pixels written into it are the same in a premultiplied picture.
std::optional<QImage> wycinek_wprost(QPainter& p, const QRect& pole);

// The same without a painter: the pixels under `pole` of `obraz` itself, when it is an unshared
// 32-bit picture of pixel ratio 1 and holds all of them; nothing otherwise.
std::optional<QImage> wycinek_obrazu(QImage& obraz, const QRect& pole);
