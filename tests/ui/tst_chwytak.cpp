// The grabber bar: collapsing and expanding its panel, the requests it posts, its colours, keys.
#include "app/program.h"
#include "panels/tchwpntbox.h"
#include "panels/tchwytak.h"
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

namespace {

const QColor spoczynek(192, 255, 192);
const QColor podMysza(224, 255, 224);
const QColor wcisniety(240, 255, 208);
const QColor obrys(64, 96, 64);
const QColor tloOkna(106, 205, 92);

// Stands in for the main window: counts the layout requests it is given.
class Okno : public QWidget {
public:
    int zadania = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Type(TChwytak::ZadanieUkladu)) {
            ++zadania;
            return true;
        }
        return QWidget::event(e);
    }
};

// Records the keys and wheel turns that reach a widget.
class Podsluch : public QObject {
public:
    QList<int> klawisze;
    int kolko = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress)
            klawisze << static_cast<QKeyEvent*>(e)->key();
        else if (e->type() == QEvent::Wheel)
            ++kolko;
        return false;
    }
};

struct Uklad {
    Okno okno;
    QFrame* panel = nullptr;
    TChwytak* chwytak = nullptr;
    QLineEdit* inny = nullptr; // another control that can take the focus

    Uklad() {
        okno.resize(300, 200);
        QPalette pal = okno.palette();
        pal.setColor(QPalette::Window, tloOkna);
        okno.setPalette(pal);
        okno.setAutoFillBackground(true);
        panel = new QFrame(&okno);
        panel->setGeometry(10, 40, 120, 50);
        chwytak = new TChwytak(&okno);
        chwytak->setGeometry(0, 0, 100, 16);
        chwytak->setChwyta(panel);
        chwytak->setTytul(QStringLiteral("Wartości kolorów"));
        inny = new QLineEdit(&okno);
        inny->setGeometry(10, 150, 80, 20);
    }
    bool pokaz() {
        okno.show();
        okno.activateWindow();
        return QTest::qWaitForWindowActive(&okno);
    }
    // The requests posted so far; they reach the window only from the event loop.
    int zadania() {
        QCoreApplication::sendPostedEvents(&okno, TChwytak::ZadanieUkladu);
        return okno.zadania;
    }
    QColor kolor(QPoint p) const { return chwytak->Pasek->grab().toImage().pixelColor(p); }
    QColor srodek() const { return kolor({chwytak->width() / 2, 13}); }
};

} // namespace

class TstChwytak : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { przygotuj_aplikacje(); }
    void takesPanel();
    void twoClicksTwoRequests();
    void rightClickColoursPressedOnly();
    void pressedColourStaysWhenPointerLeaves();
    void panelResizedFromOutsideExpands();
    void writingFlag_data();
    void writingFlag();
    void widthChanges_data();
    void widthChanges();
    void drawsTab();
    void keptLooksFollowChanges();
    void narrowBarClipsTitleHintKeepsIt();
    void focusAndKeys();
    void foldingKeys_data();
    void foldingKeys();
    void wheelReachesBar();
};

void TstChwytak::takesPanel() {
    Uklad u;
    QCOMPARE(u.chwytak->geometry(), QRect(10, 24, 120, 16));
    QCOMPARE(u.chwytak->Pasek->geometry(), QRect(0, 0, 120, 16));
    QCOMPARE(u.chwytak->ZapamietanaSzer, 120);
    QCOMPARE(u.chwytak->ZapamietanaWys, 50);
    QVERIFY(!u.chwytak->PomniejszonaWys());
    QVERIFY(!u.chwytak->PomniejszonaSzer());
    QCOMPARE(u.chwytak->toolTip(), QStringLiteral("Wartości kolorów"));
    QCOMPARE(u.chwytak->Pasek->accessibleName(), QStringLiteral("Wartości kolorów"));
    QCOMPARE(u.chwytak->focusPolicy(), Qt::TabFocus);
    QCOMPARE(u.chwytak->Pasek->focusPolicy(), Qt::NoFocus);
}

