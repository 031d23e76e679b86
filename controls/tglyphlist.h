#pragma once
// Equal-sized images with transparency, shared by every button whose glyph cells have that size.
// Slots are marked in use and reused once freed, so rebuilding images never grows the list.
#include <QBitArray>
#include <QImage>
#include <QList>

class QPainter;

class TGlyphList {
public:
    TGlyphList(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Slots the list has ever held; never shrinks.
    int Count() const { return int(images_.size()); }
    const QBitArray& Used() const { return used_; }
    int UsedCount() const { return usedCount_; }

    int TakeSlot();
    // Stores the bitmap in a free slot; pixels of maskColour become transparent.
    int AddImage(const QImage& bitmap, QRgb maskColour);
    void FreeSlot(int index);

    // The stored image, transparent where it was masked.
    const QImage& Image(int index) const { return images_.at(index); }
    void Draw(QPainter& canvas, QPoint position, int index) const;
    // Masked pixels painted in the background colour.
    void DrawOpaque(QPainter& canvas, QPoint position, int index, const QColor& background) const;

private:
    int width_;
    int height_;
    QList<QImage> images_;
    QBitArray used_;
    int usedCount_ = 0;
};
