// The glyph button driven like a user drives it: the group rule, press, drag and release, hover,
// double clicks, the disabled look, the accelerator, the action binding, and the seven buttons
// of the main window.
#include "app/form1.h"
#include "app/program.h"
#include "controls/tglyphcache.h"
#include "controls/tglyphlist.h"
#include "controls/tpuxbutton.h"
#include "screen/ekran_falszywy.h"
#include <QAction>
#include <QSignalSpy>
#include <QTest>

namespace {

const QColor Background(150, 220, 126);
// Up, disabled (mid-grey, which becomes the palette's shadow), held down, latched, hot.
const QColor CellColours[] = {Qt::red, QColor(128, 128, 128), Qt::blue, Qt::magenta, Qt::cyan};
const char* const StateNames[] = {"up", "disabled", "down", "latched", "hot"};

QImage testStrip() {
    QImage img(135, 24, QImage::Format_RGB32);
    for (int n = 0; n < 5; ++n) {
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 27; ++x)
                img.setPixelColor(n * 27 + x, y, CellColours[n]);
        img.setPixelColor(n * 27, 23, Background);
    }
    return img;
}

// A window with two panels of buttons, like the main window's.
struct Board {
    QWidget window;
    QWidget* panel = new QWidget(&window);
    QWidget* otherPanel = new QWidget(&window);

    Board() {
        window.resize(300, 120);
        panel->setGeometry(0, 0, 200, 60);
        otherPanel->setGeometry(0, 60, 200, 60);
    }
    TPUXButton* button(int group, bool allowAllUp, QWidget* parent = nullptr, int slot = 0) {
        auto* b = new TPUXButton(parent ? parent : panel);
        b->setGeometry(10 + 40 * slot, 10, 29, 26);
        b->setFlat(true);
        b->setNumGlyphs(5);
        b->setGlyph(testStrip());
        b->setSpacing(0);
        b->setGroupIndex(group);
        b->setAllowAllUp(allowAllUp);
        return b;
    }
    void show() {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

// The state whose picture the button shows now, by the colour in its middle.
QString shown(TPUXButton* b) {
    const QColor c = b->grab().toImage().pixelColor(14, 13);
    if (c.rgb() == b->palette().color(QPalette::Active, QPalette::Dark).rgb())
        return QStringLiteral("disabled");
    for (int n = 0; n < 5; ++n)
        if (n != gsDisabled && c == CellColours[n])
            return QLatin1String(StateNames[n]);
    return c.name();
}

const QPoint Centre(14, 13);

// Moves the pointer over the button's coordinates; QTest leaves the cursor where it was while a
// mouse button is held, so it is placed as the real pointer would be.
void moveTo(TPUXButton* b, QPoint p) {
    QCursor::setPos(b->mapToGlobal(p));
    QTest::mouseMove(b, p);
}

} // namespace

class TstTPUXButton : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void defaultsAndWriters();
    void downOnPushButtonStaysUp();
    void groupReleasesOnlyItsOwnParentAndGroup();
    void allowAllUp();
    void clicks_data();
    void clicks();
    void pressDragRelease_data();
    void pressDragRelease();
    void doubleClick_data();
    void doubleClick();
    void disabledShowsDisabledImage_data();
    void disabledShowsDisabledImage();
    void hover_data();
    void hover();
    void recheckHoverSeesDisabledControlOnTop();
    void accelerator_data();
    void accelerator();
    void readingOrder_data();
    void readingOrder();
    void actionBinding();
    void mainWindowButtons_data();
    void mainWindowButtons();
    void mainWindowSharesThreeLists();
};

void TstTPUXButton::initTestCase() {
    przygotuj_aplikacje();
}

