// The glyph renderer: cutting strips into state images, the shared image lists, the greyed image,
// the placement of glyph and caption, and the drawing of both.
#include "controls/tbuttonglyph.h"
#include "controls/tglyphcache.h"
#include "controls/tglyphlist.h"
#include <QPainter>
#include <QTest>
#include <memory>

namespace {

const QColor Background(150, 220, 126);
const ButtonFaceColors Colors{QColor(212, 208, 200), QColor(250, 250, 250), QColor(64, 64, 64)};

QColor cellColour(int n) {
    static const QColor colours[] = {Qt::red,         Qt::darkGreen, Qt::blue,
                                     Qt::darkMagenta, Qt::darkCyan,  Qt::darkYellow};
    return colours[n];
}

// Cell n filled with cellColour(n), its bottom-left pixel the background that turns transparent.
QImage strip(int width, int height, int cells) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::black);
    const int cell = width / cells;
    for (int n = 0; n < cells; ++n) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < cell; ++x)
                img.setPixelColor(n * cell + x, y, cellColour(n));
        img.setPixelColor(n * cell, height - 1, Background);
    }
    return img;
}

std::unique_ptr<TButtonGlyph> glyph(const QImage& img, int numGlyphs) {
    auto g = std::make_unique<TButtonGlyph>();
    g->setColors(Colors);
    g->setNumGlyphs(numGlyphs);
    g->setGlyph(img);
    return g;
}

const QImage& image(TButtonGlyph& g, int state) {
    const int slot = g.PrepareImage(state);
    return g.GlyphList()->Image(slot);
}

} // namespace

class TstTButtonGlyph : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cutting_data();
    void cutting();
    void numGlyphsFromStrip_data();
    void numGlyphsFromStrip();
    void zeroAndOversizedCountsIgnored();
    void emptyStripDrawsNothing();
    void listsSharedBySize();
    void freedSlotsReused();
    void lastUserFreesListAndCache();
    void disabledSubstitutions_data();
    void disabledSubstitutions();
    void disabledSilhouetteOfOneImage();
    void placement_data();
    void placement();
    void paintImage_data();
    void paintImage();
    void disabledCaptionEngraved();
};

void TstTButtonGlyph::init() {
    QVERIFY2(!SharedGlyphCache, "a previous test left the shared cache behind");
}

void TstTButtonGlyph::cleanup() {
    QVERIFY2(!SharedGlyphCache, "the last renderer did not free the shared cache");
}

void TstTButtonGlyph::cutting_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("numGlyphs");
    QTest::addColumn<int>("cellWidth");
    // Source cell shown by up, held down, latched and hot.
    QTest::addColumn<QList<int>>("shows");
    // States whose images share the up image's slot.
    QTest::addColumn<QList<int>>("upSlot");
    QTest::newRow("135x24 five cells at 0, 27, 54, 81, 108")
        << QSize(135, 24) << 5 << 27 << QList<int>{0, 2, 3, 4} << QList<int>{};
    QTest::newRow("four images: hot shows image 0 in its own slot")
        << QSize(64, 16) << 4 << 16 << QList<int>{0, 2, 3, 0} << QList<int>{};
    QTest::newRow("three images: latched shows image 0")
        << QSize(48, 16) << 3 << 16 << QList<int>{0, 2, 0, 0} << QList<int>{};
    QTest::newRow("two images: held down is the up image and slot")
        << QSize(32, 16) << 2 << 16 << QList<int>{0, 0, 0, 0} << QList<int>{int(gsDown)};
    QTest::newRow("leftover columns at the right are never shown")
        << QSize(103, 16) << 5 << 20 << QList<int>{0, 2, 3, 4} << QList<int>{};
}

