// The about window: its form, the link labels handing their own text to the desktop, the keys that
// close it, and the main window held inert while it is open.
#include "about/tforminfo.h"
#include "app/form1.h"
#include "app/program.h"
#include "controls/tpuxbutton.h"
#include "screen/ekran_falszywy.h"
#include "tests/kontrolki_okna.h"
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

// Stands in for the desktop's URL handlers and records what it is asked to open.
class Otwieracz : public QObject {
    Q_OBJECT
public:
    QList<QUrl> otwarte;
public slots:
    void otworz(const QUrl& url) { otwarte.append(url); }
};

class TstFormInfo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void window();
    void controls_data();
    void controls();
    void linkLabelOpensItsOwnText_data();
    void linkLabelOpensItsOwnText();
    void clicksThatOpenNothing();
    void keysClose_data();
    void keysClose();
    void everyOpeningStartsOnOk();
    void mainWindowInertWhileOpen();

private:
    Otwieracz otwieracz_;
    // Runs the window modally; `while_open` runs inside. False when it had to be closed by force.
    static bool pokaz_modalnie(TFormInfo& info, const std::function<void()>& while_open,
                               const std::function<void()>& open = {});
};

void TstFormInfo::initTestCase() {
    qputenv("XDG_CONFIG_HOME", QDir::tempPath().toUtf8() + "/pelmora-tst-forminfo");
    przygotuj_aplikacje();
    for (const char* scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &otwieracz_, "otworz");
}

void TstFormInfo::cleanupTestCase() {
    for (const char* scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void TstFormInfo::init() {
    otwieracz_.otwarte.clear();
}

bool TstFormInfo::pokaz_modalnie(TFormInfo& info, const std::function<void()>& while_open,
                                 const std::function<void()>& open) {
    bool zamkniety_sila = false;
    QTimer::singleShot(0, &info, [&] {
        if (!QTest::qWaitForWindowExposed(&info))
            qWarning("about window not exposed");
        while_open();
        // A window still open now failed to close; close it so the test can go on.
        QTimer::singleShot(2000, &info, [&] {
            if (info.isVisible()) {
                zamkniety_sila = true;
                info.reject();
            }
        });
    });
    if (open)
        open();
    else
        info.exec();
    return !zamkniety_sila;
}

void TstFormInfo::window() {
    TFormInfo info;
    QCOMPARE(info.windowTitle(), QStringLiteral("Pelmora: O programie..."));
    QCOMPARE(info.size(), QSize(319, 195));
    QCOMPARE(info.minimumSize(), info.maximumSize());
    QCOMPARE(info.palette().color(QPalette::Window), QColor(0x6A, 0xCD, 0x5C));
    QCOMPARE(info.font().family(), QStringLiteral("Verdana"));
    QCOMPARE(info.font().pixelSize(), 9);
    const Qt::WindowFlags flags = info.windowFlags();
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowSystemMenuHint));
    QCOMPARE(info.windowModality(), Qt::ApplicationModal);
    QVERIFY(info.Button1->isDefault());
    // This test program carries no version record: the box stays empty.
    QCOMPARE(info.wersja->text(), QString());
    // The pictures: the wheel here, the program's icon on every window.
    QCOMPARE(info.Image1->pixmap().size(), QSize(64, 64));
    QCOMPARE(QApplication::windowIcon().availableSizes(), QList<QSize>{QSize(48, 48)});

    QWidget main;
    main.setGeometry(10, 10, 200, 150);
    main.show();
    TFormInfo over_main(&main);
    over_main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&over_main));
    QCOMPARE(over_main.frameGeometry().center(), main.screen()->geometry().center());
}

void TstFormInfo::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QString>("style"); // b bold, i italic, u underline
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<Qt::Alignment>("alignment");
    const QColor black(Qt::black);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop, right = Qt::AlignRight | Qt::AlignTop;
    auto row = [](const char* n, QRect g, const char* f, int px, const char* st, QColor c, Qt::Alignment a) {
        QTest::newRow(n) << n << g << f << px << st << c << a;
    };
    row("StaticText1", {72, 8, 240, 49}, "Verdana", 11, "", black, left);
    row("wersja", {72, 58, 240, 17}, "Verdana", 11, "", black, left);
    row("Label6", {207, 79, 105, 18}, "Trebuchet MS", 13, "b", QColor(0xA4, 0, 0), right);
    row("Label5", {138, 101, 171, 14}, "Verdana", 12, "bi", QColor(0x17, 0x4F, 0x0F), right);
    // Link labels size themselves to their address: only the corner is fixed.
    row("Label1", {12, 123, 0, 0}, "Verdana", 11, "bu", QColor(0, 0, 0xFF), left);
    row("Label4", {12, 139, 0, 0}, "Verdana", 11, "bu", QColor(0, 0, 0xFF), left);
    row("Label2", {12, 155, 0, 0}, "Verdana", 11, "bu", QColor(0, 0, 0xFF), left);
    row("Label3", {12, 171, 0, 0}, "Verdana", 11, "bu", QColor(0, 0, 0xFF), left);
}