void TstTPUXButton::defaultsAndWriters() {
    QWidget parent;
    TPUXButton b(&parent);
    QCOMPARE(b.geometry(), QRect(0, 0, 23, 22));
    QCOMPARE(b.Spacing(), 4);
    QCOMPARE(b.Margin(), -1);
    QCOMPARE(b.Layout(), blGlyphLeft);
    QVERIFY(b.Transparent());
    QCOMPARE(b.NumGlyphs(), 1);
    QCOMPARE(b.GroupIndex(), 0);
    QVERIFY(!b.Down() && !b.AllowAllUp() && !b.Flat());
    QCOMPARE(b.ButtonState(), gsUp);
    QVERIFY(!b.testAttribute(Qt::WA_OpaquePaintEvent));

    b.setMargin(-2);
    QCOMPARE(b.Margin(), -1);
    b.setMargin(3);
    QCOMPARE(b.Margin(), 3);
    b.setNumGlyphs(7);
    QCOMPARE(b.NumGlyphs(), 5);
    b.setNumGlyphs(0);
    QCOMPARE(b.NumGlyphs(), 5);
    b.setSpacing(-8);
    QCOMPARE(b.Spacing(), -8);
    b.setTransparent(false);
    QVERIFY(b.testAttribute(Qt::WA_OpaquePaintEvent));
}

void TstTPUXButton::downOnPushButtonStaysUp() {
    Board board;
    TPUXButton* b = board.button(0, true);
    QSignalSpy clicks(b, &TPUXButton::OnClick);
    b->setDown(true);
    QVERIFY(!b->Down());
    QCOMPARE(b->ButtonState(), gsUp);
    QCOMPARE(shown(b), QStringLiteral("up"));
    QCOMPARE(clicks.count(), 0);
}

void TstTPUXButton::groupReleasesOnlyItsOwnParentAndGroup() {
    Board board;
    TPUXButton* a = board.button(2, false, board.panel, 0);
    TPUXButton* b = board.button(2, false, board.panel, 1);
    TPUXButton* otherGroup = board.button(3, false, board.panel, 2);
    TPUXButton* otherParent = board.button(2, false, board.otherPanel, 0);
    QSignalSpy clicks(a, &TPUXButton::OnClick);
    for (TPUXButton* x : {a, otherGroup, otherParent})
        x->setDown(true);
    QCOMPARE(shown(a), QStringLiteral("latched"));

    b->setDown(true);
    QVERIFY(b->Down());
    QVERIFY2(!a->Down(), "the other button of the group is released, whatever its AllowAllUp");
    QCOMPARE(a->ButtonState(), gsUp);
    QCOMPARE(shown(a), QStringLiteral("up"));
    QVERIFY(otherGroup->Down());
    QVERIFY(otherParent->Down());
    QCOMPARE(clicks.count(), 0);
}

void TstTPUXButton::allowAllUp() {
    Board board;
    TPUXButton* a = board.button(1, false, board.panel, 0);
    TPUXButton* b = board.button(1, false, board.panel, 1);
    TPUXButton* other = board.button(5, false, board.panel, 2);
    a->setDown(true);
    a->setDown(false);
    QVERIFY2(a->Down(), "a latched button without AllowAllUp stays down");

    b->setAllowAllUp(true);
    QVERIFY2(a->AllowAllUp(), "the group takes on the notifier's AllowAllUp");
    QVERIFY(!other->AllowAllUp());
    a->setDown(false);
    QVERIFY(!a->Down());
    QCOMPARE(shown(a), QStringLiteral("up"));
}

void TstTPUXButton::clicks_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("allowAllUp");
    QTest::addColumn<bool>("startDown");
    QTest::addColumn<bool>("seenDown");
    QTest::addColumn<QString>("after");
    QTest::newRow("click latches an up toggle") << 1 << true << false << true << "latched";
    QTest::newRow("click releases a latched all-up toggle") << 1 << true << true << false << "hot";
    QTest::newRow("latched without all-up stays down, still clicks")
        << 1 << false << true << true << "latched";
    QTest::newRow("push button shows hot after the click") << 0 << false << false << false << "hot";
}

void TstTPUXButton::clicks() {
    QFETCH(int, group);
    QFETCH(bool, allowAllUp);
    QFETCH(bool, startDown);
    QFETCH(bool, seenDown);
    QFETCH(QString, after);
    Board board;
    TPUXButton* b = board.button(group, allowAllUp);
    b->setDown(startDown);
    board.show();
    QList<bool> seen;
    connect(b, &TPUXButton::OnClick, b, [&] { seen << b->Down(); });
    QTest::mouseMove(b, Centre);
    QTest::mouseClick(b, Qt::LeftButton, {}, Centre);
    QCOMPARE(seen, QList<bool>{seenDown});
    QCOMPARE(b->Down(), seenDown);
    QVERIFY(!b->Tracking());
    QCOMPARE(shown(b), after);
}

