#include "controls/tglyphlist.h"
#include <QPainter>

TGlyphList::TGlyphList(int width, int height) : width_(width), height_(height) {}

int TGlyphList::TakeSlot() {
    qsizetype index = 0;
    while (index < used_.size() && used_.testBit(index))
        ++index;
    if (index == used_.size()) {
        QImage empty(width_, height_, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        images_.append(empty);
        used_.resize(index + 1);
    }
    used_.setBit(index);
    return int(index);
}

int TGlyphList::AddImage(const QImage& bitmap, QRgb maskColour) {
    const int index = TakeSlot();
    QImage image(width_, height_, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QImage source = bitmap.convertToFormat(QImage::Format_RGB32);
    const int w = qMin(width_, source.width());
    const int h = qMin(height_, source.height());
    const QRgb key = maskColour & RGB_MASK;
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            out[x] = (in[x] & RGB_MASK) == key ? 0 : (in[x] | 0xFF000000u);
    }
    images_[index] = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ++usedCount_;
    return index;
}

void TGlyphList::FreeSlot(int index) {
    if (index < 0 || index >= used_.size() || !used_.testBit(index))
        return;
    --usedCount_;
    used_.clearBit(index);
}

void TGlyphList::Draw(QPainter& canvas, QPoint position, int index) const {
    canvas.drawImage(position, images_.at(index));
}

void TGlyphList::DrawOpaque(QPainter& canvas, QPoint position, int index, const QColor& background) const {
    canvas.fillRect(QRect(position, QSize(width_, height_)), background);
    canvas.drawImage(position, images_.at(index));
}
