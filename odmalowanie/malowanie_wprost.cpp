#include "odmalowanie/malowanie_wprost.h"
#include "odmalowanie/odmaluj.h"
#include <QPaintEngine>
#include <QPainter>
#include <cmath>

namespace {

// Opaque pixels written as Format_RGB32 mean the same in it, and they land in it, not in a copy.
bool zapisywalny(const QImage& obraz) {
    return !tylko_malowanie_qt() && obraz.isDetached() && obraz.devicePixelRatio() == 1.0 &&
           (obraz.format() == QImage::Format_RGB32 || obraz.format() == QImage::Format_ARGB32_Premultiplied);
}

QImage wycinek(QImage& obraz, const QRect& pole) {
    const qsizetype linia = obraz.bytesPerLine();
    return QImage(obraz.bits() + pole.y() * linia + pole.x() * 4, pole.width(), pole.height(), linia,
                  QImage::Format_RGB32);
}

} // namespace

std::optional<MalowanieWprost> malowanie_wprost(QPainter& p) {
    QPaintEngine* silnik = p.paintEngine();
    QPaintDevice* urz = silnik ? silnik->paintDevice() : nullptr;
    if (!urz || urz->devType() != QInternal::Image || urz->devicePixelRatio() != 1.0)
        return std::nullopt;
    auto* obraz = static_cast<QImage*>(urz);
    if (!zapisywalny(*obraz))
        return std::nullopt;
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::trunc(t.dx()) || t.dy() != std::trunc(t.dy()) ||
        !silnik->systemClip().isEmpty() || p.opacity() != 1.0 ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    const QPoint przesuniecie(int(t.dx()), int(t.dy()));
    QRect okno = obraz->rect();
    if (p.hasClipping()) {
        const QRegion klip = p.clipRegion();
        if (klip.rectCount() > 1)
            return std::nullopt;
        okno &= klip.boundingRect().translated(przesuniecie);
    }
    return MalowanieWprost{obraz, przesuniecie, okno};
}

std::optional<QImage> wycinek_wprost(QPainter& p, const QRect& pole) {
    const std::optional<MalowanieWprost> m = malowanie_wprost(p);
    const QRect naObrazie = pole.translated(m ? m->przesuniecie : QPoint());
    if (!m || pole.isEmpty() || !m->okno.contains(naObrazie))
        return std::nullopt;
    return wycinek(*m->obraz, naObrazie);
}

std::optional<QImage> wycinek_obrazu(QImage& obraz, const QRect& pole) {
    if (pole.isEmpty() || !obraz.rect().contains(pole) || !zapisywalny(obraz))
        return std::nullopt;
    return wycinek(obraz, pole);
}