void TstTPUXButton::pressDragRelease_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("startDown");
    // Shown after the press, outside, back inside, and after the release outside.
    QTest::addColumn<QStringList>("pictures");
    QTest::newRow("push button") << 0 << false << QStringList{"down", "up", "down", "up"};
    QTest::newRow("up toggle") << 1 << false << QStringList{"down", "up", "down", "up"};
    QTest::newRow("latched toggle") << 1 << true << QStringList{"latched", "latched", "latched", "latched"};
}

void TstTPUXButton::pressDragRelease() {
    QFETCH(int, group);
    QFETCH(bool, startDown);
    QFETCH(QStringList, pictures);
    Board board;
    TPUXButton* b = board.button(group, true);
    b->setDown(startDown);
    board.show();
    QSignalSpy clicks(b, &TPUXButton::OnClick);
    const QPoint outside(-6, 30);
    QTest::mouseMove(b, Centre);
    QTest::mousePress(b, Qt::LeftButton, {}, Centre);
    QVERIFY(b->Tracking());
    QCOMPARE(shown(b), pictures[0]);
    moveTo(b, outside);
    QCOMPARE(shown(b), pictures[1]);
    moveTo(b, Centre);
    QCOMPARE(shown(b), pictures[2]);
    moveTo(b, outside);
    QTest::mouseRelease(b, Qt::LeftButton, {}, outside);
    QCOMPARE(shown(b), pictures[3]);
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(b->Down(), startDown);
    QVERIFY(!b->Tracking());
}

void TstTPUXButton::doubleClick_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("allowAllUp");
    QTest::addColumn<int>("doubleClicks");
    QTest::addColumn<bool>("endsDown");
    QTest::newRow("all-up toggle latches, then releases") << 1 << true << 1 << false;
    QTest::newRow("toggle without all-up stays latched") << 1 << false << 1 << true;
    QTest::newRow("push button is never down: no double click") << 0 << false << 0 << false;
}

void TstTPUXButton::doubleClick() {
    QFETCH(int, group);
    QFETCH(bool, allowAllUp);
    QFETCH(int, doubleClicks);
    QFETCH(bool, endsDown);
    Board board;
    TPUXButton* b = board.button(group, allowAllUp);
    board.show();
    QList<bool> clicks;
    connect(b, &TPUXButton::OnClick, b, [&] { clicks << b->Down(); });
    QSignalSpy dbl(b, &TPUXButton::OnDblClick);
    // What the window system delivers for a double click: press, release, double click, release.
    QTest::mouseMove(b, Centre);
    QTest::mousePress(b, Qt::LeftButton, {}, Centre);
    QTest::mouseRelease(b, Qt::LeftButton, {}, Centre);
    QCOMPARE(b->Down(), group != 0);
    QTest::mouseDClick(b, Qt::LeftButton, {}, Centre);
    QCOMPARE(dbl.count(), doubleClicks);
    QTest::mouseRelease(b, Qt::LeftButton, {}, Centre);
    QCOMPARE(clicks, (QList<bool>{group != 0, endsDown}));
    QCOMPARE(dbl.count(), doubleClicks);
    QCOMPARE(b->Down(), endsDown);
}

void TstTPUXButton::disabledShowsDisabledImage_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("down");
    QTest::addColumn<QString>("reenabled");
    QTest::newRow("push button") << 0 << false << "up";
    QTest::newRow("latched toggle") << 1 << true << "latched";
}

void TstTPUXButton::disabledShowsDisabledImage() {
    QFETCH(int, group);
    QFETCH(bool, down);
    QFETCH(QString, reenabled);
    Board board;
    TPUXButton* b = board.button(group, true);
    b->setDown(down);
    board.show();
    QSignalSpy clicks(b, &TPUXButton::OnClick);
    b->setEnabled(false);
    QCOMPARE(shown(b), QStringLiteral("disabled"));
    QCOMPARE(b->ButtonState(), gsDisabled);
    QTest::mouseMove(b, Centre);
    QCOMPARE(shown(b), QStringLiteral("disabled"));
    QTest::mousePress(b, Qt::LeftButton, {}, Centre);
    QCOMPARE(shown(b), QStringLiteral("disabled"));
    moveTo(b, QPoint(-5, -5));
    moveTo(b, Centre);
    QTest::mouseRelease(b, Qt::LeftButton, {}, Centre);
    QCOMPARE(shown(b), QStringLiteral("disabled"));
    b->RecheckHover();
    QCOMPARE(shown(b), QStringLiteral("disabled"));
    QCOMPARE(clicks.count(), 0);
    QVERIFY(!b->Tracking());
    QCOMPARE(b->Down(), down);

    QTest::mouseMove(&board.window, QPoint(280, 100));
    b->setEnabled(true);
    QCOMPARE(shown(b), reenabled);
}

