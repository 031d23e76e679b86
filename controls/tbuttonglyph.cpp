#include "controls/tbuttonglyph.h"
#include "controls/tglyphcache.h"
#include "controls/tglyphlist.h"
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

namespace {

bool same_rgb(QRgb a, QRgb b) {
    return (a & RGB_MASK) == (b & RGB_MASK);
}

// Recolours the cell where the source has the colour to match; the cell keeps its pixels
// elsewhere. Matching always looks at the untouched source, never at earlier substitutions.
void substitute(QImage& cell, const QImage& source, QRgb match, const QColor& replacement) {
    const QRgb with = replacement.rgb();
    for (int y = 0; y < cell.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(cell.scanLine(y));
        for (int x = 0; x < cell.width(); ++x)
            if (same_rgb(in[x], match))
                out[x] = with;
    }
}

} // namespace

ButtonFaceColors ButtonFaceColors::FromPalette(const QPalette& palette) {
    // System colours do not depend on the state of a control or of its window.
    return {palette.color(QPalette::Active, QPalette::Button),
            palette.color(QPalette::Active, QPalette::Light),
            palette.color(QPalette::Active, QPalette::Dark)};
}

QRgb transparent_colour_of(const QImage& bitmap) {
    if (bitmap.isNull())
        return qRgb(255, 255, 255);
    if (bitmap.depth() == 1)
        return qRgb(255, 255, 255);
    return bitmap.pixel(0, bitmap.height() - 1) | 0xFF000000u;
}

TButtonGlyph::TButtonGlyph() : colors_(ButtonFaceColors::FromPalette(QGuiApplication::palette())) {
    if (!SharedGlyphCache)
        SharedGlyphCache = new TGlyphCache;
}

TButtonGlyph::~TButtonGlyph() {
    ReleaseImages();
    if (SharedGlyphCache && SharedGlyphCache->IsEmpty()) {
        delete SharedGlyphCache;
        SharedGlyphCache = nullptr;
    }
}

void TButtonGlyph::setGlyph(const QImage& strip) {
    ReleaseImages();
    glyph_ = strip;
    SourceChanged();
    if (!strip.isNull() && strip.height() > 0) {
        transparentColor_ = transparent_colour_of(strip);
        if (strip.width() % strip.height() == 0) {
            int n = strip.width() / strip.height();
            // More than five square cells is one wide picture, not a strip.
            if (n > 5)
                n = 1;
            setNumGlyphs(n);
        }
    }
}

void TButtonGlyph::setNumGlyphs(int n) {
    if (n == numGlyphs_ || n <= 0)
        return;
    ReleaseImages();
    numGlyphs_ = qMin(n, 5);
    SourceChanged();
}

void TButtonGlyph::SourceChanged() {
    transparentColor_ = transparent_colour_of(glyph_);
    ReleaseImages();
    if (OnChange)
        OnChange();
}

void TButtonGlyph::ReleaseImages() {
    for (int& index : indexes_) {
        if (index != -1 && glyphList_)
            glyphList_->FreeSlot(index);
        index = -1;
    }
    if (SharedGlyphCache)
        SharedGlyphCache->GiveBack(glyphList_);
    glyphList_ = nullptr;
}

int TButtonGlyph::PrepareImage(int state) {
    if (state < 0 || state >= GlyphStateCount)
        return -1;
    // Without a held-down picture the held-down look is the up image, in the up image's slot.
    if (state == gsDown && numGlyphs_ < 3)
        state = gsUp;
    if (indexes_[state] != -1)
        return indexes_[state];
    if (glyph_.width() == 0 || glyph_.height() == 0)
        return -1;
    const int cellWidth = glyph_.width() / numGlyphs_;
    const int cellHeight = glyph_.height();
    if (!glyphList_) {
        if (!SharedGlyphCache)
            SharedGlyphCache = new TGlyphCache;
        glyphList_ = SharedGlyphCache->ListFor(cellWidth, cellHeight);
    }
    const int n = state < numGlyphs_ ? state : 0;
    if (state == gsDisabled) {
        const QImage cell = numGlyphs_ >= 2 ? DisabledFromStrip(cellWidth, cellHeight)
                                            : DisabledSilhouette(cellWidth, cellHeight);
        indexes_[state] = glyphList_->AddImage(cell, transparent_colour_of(cell));
    } else {
        QImage cell(cellWidth, cellHeight, QImage::Format_RGB32);
        cell.fill(colors_.Face);
        {
            QPainter p(&cell);
            p.drawImage(QPoint(0, 0), glyph_, QRect(n * cellWidth, 0, cellWidth, cellHeight));
        }
        indexes_[state] = glyphList_->AddImage(cell, transparent_colour_of(cell));
    }
    return indexes_[state];
}

QImage TButtonGlyph::DisabledFromStrip(int cellWidth, int cellHeight) const {
    QImage cell(cellWidth, cellHeight, QImage::Format_RGB32);
    cell.fill(colors_.Face);
    const QImage source =
        glyph_.convertToFormat(QImage::Format_RGB32).copy(cellWidth, 0, cellWidth, cellHeight);
    {
        QPainter p(&cell);
        p.drawImage(QPoint(0, 0), source);
    }
    substitute(cell, source, qRgb(255, 255, 255), colors_.Highlight);
    substitute(cell, source, qRgb(128, 128, 128), colors_.Shadow);
    substitute(cell, source, transparentColor_, colors_.Face);
    return cell;
}

