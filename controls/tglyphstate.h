#pragma once
// The visual states of a glyph button and where its glyph stands relative to the caption.
#include <QtGlobal>

enum TGlyphState : quint8 { gsUp = 0, gsDisabled = 1, gsDown = 2, gsLatched = 3, gsHot = 4 };
constexpr int GlyphStateCount = 5;

enum TButtonLayout { blGlyphLeft = 0, blGlyphRight = 1, blGlyphTop = 2, blGlyphBottom = 3 };