void TstFormInfo::controls() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(QString, style);
    QFETCH(QColor, colour);
    QFETCH(Qt::Alignment, alignment);
    TFormInfo info;
    auto* l = info.findChild<QLabel*>(name);
    QVERIFY(l);
    if (geometry.isEmpty()) {
        QCOMPARE(l->pos(), geometry.topLeft());
        QVERIFY2(l->geometry().right() < 319, "link label runs off the window");
        QVERIFY2(!l->geometry().intersects(info.Button1->geometry()), "link label under the OK button");
        QCOMPARE(l->size(), l->sizeHint());
    } else {
        QCOMPARE(l->geometry(), geometry);
    }
    QCOMPARE(l->font().family(), family);
    QCOMPARE(l->font().pixelSize(), pixels);
    QCOMPARE(l->font().bold(), style.contains(u'b'));
    QCOMPARE(l->font().italic(), style.contains(u'i'));
    QCOMPARE(l->font().underline(), style.contains(u'u'));
    QCOMPARE(l->palette().color(QPalette::WindowText), colour);
    QCOMPARE(l->alignment(), alignment);
    QVERIFY(!l->text().contains(u'<')); // shown as plain text, never as markup
}

void TstFormInfo::linkLabelOpensItsOwnText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("scheme");
    QTest::newRow("Label1 web address") << "Label1"
                                        << "https";
    QTest::newRow("Label4 web address") << "Label4"
                                        << "https";
    QTest::newRow("Label2 web address") << "Label2"
                                        << "https";
    QTest::newRow("Label3 e-mail address") << "Label3"
                                           << "mailto";
}

void TstFormInfo::linkLabelOpensItsOwnText() {
    QFETCH(QString, name);
    QFETCH(QString, scheme);
    TFormInfo info;
    info.show();
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    auto* l = info.findChild<QLabel*>(name);
    QVERIFY(l);
    QCOMPARE(QUrl(l->text()).scheme(), scheme);
    QCOMPARE(l->cursor().shape(), Qt::PointingHandCursor);

    QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(l->width() - 3, l->height() / 2));
    QCOMPARE(otwieracz_.otwarte.size(), 1);
    QCOMPARE(otwieracz_.otwarte.first().toString(), l->text());
    QVERIFY(info.isVisible()); // opening a link leaves the window open
    QVERIFY(!l->hasFocus());   // and the focus where it was: the links take it by Tab only
}

void TstFormInfo::clicksThatOpenNothing() {
    TFormInfo info;
    info.show();
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    QTest::mouseClick(info.Label1, Qt::RightButton);
    QTest::mouseClick(info.Label5, Qt::LeftButton);
    QTest::mouseClick(info.StaticText1, Qt::LeftButton);
    // Pressed on one link, released on another: neither opens.
    QTest::mousePress(info.Label1, Qt::LeftButton);
    QTest::mouseRelease(info.Label4, Qt::LeftButton);
    QCOMPARE(otwieracz_.otwarte, QList<QUrl>{});
}

void TstFormInfo::keysClose_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space on the OK button") << int(Qt::Key_Space);
}

void TstFormInfo::keysClose() {
    QFETCH(int, key);
    TFormInfo info;
    const bool closed = pokaz_modalnie(info, [&] {
        QVERIFY(QApplication::activeModalWidget() == &info);
        QTest::keyClick(info.windowHandle(), Qt::Key(key));
    });
    QVERIFY2(closed, "the key left the about window open");
    QVERIFY(!info.isVisible());
    QCOMPARE(otwieracz_.otwarte, QList<QUrl>{});
}

// Whatever had the focus when the window last closed (a link reached by Tab), it opens on OK, so
// that Enter closes it and opens nothing.
void TstFormInfo::everyOpeningStartsOnOk() {
    TFormInfo info;
    QVERIFY(pokaz_modalnie(info, [&] {
        QTest::keyClick(info.windowHandle(), Qt::Key_Tab);
        QVERIFY(qobject_cast<QLabel*>(QApplication::focusWidget()));
        QTest::keyClick(info.windowHandle(), Qt::Key_Escape);
    }));
    QVERIFY(pokaz_modalnie(info, [&] {
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(info.Button1));
        QTest::keyClick(info.windowHandle(), Qt::Key_Return);
    }));
    QVERIFY(!info.isVisible());
    QCOMPARE(otwieracz_.otwarte, QList<QUrl>{});
}

void TstFormInfo::mainWindowInertWhileOpen() {
    EkranFalszywy ekran;
    TForm1 form1(ekran);
    const KontrolkiOkna ok(form1);
    TFormInfo info(&form1);
    form1.ustaw_form_info(&info);
    form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form1));
    form1.activateWindow();
    ok.EdtKolor->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&form1));
    QSignalSpy pinClicks(ok.BtnPineska, &TPUXButton::OnClick);
    const QPoint pin = ok.BtnPineska->mapTo(&form1, ok.BtnPineska->rect().center());
    auto poke = [&] {
        QTest::mouseClick(form1.windowHandle(), Qt::LeftButton, {}, pin);
        QTest::keyClick(form1.windowHandle(), Qt::Key_End);
        QTest::keyClick(form1.windowHandle(), Qt::Key_A);
    };
    const QString text = ok.EdtKolor->text();

    // Opened the way a user opens it, from the "O programie" button.
    const bool closed = pokaz_modalnie(
        info,
        [&] {
            QVERIFY(QApplication::activeModalWidget() == &info);
            poke();
            QCOMPARE(pinClicks.size(), 0);
            QCOMPARE(ok.EdtKolor->text(), text);
            QTest::keyClick(info.windowHandle(), Qt::Key_Escape);
        },
        [&] { QTest::mouseClick(ok.Pomoc, Qt::LeftButton); });
    QVERIFY(closed);
    QVERIFY(!info.isVisible());

    // Once it is closed, the same input reaches the main window again.
    form1.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form1));
    ok.EdtKolor->setFocus();
    poke();
    QCOMPARE(pinClicks.size(), 1);
    QCOMPARE(ok.EdtKolor->text(), text + QStringLiteral("a"));
}

QTEST_MAIN(TstFormInfo)
#include "tst_forminfo.moc"