void TstChwytak::twoClicksTwoRequests() {
    Uklad u;
    QVERIFY(u.pokaz());
    int klikniecia = 0;
    u.chwytak->OnClick = [&](TChwytak*) { ++klikniecia; };

    QTest::mouseClick(u.chwytak->Pasek, Qt::LeftButton, {}, {30, 8});
    QCOMPARE(u.panel->height(), 1);
    QVERIFY(u.chwytak->PomniejszonaWys());
    QCOMPARE(u.okno.zadania, 0); // posted, not sent
    QCOMPARE(u.zadania(), 1);

    QTest::mouseClick(u.chwytak->Pasek, Qt::LeftButton, {}, {30, 8}, 1000);
    QCOMPARE(u.panel->size(), QSize(120, 50));
    QVERIFY(!u.chwytak->PomniejszonaWys());
    QCOMPARE(u.zadania(), 2);
    QCOMPARE(klikniecia, 2);
}

void TstChwytak::rightClickColoursPressedOnly() {
    Uklad u;
    QVERIFY(u.pokaz());
    QTest::mouseMove(u.chwytak->Pasek, {30, 8});
    QTRY_VERIFY(u.chwytak->Pasek->MouseIn());
    QCOMPARE(u.srodek(), podMysza);

    QTest::mousePress(u.chwytak->Pasek, Qt::RightButton, {}, {30, 8});
    QVERIFY(u.chwytak->Pasek->Wcisniety());
    QCOMPARE(u.srodek(), wcisniety);
    QTest::mouseRelease(u.chwytak->Pasek, Qt::RightButton, {}, {30, 8});
    QCOMPARE(u.srodek(), podMysza);
    QCOMPARE(u.panel->height(), 50);
    QCOMPARE(u.zadania(), 0);
}

void TstChwytak::pressedColourStaysWhenPointerLeaves() {
    Uklad u;
    QVERIFY(u.pokaz());
    QTest::mouseMove(u.chwytak->Pasek, {30, 8});
    QTest::mousePress(u.chwytak->Pasek, Qt::LeftButton, {}, {30, 8});
    QCOMPARE(u.srodek(), wcisniety);

    QTest::mouseMove(u.chwytak->Pasek, {30, 120}); // over the panel, button still held
    QVERIFY(u.chwytak->Pasek->Wcisniety());
    QCOMPARE(u.srodek(), wcisniety);

    // Released away from the bar: no click, and the bar is idle, not lit.
    QTest::mouseRelease(u.chwytak->Pasek, Qt::LeftButton, {}, {30, 120});
    QVERIFY(!u.chwytak->Pasek->Wcisniety());
    QVERIFY(!u.chwytak->Pasek->MouseIn());
    QCOMPARE(u.srodek(), spoczynek);
    QCOMPARE(u.panel->height(), 50);
    QCOMPARE(u.zadania(), 0);

    QTest::mouseMove(u.chwytak->Pasek, {40, 8});
    QTRY_VERIFY(u.chwytak->Pasek->MouseIn());
    QCOMPARE(u.srodek(), podMysza);
}

void TstChwytak::panelResizedFromOutsideExpands() {
    Uklad u;
    QVERIFY(u.pokaz());
    u.panel->resize(120, 30);
    QTest::mouseClick(u.chwytak->Pasek, Qt::LeftButton, {}, {30, 8});
    QCOMPARE(u.panel->height(), 50);
    QVERIFY(!u.chwytak->PomniejszonaWys());
    QCOMPARE(u.zadania(), 1);
}

void TstChwytak::writingFlag_data() {
    QTest::addColumn<QList<bool>>("writes");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("requests");
    QTest::newRow("same value posts nothing") << QList<bool>{false} << 50 << 0;
    QTest::newRow("true collapses") << QList<bool>{true} << 1 << 1;
    QTest::newRow("true twice collapses once") << QList<bool>{true, true} << 1 << 1;
    QTest::newRow("true then false expands") << QList<bool>{true, false} << 50 << 2;
}

void TstChwytak::writingFlag() {
    QFETCH(QList<bool>, writes);
    QFETCH(int, height);
    QFETCH(int, requests);
    Uklad u;
    for (bool v : writes)
        u.chwytak->setPomniejszonaWys(v);
    QCOMPARE(u.panel->height(), height);
    QCOMPARE(u.chwytak->PomniejszonaWys(), writes.last());
    QCOMPARE(u.zadania(), requests);
}