void TstTPUXButton::hover_data() {
    QTest::addColumn<bool>("flat");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("mouseOver");
    QTest::addColumn<QString>("over");
    QTest::addColumn<QString>("away");
    QTest::newRow("flat push button") << true << false << true << "hot"
                                      << "up";
    QTest::newRow("flat latched toggle stays latched") << true << true << true << "latched"
                                                       << "latched";
    QTest::newRow("framed button tracks no hover") << false << false << false << "hot"
                                                   << "up";
}

void TstTPUXButton::hover() {
    QFETCH(bool, flat);
    QFETCH(bool, down);
    QFETCH(bool, mouseOver);
    QFETCH(QString, over);
    QFETCH(QString, away);
    Board board;
    TPUXButton* b = board.button(1, true);
    b->setFlat(flat);
    b->setDown(down);
    board.show();
    QTest::mouseMove(&board.window, QPoint(280, 100));
    QTest::mouseMove(b, Centre);
    QCOMPARE(b->MouseOver(), mouseOver);
    QCOMPARE(shown(b), over);
    QTest::mouseMove(&board.window, QPoint(280, 100));
    QVERIFY(!b->MouseOver());
    QCOMPARE(shown(b), away);
}

void TstTPUXButton::recheckHoverSeesDisabledControlOnTop() {
    Board board;
    TPUXButton* b = board.button(0, false);
    auto* cover = new QWidget(board.panel);
    cover->setGeometry(b->x() + 15, b->y(), 40, 40);
    cover->setEnabled(false);
    cover->raise();
    board.show();

    QCursor::setPos(b->mapToGlobal(QPoint(5, 5)));
    b->RecheckHover();
    QVERIFY(b->MouseOver());
    QCOMPARE(shown(b), QStringLiteral("hot"));

    QCursor::setPos(b->mapToGlobal(QPoint(20, 5)));
    b->RecheckHover();
    QVERIFY2(!b->MouseOver(), "the disabled control on top is what lies under the cursor");
    QCOMPARE(shown(b), QStringLiteral("up"));
}

void TstTPUXButton::accelerator_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("clicks");
    QTest::newRow("Alt+K clicks") << true << int(Qt::Key_K) << 1;
    QTest::newRow("another letter does not") << true << int(Qt::Key_P) << 0;
    QTest::newRow("disabled button does not") << false << int(Qt::Key_K) << 0;
}

void TstTPUXButton::accelerator() {
    QFETCH(bool, enabled);
    QFETCH(int, key);
    QFETCH(int, clicks);
    Board board;
    TPUXButton* b = board.button(0, false);
    b->setCaption(QStringLiteral("&Kopiuj"));
    b->setEnabled(enabled);
    board.show();
    board.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&board.window));
    QSignalSpy spy(b, &TPUXButton::OnClick);
    QTest::keyClick(&board.window, Qt::Key(key), Qt::AltModifier);
    QCOMPARE(spy.count(), clicks);
}

void TstTPUXButton::readingOrder_data() {
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("glyphAtRight");
    QTest::newRow("left to right, glyph left") << false << int(blGlyphLeft) << false;
    QTest::newRow("right to left, glyph left stands at the right") << true << int(blGlyphLeft) << true;
    QTest::newRow("right to left, glyph right stands at the left") << true << int(blGlyphRight) << false;
}

