// Writing straight into a painted picture is allowed only where it lands where drawing would.
#include "odmalowanie/malowanie_wprost.h"
#include <QPainter>
#include <QTest>
#include <functional>

class TstMalowanieWprost : public QObject {
    Q_OBJECT
private slots:
    void onlyPlainPainters_data();
    void onlyPlainPainters();
};

using Ustaw = std::function<void(QPainter&)>;
Q_DECLARE_METATYPE(Ustaw)

void TstMalowanieWprost::onlyPlainPainters_data() {
    QTest::addColumn<Ustaw>("ustaw");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QRect>("pole");
    QTest::addColumn<QRect>("oczekiwane"); // on the picture; empty: refused
    const QRect pole(10, 20, 30, 40);
    const Ustaw nic = [](QPainter&) {};
    QTest::newRow("plain") << nic << QImage::Format_RGB32 << pole << pole;
    QTest::newRow("premultiplied") << nic << QImage::Format_ARGB32_Premultiplied << pole << pole;
    QTest::newRow("translated, clipped around") << Ustaw([](QPainter& p) {
        p.translate(5, 7);
        p.setClipRect(QRect(0, 0, 60, 70));
    }) << QImage::Format_RGB32 << pole << pole.translated(5, 7);
    QTest::newRow("clip cuts the field") << Ustaw([](QPainter& p) { p.setClipRect(QRect(0, 0, 20, 200)); })
                                         << QImage::Format_RGB32 << pole << QRect();
    QTest::newRow("two clip rectangles")
        << Ustaw([](QPainter& p) { p.setClipRegion(QRegion(0, 0, 100, 30) + QRegion(0, 40, 100, 50)); })
        << QImage::Format_RGB32 << QRect(0, 0, 5, 5) << QRect();
    QTest::newRow("half-pixel offset")
        << Ustaw([](QPainter& p) { p.translate(0.5, 0); }) << QImage::Format_RGB32 << pole << QRect();
    QTest::newRow("scaled") << Ustaw([](QPainter& p) { p.scale(2, 2); }) << QImage::Format_RGB32 << pole
                            << QRect();
    QTest::newRow("half opaque") << Ustaw([](QPainter& p) { p.setOpacity(0.5); }) << QImage::Format_RGB32
                                 << pole << QRect();
    QTest::newRow("xor") << Ustaw([](QPainter& p) {
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    }) << QImage::Format_RGB32
                         << pole << QRect();
    QTest::newRow("past the edge") << nic << QImage::Format_RGB32 << QRect(90, 0, 20, 20) << QRect();
    QTest::newRow("16 bits") << nic << QImage::Format_RGB16 << pole << QRect();
}

void TstMalowanieWprost::onlyPlainPainters() {
    QFETCH(Ustaw, ustaw);
    QFETCH(QImage::Format, format);
    QFETCH(QRect, pole);
    QFETCH(QRect, oczekiwane);
    QImage obraz(100, 100, format);
    obraz.fill(Qt::black);
    QPainter p(&obraz);
    ustaw(p);
    std::optional<QImage> wycinek = wycinek_wprost(p, pole);
    p.end();
    QCOMPARE(wycinek.has_value(), !oczekiwane.isEmpty());
    if (!wycinek)
        return;
    QCOMPARE(wycinek->size(), pole.size());
    // What is written into it shows in the picture, in the place drawing would have used.
    wycinek->fill(qRgb(200, 10, 30));
    for (int y = 0; y < obraz.height(); ++y)
        for (int x = 0; x < obraz.width(); ++x)
            QCOMPARE(obraz.pixel(x, y), oczekiwane.contains(x, y) ? qRgb(200, 10, 30) : qRgb(0, 0, 0));
}

QTEST_MAIN(TstMalowanieWprost)
#include "tst_malowanie_wprost.moc"