void TstChwytak::widthChanges_data() {
    QTest::addColumn<QList<int>>("calls"); // a width narrows or widens to it, -1 restores
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("narrowed");
    QTest::addColumn<int>("requests");
    QTest::newRow("narrowed") << QList<int>{20} << 20 << true << 1;
    QTest::newRow("widened beyond its own") << QList<int>{188} << 188 << true << 1;
    QTest::newRow("same width twice posts once") << QList<int>{20, 20} << 20 << true << 1;
    QTest::newRow("own width posts nothing") << QList<int>{120} << 120 << false << 0;
    QTest::newRow("restored") << QList<int>{20, -1} << 120 << false << 2;
    QTest::newRow("restore untouched posts nothing") << QList<int>{-1} << 120 << false << 0;
}

void TstChwytak::widthChanges() {
    QFETCH(QList<int>, calls);
    QFETCH(int, width);
    QFETCH(bool, narrowed);
    QFETCH(int, requests);
    Uklad u;
    for (int w : calls) {
        if (w < 0)
            u.chwytak->PrzywrocSzer();
        else
            u.chwytak->PomniejszSzer(w);
    }
    QCOMPARE(u.panel->width(), width);
    QCOMPARE(u.chwytak->width(), width);
    QCOMPARE(u.chwytak->Pasek->width(), width);
    QCOMPARE(u.chwytak->PomniejszonaSzer(), narrowed);
    QCOMPARE(u.zadania(), requests);

    u.panel->move(70, 100);
    u.chwytak->UstawPolozenie();
    QCOMPARE(u.chwytak->pos(), QPoint(70, 84));
}

void TstChwytak::drawsTab() {
    Uklad u;
    const int w = u.chwytak->width();
    QCOMPARE(u.kolor({0, 0}), tloOkna); // rounded corners show the window
    QCOMPARE(u.kolor({w - 1, 0}), tloOkna);
    QCOMPARE(u.kolor({w / 2, 0}), obrys);
    QCOMPARE(u.kolor({0, 12}), obrys);
    QCOMPARE(u.kolor({w - 1, 12}), obrys);
    QCOMPARE(u.kolor({w / 2, 15}), spoczynek); // no bottom edge
    QCOMPARE(u.srodek(), spoczynek);

    // The title is written in black from x 4 on.
    const QImage obraz = u.chwytak->Pasek->grab().toImage();
    int ciemne = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < w; ++x)
            if (qGray(obraz.pixel(x, y)) < 80) {
                ++ciemne;
                QVERIFY2(x >= 4, "title starts at x 4");
            }
    QVERIFY(ciemne > 20);
}

void TstChwytak::keptLooksFollowChanges() {
    // Each look of the bar is drawn once and kept; a new title or ground draws it again.
    Uklad u;
    const auto obraz = [](TChwytak* t) {
        QImage i(t->Pasek->size(), QImage::Format_RGB32);
        t->Pasek->render(&i);
        return i;
    };
    const auto swiezy = [&](const QString& tytul) {
        TChwytak t(&u.okno);
        t.setGeometry(u.chwytak->geometry());
        t.Pasek->setGeometry(t.rect()); // hidden: no resize event brings it along
        t.setTytul(tytul);
        return obraz(&t);
    };
    const QImage spoczynekPrzed = obraz(u.chwytak);
    QTest::mouseMove(u.chwytak->Pasek, {30, 8});
    QEnterEvent wejscie({30, 8}, {30, 8}, u.chwytak->Pasek->mapToGlobal(QPointF(30, 8)));
    QApplication::sendEvent(u.chwytak->Pasek, &wejscie);
    QCOMPARE(u.srodek(), podMysza);
    QEvent wyjscie(QEvent::Leave);
    QApplication::sendEvent(u.chwytak->Pasek, &wyjscie);
    QCOMPARE(obraz(u.chwytak), spoczynekPrzed);

    u.chwytak->setTytul(QStringLiteral("Zoom"));
    QCOMPARE(obraz(u.chwytak), swiezy(QStringLiteral("Zoom")));
    QVERIFY(obraz(u.chwytak) != spoczynekPrzed);

    QPalette pal = u.okno.palette();
    pal.setColor(QPalette::Window, QColor(200, 30, 30));
    u.okno.setPalette(pal);
    QCOMPARE(obraz(u.chwytak).pixelColor(0, 0), QColor(200, 30, 30));
    QCOMPARE(obraz(u.chwytak), swiezy(QStringLiteral("Zoom")));
}

