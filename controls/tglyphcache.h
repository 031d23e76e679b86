#pragma once
// Hands out one image list per cell size, so that equal-sized glyphs of all buttons share it.
#include <QList>

class TGlyphList;

class TGlyphCache {
public:
    TGlyphCache() = default;
    // Only ever freed empty; any list still held would leak, as the owners still point at it.
    ~TGlyphCache() = default;
    TGlyphCache(const TGlyphCache&) = delete;
    TGlyphCache& operator=(const TGlyphCache&) = delete;

    TGlyphList* ListFor(int width, int height);
    // Drops the list once none of its images is in use.
    void GiveBack(TGlyphList* list);
    bool IsEmpty() const { return Lists.isEmpty(); }

    QList<TGlyphList*> Lists;
};

// The one cache of the program, or none while no renderer needs it.
extern TGlyphCache* SharedGlyphCache;
