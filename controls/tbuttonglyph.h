#pragma once
// Keeps a button's glyph strip, cuts it into one image per state (making the greyed one from the
// system colours), places glyph and caption inside the button and draws both.
#include "controls/tglyphstate.h"
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QString>
#include <array>
#include <functional>

class QPainter;
class TGlyphList;

// The system colours the greyed images are made of: button face, highlight and shadow.
struct ButtonFaceColors {
    QColor Face;
    QColor Highlight;
    QColor Shadow;

    static ButtonFaceColors FromPalette(const QPalette& palette);
};

// Where ComputeLayout puts the glyph and the caption.
struct GlyphPlacement {
    QPoint GlyphPos;
    QRect TextBounds;
};

class TButtonGlyph {
public:
    TButtonGlyph();
    ~TButtonGlyph();
    TButtonGlyph(const TButtonGlyph&) = delete;
    TButtonGlyph& operator=(const TButtonGlyph&) = delete;

    const QImage& Glyph() const { return glyph_; }
    void setGlyph(const QImage& strip);
    int NumGlyphs() const { return numGlyphs_; }
    void setNumGlyphs(int n);
    QRgb TransparentColor() const { return transparentColor_; }

    // Resolved when an image is built; a change takes effect after ReleaseImages.
    const ButtonFaceColors& Colors() const { return colors_; }
    void setColors(const ButtonFaceColors& colors) { colors_ = colors; }

    TGlyphList* GlyphList() const { return glyphList_; }
    int Index(TGlyphState state) const { return indexes_[state]; }

    void ReleaseImages();
    // The slot of the state's image in GlyphList, built on first use; -1 for an empty strip.
    int PrepareImage(int state);
    void PaintImage(QPainter& canvas, QPoint position, TGlyphState state, bool transparent);
    void PaintCaption(QPainter& canvas, const QString& caption, const QRect& bounds, TGlyphState state,
                      int textFlags);
    GlyphPlacement ComputeLayout(QPainter& canvas, const QRect& client, QPoint offset, const QString& caption,
                                 TButtonLayout layout, int margin, int spacing, int textFlags) const;
    // The placement arithmetic of ComputeLayout once the caption is measured.
    static GlyphPlacement PlaceGlyphAndText(const QRect& client, QPoint offset, QSize glyphSize,
                                            QSize textSize, TButtonLayout layout, int margin, int spacing,
                                            bool rightToLeft);
    QRect Render(QPainter& canvas, const QRect& client, QPoint offset, const QString& caption,
                 TButtonLayout layout, int margin, int spacing, TGlyphState state, bool transparent,
                 int textFlags);

    // Text flags meaning right-to-left reading: right alignment, as the button passes them.
    static bool IsRightToLeft(int textFlags) { return (textFlags & Qt::AlignRight) != 0; }

    std::function<void()> OnChange;

private:
    void SourceChanged();
    QImage DisabledFromStrip(int cellWidth, int cellHeight) const;
    QImage DisabledSilhouette(int cellWidth, int cellHeight) const;

    QImage glyph_;
    TGlyphList* glyphList_ = nullptr;
    std::array<int, GlyphStateCount> indexes_{-1, -1, -1, -1, -1};
    QRgb transparentColor_ = qRgb(128, 128, 0);
    int numGlyphs_ = 1;
    ButtonFaceColors colors_;
};

// The colour of a bitmap that counts as transparent: its bottom-left pixel, white for a
// monochrome bitmap.
QRgb transparent_colour_of(const QImage& bitmap);