void TstChwytak::narrowBarClipsTitleHintKeepsIt() {
    Uklad u;
    u.chwytak->PomniejszSzer(20);
    const QImage obraz = u.chwytak->Pasek->grab().toImage();
    QCOMPARE(obraz.width(), 20);
    int ciemne = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 4; x < 19; ++x)
            ciemne += qGray(obraz.pixel(x, y)) < 80;
    QVERIFY(ciemne > 5); // the first letters still show
    QCOMPARE(u.chwytak->toolTip(), QStringLiteral("Wartości kolorów"));
}

void TstChwytak::focusAndKeys() {
    Uklad u;
    QVERIFY(u.pokaz());
    u.chwytak->Pasek->setFocus();
    QCOMPARE(QApplication::focusWidget(), u.chwytak);

    Podsluch podsluch;
    u.chwytak->installEventFilter(&podsluch);
    QTest::keyClick(u.chwytak, Qt::Key_Tab);
    QTest::keyClick(u.chwytak, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(u.chwytak, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), u.chwytak); // no focus moves
    // Each reached the bar as a key press.
    QCOMPARE(podsluch.klawisze, (QList<int>{Qt::Key_Tab, Qt::Key_Shift, Qt::Key_Backtab, Qt::Key_Down}));

    // Elsewhere Tab still moves the focus, so the bar is what holds it.
    u.inny->setFocus();
    QTest::keyClick(u.inny, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), u.chwytak);
}

void TstChwytak::foldingKeys_data() {
    QTest::addColumn<int>("klawisz");
    QTest::addColumn<Qt::KeyboardModifiers>("modyfikatory");
    QTest::addColumn<bool>("powtorzony");
    QTest::addColumn<bool>("zwija");
    QTest::newRow("Space folds") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << false << true;
    QTest::newRow("Enter folds") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << false << true;
    QTest::newRow("keypad Enter folds")
        << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << false << true;
    QTest::newRow("Shift+Space is the window's")
        << int(Qt::Key_Space) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << false;
    QTest::newRow("Ctrl+Enter is the window's")
        << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << false << false;
    QTest::newRow("a held Space folds once")
        << int(Qt::Key_Space) << Qt::KeyboardModifiers() << true << false;
    QTest::newRow("a letter does nothing") << int(Qt::Key_A) << Qt::KeyboardModifiers() << false << false;
}

void TstChwytak::foldingKeys() {
    QFETCH(int, klawisz);
    QFETCH(Qt::KeyboardModifiers, modyfikatory);
    QFETCH(bool, powtorzony);
    QFETCH(bool, zwija);
    Uklad u;
    QVERIFY(u.pokaz());
    u.chwytak->setFocus();
    QKeyEvent e(QEvent::KeyPress, klawisz, modyfikatory, QString(), powtorzony);
    QCoreApplication::sendEvent(u.chwytak, &e);
    QCOMPARE(u.chwytak->PomniejszonaWys(), zwija);
    QCOMPARE(u.panel->height(), zwija ? 1 : 50);
    QCOMPARE(u.zadania(), zwija ? 1 : 0);
}

void TstChwytak::wheelReachesBar() {
    Uklad u;
    QVERIFY(u.pokaz());
    Podsluch podsluch;
    u.chwytak->installEventFilter(&podsluch);
    // A wheel turn over the surface, spontaneous as the platform delivers it.
    const QPoint p(30, 8);
    QWheelEvent e(p, u.chwytak->Pasek->mapToGlobal(p), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(u.chwytak->Pasek, &e); // sendEvent would strip the spontaneity that propagation needs
    QCOMPARE(podsluch.kolko, 1);
}

QTEST_MAIN(TstChwytak)
#include "tst_chwytak.moc"