void TstTButtonGlyph::cutting() {
    QFETCH(QSize, size);
    QFETCH(int, numGlyphs);
    QFETCH(int, cellWidth);
    QFETCH(QList<int>, shows);
    QFETCH(QList<int>, upSlot);
    auto g = glyph(strip(size.width(), size.height(), numGlyphs), numGlyphs);
    QCOMPARE(g->NumGlyphs(), numGlyphs);
    const TGlyphState states[] = {gsUp, gsDown, gsLatched, gsHot};
    for (int i = 0; i < 4; ++i) {
        const QImage& img = image(*g, states[i]);
        QCOMPARE(img.size(), QSize(cellWidth, size.height()));
        QCOMPARE(img.pixelColor(cellWidth - 1, 0), cellColour(shows[i]));
        QCOMPARE(img.pixelColor(1, size.height() - 1), cellColour(shows[i]));
        QCOMPARE(qAlpha(img.pixel(0, size.height() - 1)), 0);
    }
    for (TGlyphState s : states) {
        if (upSlot.contains(int(s)))
            QCOMPARE(g->Index(s), -1);
        else
            QVERIFY(g->Index(s) != -1 && (s == gsUp || g->Index(s) != g->Index(gsUp)));
    }
    QCOMPARE(g->GlyphList()->UsedCount(), 4 - upSlot.size());
}

void TstTButtonGlyph::numGlyphsFromStrip_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("64x16 gives 4") << QSize(64, 16) << 1 << 4;
    QTest::newRow("96x16 is one wide picture") << QSize(96, 16) << 3 << 1;
    QTest::newRow("100x16 keeps the count") << QSize(100, 16) << 3 << 3;
    QTest::newRow("135x24 keeps 5") << QSize(135, 24) << 5 << 5;
    QTest::newRow("80x16 gives 5") << QSize(80, 16) << 2 << 5;
    QTest::newRow("square gives 1") << QSize(16, 16) << 5 << 1;
    QTest::newRow("empty keeps the count") << QSize(0, 0) << 4 << 4;
}

void TstTButtonGlyph::numGlyphsFromStrip() {
    QFETCH(QSize, size);
    QFETCH(int, before);
    QFETCH(int, after);
    TButtonGlyph g;
    g.setNumGlyphs(before);
    int changes = 0;
    g.OnChange = [&] { ++changes; };
    g.setGlyph(size.isEmpty() ? QImage() : strip(size.width(), size.height(), 1));
    QCOMPARE(g.NumGlyphs(), after);
    QVERIFY(changes >= 1);
}

void TstTButtonGlyph::zeroAndOversizedCountsIgnored() {
    auto g = glyph(strip(135, 24, 5), 5);
    g->PrepareImage(gsUp);
    g->setNumGlyphs(0);
    QCOMPARE(g->NumGlyphs(), 5);
    QVERIFY2(g->Index(gsUp) != -1, "ignoring 0 must not release the images");
    g->setNumGlyphs(3);
    QCOMPARE(g->NumGlyphs(), 3);
    QCOMPARE(g->Index(gsUp), -1);
}