QImage TButtonGlyph::DisabledSilhouette(int cellWidth, int cellHeight) const {
    QImage cell(cellWidth, cellHeight, QImage::Format_RGB32);
    cell.fill(colors_.Face);
    const QImage source = glyph_.convertToFormat(QImage::Format_RGB32);
    auto stamp = [&](QPoint shift, const QColor& colour) {
        const QRgb with = colour.rgb();
        for (int y = 0; y < source.height(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            const int ty = y + shift.y();
            if (ty < 0 || ty >= cellHeight)
                continue;
            auto* out = reinterpret_cast<QRgb*>(cell.scanLine(ty));
            for (int x = 0; x < source.width(); ++x) {
                const int tx = x + shift.x();
                if (tx >= 0 && tx < cellWidth && same_rgb(in[x], qRgb(0, 0, 0)))
                    out[tx] = with;
            }
        }
    };
    stamp({1, 1}, colors_.Highlight);
    stamp({0, 0}, colors_.Shadow);
    return cell;
}

void TButtonGlyph::PaintImage(QPainter& canvas, QPoint position, TGlyphState state, bool transparent) {
    if (glyph_.width() == 0 || glyph_.height() == 0)
        return;
    const int slot = PrepareImage(state);
    if (slot < 0)
        return;
    if (transparent || state == gsLatched)
        glyphList_->Draw(canvas, position, slot);
    else
        glyphList_->DrawOpaque(canvas, position, slot, colors_.Face);
}

void TButtonGlyph::PaintCaption(QPainter& canvas, const QString& caption, const QRect& bounds,
                                TGlyphState state, int textFlags) {
    canvas.setBrush(Qt::NoBrush);
    const int flags = (textFlags & ~(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)) | Qt::AlignCenter |
                      Qt::TextShowMnemonic;
    if (state == gsDisabled) {
        const QPen pen = canvas.pen();
        canvas.setPen(colors_.Highlight);
        canvas.drawText(bounds.translated(1, 1), flags, caption);
        canvas.setPen(colors_.Shadow);
        canvas.drawText(bounds, flags, caption);
        canvas.setPen(pen);
    } else {
        canvas.drawText(bounds, flags, caption);
    }
}

GlyphPlacement TButtonGlyph::ComputeLayout(QPainter& canvas, const QRect& client, QPoint offset,
                                           const QString& caption, TButtonLayout layout, int margin,
                                           int spacing, int textFlags) const {
    const QSize glyphSize =
        glyph_.isNull() ? QSize(0, 0) : QSize(glyph_.width() / numGlyphs_, glyph_.height());
    QSize textSize(0, 0);
    if (!caption.isEmpty()) {
        const int flags = (textFlags & ~(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)) | Qt::AlignLeft |
                          Qt::AlignTop | Qt::TextShowMnemonic;
        textSize =
            QFontMetrics(canvas.font()).boundingRect(QRect(0, 0, client.width(), 0), flags, caption).size();
    }
    return PlaceGlyphAndText(client, offset, glyphSize, textSize, layout, margin, spacing,
                             IsRightToLeft(textFlags));
}

GlyphPlacement TButtonGlyph::PlaceGlyphAndText(const QRect& client, QPoint offset, QSize glyphSize,
                                               QSize textSize, TButtonLayout layout, int margin, int spacing,
                                               bool rightToLeft) {
    if (rightToLeft) {
        if (layout == blGlyphLeft)
            layout = blGlyphRight;
        else if (layout == blGlyphRight)
            layout = blGlyphLeft;
    }
    const QSize clientSize = client.size();
    const bool across = layout == blGlyphLeft || layout == blGlyphRight;
    auto along = [across](QSize s) { return across ? s.width() : s.height(); };

    QPoint glyph(0, 0);
    QPoint text(0, 0);
    if (across) {
        glyph.setY((clientSize.height() - glyphSize.height() + 1) / 2);
        text.setY((clientSize.height() - textSize.height() + 1) / 2);
    } else {
        glyph.setX((clientSize.width() - glyphSize.width() + 1) / 2);
        text.setX((clientSize.width() - textSize.width() + 1) / 2);
    }
    if (textSize.width() == 0 || glyphSize.width() == 0)
        spacing = 0;

    if (margin == -1 && spacing == -1) {
        margin = (along(clientSize) - (along(glyphSize) + along(textSize))) / 3;
        spacing = margin;
    } else if (margin == -1) {
        margin = (along(clientSize) - (along(glyphSize) + spacing + along(textSize)) + 1) / 2;
    } else if (spacing == -1) {
        spacing = (along(clientSize) - (margin + along(glyphSize)) - along(textSize)) / 2;
    }

    switch (layout) {
    case blGlyphLeft:
        glyph.setX(margin);
        text.setX(glyph.x() + glyphSize.width() + spacing);
        break;
    case blGlyphRight:
        glyph.setX(clientSize.width() - margin - glyphSize.width());
        text.setX(glyph.x() - spacing - textSize.width());
        break;
    case blGlyphTop:
        glyph.setY(margin);
        text.setY(glyph.y() + glyphSize.height() + spacing);
        break;
    case blGlyphBottom:
        glyph.setY(clientSize.height() - margin - glyphSize.height());
        text.setY(glyph.y() - spacing - textSize.height());
        break;
    }
    const QPoint shift = client.topLeft() + offset;
    return {glyph + shift, QRect(text + shift, textSize)};
}

QRect TButtonGlyph::Render(QPainter& canvas, const QRect& client, QPoint offset, const QString& caption,
                           TButtonLayout layout, int margin, int spacing, TGlyphState state, bool transparent,
                           int textFlags) {
    const GlyphPlacement placement =
        ComputeLayout(canvas, client, offset, caption, layout, margin, spacing, textFlags);
    PaintImage(canvas, placement.GlyphPos, state, transparent);
    PaintCaption(canvas, caption, placement.TextBounds, state, textFlags);
    return placement.TextBounds;
}
