#include "controls/tglyphcache.h"
#include "controls/tglyphlist.h"

TGlyphCache* SharedGlyphCache = nullptr;

TGlyphList* TGlyphCache::ListFor(int width, int height) {
    for (qsizetype i = Lists.size() - 1; i >= 0; --i)
        if (Lists[i]->Width() == width && Lists[i]->Height() == height)
            return Lists[i];
    auto* list = new TGlyphList(width, height);
    Lists.append(list);
    return list;
}

void TGlyphCache::GiveBack(TGlyphList* list) {
    if (list && list->UsedCount() == 0) {
        Lists.removeOne(list);
        delete list;
    }
}