void TstTButtonGlyph::emptyStripDrawsNothing() {
    TButtonGlyph g;
    for (int s = gsUp; s <= gsHot; ++s)
        QCOMPARE(g.PrepareImage(s), -1);
    QCOMPARE(g.GlyphList(), nullptr);
    QImage canvas(10, 10, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    g.PaintImage(p, {0, 0}, gsUp, false);
    p.end();
    QCOMPARE(canvas.pixelColor(0, 0), QColor(Qt::white));
}

void TstTButtonGlyph::listsSharedBySize() {
    auto a = glyph(strip(135, 24, 5), 5);
    auto b = glyph(strip(135, 24, 5), 5);
    auto c = glyph(strip(235, 29, 5), 5);
    for (auto* g : {a.get(), b.get(), c.get()})
        for (int s = gsUp; s <= gsHot; ++s)
            g->PrepareImage(s);
    QCOMPARE(a->GlyphList(), b->GlyphList());
    QVERIFY(a->GlyphList() != c->GlyphList());
    QCOMPARE(SharedGlyphCache->Lists.size(), 2);
    QCOMPARE(a->GlyphList()->UsedCount(), 10);
    QCOMPARE(c->GlyphList()->UsedCount(), 5);
    // A second preparation reuses the image built the first time.
    const int slot = a->Index(gsHot);
    QCOMPARE(a->PrepareImage(gsHot), slot);
    QCOMPARE(a->GlyphList()->Count(), 10);
}

void TstTButtonGlyph::freedSlotsReused() {
    auto a = glyph(strip(135, 24, 5), 5);
    auto b = glyph(strip(135, 24, 5), 5);
    for (int s = gsUp; s <= gsHot; ++s) {
        a->PrepareImage(s);
        b->PrepareImage(s);
    }
    TGlyphList* list = a->GlyphList();
    QCOMPARE(list->Count(), 10);
    for (int round = 0; round < 3; ++round) {
        a->ReleaseImages();
        QCOMPARE(a->GlyphList(), nullptr);
        QCOMPARE(list->UsedCount(), 5);
        auto c = glyph(strip(135, 24, 5), 5);
        for (int s = gsUp; s <= gsHot; ++s)
            c->PrepareImage(s);
        QCOMPARE(c->GlyphList(), list);
        QCOMPARE(list->UsedCount(), 10);
        QCOMPARE(list->Count(), 10);
        c->ReleaseImages();
        for (int s = gsUp; s <= gsHot; ++s)
            a->PrepareImage(s);
        QCOMPARE(list->Count(), 10);
    }
    // Freeing twice counts once.
    const int slot = b->Index(gsUp);
    list->FreeSlot(slot);
    list->FreeSlot(slot);
    QCOMPARE(list->UsedCount(), 9);
    QImage blank(27, 24, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QCOMPARE(list->AddImage(blank, qRgb(0, 0, 0)), slot);
    QCOMPARE(list->UsedCount(), 10);
    QCOMPARE(list->Count(), 10);
}

void TstTButtonGlyph::lastUserFreesListAndCache() {
    auto a = glyph(strip(135, 24, 5), 5);
    auto b = glyph(strip(135, 24, 5), 5);
    auto other = glyph(strip(235, 29, 5), 5);
    a->PrepareImage(gsUp);
    b->PrepareImage(gsUp);
    QCOMPARE(SharedGlyphCache->Lists.size(), 1);
    a->ReleaseImages();
    QCOMPARE(SharedGlyphCache->Lists.size(), 1);
    b->ReleaseImages();
    QVERIFY(SharedGlyphCache->IsEmpty());

    // The cache goes with a renderer while none of the others holds an image, and comes back.
    a.reset();
    QCOMPARE(SharedGlyphCache, nullptr);
    other->PrepareImage(gsDisabled);
    QVERIFY(SharedGlyphCache);
    QCOMPARE(SharedGlyphCache->Lists.size(), 1);
    b.reset();
    QVERIFY2(SharedGlyphCache, "the cache stays while a list is in use");
    other.reset();
    QCOMPARE(SharedGlyphCache, nullptr);
}

void TstTButtonGlyph::disabledSubstitutions_data() {
    QTest::addColumn<QColor>("source");
    QTest::addColumn<QColor>("expected"); // invalid: transparent
    QTest::newRow("white becomes the highlight") << QColor(255, 255, 255) << Colors.Highlight;
    QTest::newRow("mid-grey becomes the shadow") << QColor(128, 128, 128) << Colors.Shadow;
    QTest::newRow("background becomes the face, which is transparent") << Background << QColor();
    QTest::newRow("almost white stays") << QColor(255, 255, 254) << QColor(255, 255, 254);
    QTest::newRow("almost grey stays") << QColor(127, 128, 128) << QColor(127, 128, 128);
    QTest::newRow("other colours stay") << QColor(10, 20, 30) << QColor(10, 20, 30);
}

void TstTButtonGlyph::disabledSubstitutions() {
    QFETCH(QColor, source);
    QFETCH(QColor, expected);
    QImage img = strip(135, 24, 5);
    img.setPixelColor(27 + 5, 7, source);
    // The strip's background (its bottom-left pixel) also fills the rest of the disabled cell.
    for (int y = 0; y < 24; ++y)
        for (int x = 27; x < 54; ++x)
            if (QPoint(x, y) != QPoint(32, 7))
                img.setPixelColor(x, y, x < 40 ? Background : QColor(128, 128, 128));
    auto g = glyph(img, 5);
    const QImage& disabled = image(*g, gsDisabled);
    if (expected.isValid()) {
        QCOMPARE(disabled.pixelColor(5, 7), expected);
    } else {
        QCOMPARE(qAlpha(disabled.pixel(5, 7)), 0);
    }
    QCOMPARE(qAlpha(disabled.pixel(0, 23)), 0);
    QCOMPARE(disabled.pixelColor(20, 3), Colors.Shadow);
    // Only the disabled image is recoloured: the up image keeps cell 0.
    QCOMPARE(image(*g, gsUp).pixelColor(5, 7), cellColour(0));
}

void TstTButtonGlyph::disabledSilhouetteOfOneImage() {
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setPixelColor(4, 4, Qt::black);
    img.setPixelColor(5, 4, Qt::black);
    img.setPixelColor(3, 9, QColor(1, 0, 0));
    auto g = glyph(img, 1);
    const QImage& disabled = image(*g, gsDisabled);
    // Shadow where the glyph is black, highlight one pixel down and right of it, face (transparent)
    // everywhere else, whatever the other colours.
    QCOMPARE(disabled.pixelColor(4, 4), Colors.Shadow);
    QCOMPARE(disabled.pixelColor(5, 4), Colors.Shadow);
    QCOMPARE(disabled.pixelColor(5, 5), Colors.Highlight);
    QCOMPARE(disabled.pixelColor(6, 5), Colors.Highlight);
    for (QPoint p : {QPoint(4, 5), QPoint(3, 9), QPoint(0, 15), QPoint(6, 4)})
        QCOMPARE(qAlpha(disabled.pixel(p)), 0);
}

void TstTButtonGlyph::placement_data() {
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QSize>("glyphSize");
    QTest::addColumn<QSize>("textSize");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QPoint>("glyphPos");
    QTest::addColumn<QRect>("textBounds");
    auto row = [](const char* name, QRect client, QPoint offset, QSize glyph, QSize text,
                  TButtonLayout layout, int margin, int spacing, bool rtl, QPoint glyphPos,
                  QRect textBounds) {
        QTest::newRow(name) << client << offset << glyph << text << int(layout) << margin << spacing << rtl
                            << glyphPos << textBounds;
    };
    const QRect c75(0, 0, 75, 25);
    row("left, centred with spacing 4", c75, {}, {16, 16}, {20, 13}, blGlyphLeft, -1, 4, false, {18, 5},
        {38, 6, 20, 13});
    row("left, margin and spacing chosen", c75, {}, {16, 16}, {20, 13}, blGlyphLeft, -1, -1, false, {13, 5},
        {42, 6, 20, 13});
    row("right-to-left puts a left glyph at the right", c75, {}, {16, 16}, {20, 13}, blGlyphLeft, -1, 4, true,
        {41, 5}, {17, 6, 20, 13});
    row("right-to-left puts a right glyph at the left", c75, {}, {16, 16}, {20, 13}, blGlyphRight, -1, 4,
        true, {18, 5}, {38, 6, 20, 13});
    row("top, margin given, spacing chosen", {0, 0, 40, 60}, {}, {16, 16}, {20, 13}, blGlyphTop, 2, -1, false,
        {12, 2}, {10, 32, 20, 13});
    row("bottom, both given", {0, 0, 40, 60}, {}, {16, 16}, {20, 13}, blGlyphBottom, 3, 5, false, {12, 41},
        {10, 23, 20, 13});
    row("right, margin given, spacing chosen", c75, {}, {16, 16}, {20, 13}, blGlyphRight, 4, -1, false,
        {55, 5}, {18, 6, 20, 13});
    row("empty caption centres the glyph whatever the spacing", c75, {}, {16, 16}, {0, 0}, blGlyphLeft, -1,
        10, false, {30, 5}, {46, 13, 0, 0});
    row("BtnOK up", {1, 1, 27, 24}, {}, {27, 24}, {0, 0}, blGlyphLeft, -1, 0, false, {1, 1}, {28, 13, 0, 0});
    row("BtnOK held down moves by one", {1, 1, 27, 24}, {1, 1}, {27, 24}, {0, 0}, blGlyphLeft, -1, 0, false,
        {2, 2}, {29, 14, 0, 0});
    row("btnPobieraj glyph one row taller than the room", {1, 1, 60, 57}, {}, {60, 58}, {0, 0}, blGlyphLeft,
        -1, 0, false, {1, 1}, {61, 30, 0, 0});
    row("too little room truncates toward zero", {0, 0, 10, 10}, {}, {16, 16}, {0, 0}, blGlyphTop, -1, -1,
        false, {-2, -2}, {5, 14, 0, 0});
}

void TstTButtonGlyph::placement() {
    QFETCH(QRect, client);
    QFETCH(QPoint, offset);
    QFETCH(QSize, glyphSize);
    QFETCH(QSize, textSize);
    QFETCH(int, layout);
    QFETCH(int, margin);
    QFETCH(int, spacing);
    QFETCH(bool, rightToLeft);
    QFETCH(QPoint, glyphPos);
    QFETCH(QRect, textBounds);
    const GlyphPlacement p = TButtonGlyph::PlaceGlyphAndText(
        client, offset, glyphSize, textSize, TButtonLayout(layout), margin, spacing, rightToLeft);
    QCOMPARE(p.GlyphPos, glyphPos);
    QCOMPARE(p.TextBounds, textBounds);
}

void TstTButtonGlyph::paintImage_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QColor>("underTransparentPixel");
    QTest::newRow("transparent leaves the canvas") << int(gsUp) << true << QColor(Qt::white);
    QTest::newRow("opaque paints the face colour") << int(gsUp) << false << Colors.Face;
    QTest::newRow("opaque hot paints the face colour") << int(gsHot) << false << Colors.Face;
    QTest::newRow("latched is always transparent") << int(gsLatched) << false << QColor(Qt::white);
}

void TstTButtonGlyph::paintImage() {
    QFETCH(int, state);
    QFETCH(bool, transparent);
    QFETCH(QColor, underTransparentPixel);
    auto g = glyph(strip(135, 24, 5), 5);
    QImage canvas(40, 40, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    g->PaintImage(p, {5, 6}, TGlyphState(state), transparent);
    p.end();
    QCOMPARE(canvas.pixelColor(5, 6 + 23), underTransparentPixel);
    QCOMPARE(canvas.pixelColor(6, 6 + 23), cellColour(state == gsUp ? 0 : state));
    QCOMPARE(canvas.pixelColor(5 + 26, 6), cellColour(state == gsUp ? 0 : state));
    QCOMPARE(canvas.pixelColor(5 + 27, 6), QColor(Qt::white));
    QCOMPARE(canvas.pixelColor(4, 6), QColor(Qt::white));
}

void TstTButtonGlyph::disabledCaptionEngraved() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    font.setStyleStrategy(QFont::NoAntialias);
    auto render = [&](TGlyphState state) {
        QImage canvas(60, 30, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter p(&canvas);
        p.setFont(font);
        p.setPen(Qt::black);
        TButtonGlyph g;
        g.setColors(Colors);
        g.Render(p, canvas.rect(), {}, QStringLiteral("H&k"), blGlyphLeft, -1, 4, state, true, 0);
        return canvas;
    };
    const QImage normal = render(gsUp);
    const QImage disabled = render(gsDisabled);
    int ink = 0;
    for (int y = 0; y < normal.height(); ++y)
        for (int x = 0; x < normal.width(); ++x) {
            const bool here = normal.pixelColor(x, y) == Qt::black;
            const bool upLeft = x > 0 && y > 0 && normal.pixelColor(x - 1, y - 1) == Qt::black;
            const QColor want = here ? Colors.Shadow : upLeft ? Colors.Highlight : QColor(Qt::white);
            ink += here;
            QVERIFY2(disabled.pixelColor(x, y) == want, qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
        }
    QVERIFY2(ink > 20, "the caption was not drawn");
}

QTEST_MAIN(TstTButtonGlyph)
#include "tst_tbuttonglyph.moc"