void TstTPUXButton::readingOrder() {
    QFETCH(bool, rightToLeft);
    QFETCH(int, layout);
    QFETCH(bool, glyphAtRight);
    Board board;
    TPUXButton* b = board.button(0, false);
    b->resize(120, 26);
    b->setCaption(QStringLiteral("Kopiuj"));
    b->setLayout(TButtonLayout(layout));
    b->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    const QImage face = b->grab().toImage();
    int first = -1, last = -1;
    for (int x = 0; x < face.width(); ++x)
        if (face.pixelColor(x, 13) == CellColours[gsUp]) {
            last = x;
            if (first < 0)
                first = x;
        }
    QCOMPARE(last - first + 1, 27);
    QCOMPARE(first > 60, glyphAtRight);
}

void TstTPUXButton::actionBinding() {
    Board board;
    TPUXButton* b = board.button(3, true);
    QAction action(QStringLiteral("Zawsze"));
    action.setCheckable(true);
    action.setProperty("GroupIndex", 3);
    b->setAction(&action);
    QCOMPARE(b->Caption(), QStringLiteral("Zawsze"));
    QCOMPARE(b->GroupIndex(), 3);

    action.setChecked(true);
    QVERIFY2(b->Down(), "the action's Checked drives Down");
    action.setEnabled(false);
    QVERIFY(!b->isEnabled());
    action.setEnabled(true);

    board.show();
    QSignalSpy clicks(b, &TPUXButton::OnClick);
    QSignalSpy triggered(&action, &QAction::triggered);
    QTest::mouseClick(b, Qt::LeftButton, {}, Centre);
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(clicks.count(), 0);
    QVERIFY(!b->Down());
    QCOMPARE(action.isChecked(), b->Down());

    action.setProperty("GroupIndex", 6);
    QCOMPARE(b->GroupIndex(), 6);
}

void TstTPUXButton::mainWindowButtons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("strip");
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("allowAllUp");
    QTest::newRow("btnPobieraj") << "btnPobieraj" << QSize(300, 58) << 1 << true;
    QTest::newRow("btnZoom") << "btnZoom" << QSize(300, 58) << 4 << true;
    QTest::newRow("BtnPineska") << "BtnPineska" << QSize(235, 29) << 2 << true;
    QTest::newRow("Pomoc") << "Pomoc" << QSize(235, 29) << 0 << false;
    QTest::newRow("BtnOK") << "BtnOK" << QSize(135, 24) << 0 << true;
    QTest::newRow("btnkopiuj") << "btnkopiuj" << QSize(135, 24) << 0 << true;
    QTest::newRow("btnwklej") << "btnwklej" << QSize(135, 24) << 0 << true;
}

void TstTPUXButton::mainWindowButtons() {
    QFETCH(QString, name);
    QFETCH(QSize, strip);
    QFETCH(int, group);
    QFETCH(bool, allowAllUp);
    EkranFalszywy ekran;
    TForm1 form(ekran);
    auto* b = form.findChild<TPUXButton*>(name);
    QVERIFY(b);
    QCOMPARE(b->Glyph().size(), strip);
    QCOMPARE(b->NumGlyphs(), 5);
    QCOMPARE(b->GroupIndex(), group);
    QCOMPARE(b->AllowAllUp(), allowAllUp);
    QVERIFY(b->Flat());
    QCOMPARE(b->Spacing(), 0);
    QCOMPARE(b->Margin(), -1);
    QCOMPARE(b->Layout(), blGlyphLeft);
    QVERIFY(b->Transparent());
    QVERIFY(b->Caption().isEmpty());
    QVERIFY(!b->toolTip().isEmpty());
    // The strip's background lets the panel show through the rounded corners.
    const QImage face = b->grab().toImage();
    QCOMPARE(face.pixelColor(1, 1), b->parentWidget()->palette().color(QPalette::Window));
}

void TstTPUXButton::mainWindowSharesThreeLists() {
    EkranFalszywy ekran;
    TForm1 form(ekran);
    for (auto* b : form.findChildren<TPUXButton*>())
        b->grab();
    QVERIFY(SharedGlyphCache);
    QList<QSize> sizes;
    for (TGlyphList* list : SharedGlyphCache->Lists)
        sizes << QSize(list->Width(), list->Height());
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    QCOMPARE(sizes, (QList<QSize>{{27, 24}, {47, 29}, {60, 58}}));
}

QTEST_MAIN(TstTPUXButton)
#include "tst_tpuxbutton.moc"
