// Picking the colour under the cursor, the magnifier and its effects, the keyboard toggles and
// always on top, with a scripted screen.
#include "app/form1.h"
#include "app/program.h"
#include "colour/odczyty.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"
#include "odmalowanie/odmaluj.h"
#include "screen/ekran_falszywy.h"
#include "tests/kontrolki_okna.h"
#include "tests/pulpit_testowy.h"
#include <QApplication>
#include <QBackingStore>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>

namespace {

using pulpit_testowy::kolor_z;
using pulpit_testowy::odwroc;
using pulpit_testowy::pulpit_w;

QImage pulpit() {
    return pulpit_testowy::pulpit(800, 800); // the offscreen platform's screen
}

QString opis(QRgb p) {
    return QStringLiteral("(%1, %2, %3)").arg(qRed(p)).arg(qGreen(p)).arg(qBlue(p));
}

} // namespace

class TstProbkowanie : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tick_data();
    void tick();
    void tickPaintsBeforeItReturns_data();
    void tickPaintsBeforeItReturns();
    void colourFieldRewrittenWhenItDiffers_data();
    void colourFieldRewrittenWhenItDiffers();
    void failedReadsKeepState_data();
    void failedReadsKeepState();
    void zoomChange_data();
    void zoomChange();
    void captureAtScreenCorners_data();
    void captureAtScreenCorners();
    void effectsOnFrozenViewStartFromCopy();
    void effectsWhileFollowingWaitForTick();
    void labels_data();
    void labels();
    void zoomCaptionUsesLocale();
    void viewEnlargesInBlocksWithXorFrame_data();
    void viewEnlargesInBlocksWithXorFrame();
    void keys_data();
    void keys();
    void typingInTheField_data();
    void typingInTheField();
    void zoomButtonPen();
    void alwaysOnTop();

private:
    void klawisz(Qt::Key key, Qt::KeyboardModifiers mods, const QString& text = {});
    // Keys as a person presses them (see keys_data), to the focused control.
    void naciskaj(const QStringList& kroki);
    QWidget* kontrolka_z_fokusem() const;
    void wlacz(bool pobieraj, bool zoom);
    std::unique_ptr<EkranDostep> czytnik; // the window's screen, which outlives it
    std::unique_ptr<TForm1> form;
    std::unique_ptr<KontrolkiOkna> ok;
    EkranFalszywy* ekranTestu = nullptr;
};

// The control of the window that has the keyboard focus; none when the window itself holds it.
QWidget* TstProbkowanie::kontrolka_z_fokusem() const {
    QWidget* f = QApplication::focusWidget();
    return f && f != form.get() ? f : nullptr;
}

void TstProbkowanie::initTestCase() {
    qputenv("XDG_CONFIG_HOME", QDir::tempPath().toUtf8() + "/pelmora-tst-probkowanie");
    przygotuj_aplikacje();
}

void TstProbkowanie::init() {
    auto e = std::make_unique<EkranFalszywy>(pulpit());
    ekranTestu = e.get();
    ekranTestu->kursor_ = QPoint(100, 50);
    czytnik = std::move(e);
    form = std::make_unique<TForm1>(*czytnik);
    ok = std::make_unique<KontrolkiOkna>(*form);
    ok->TimerPobierz->stop(); // the test makes the ticks
}

void TstProbkowanie::cleanup() {
    ok.reset();
    form.reset();
    czytnik.reset();
}

void TstProbkowanie::wlacz(bool pobieraj, bool zoom) {
    ok->btnPobieraj->setDown(pobieraj);
    ok->btnPobieraj->Click();
    ok->btnZoom->setDown(zoom);
    ok->btnZoom->Click();
}

// A key press as the platform delivers it: to the focused control, or to the window.
void TstProbkowanie::klawisz(Qt::Key key, Qt::KeyboardModifiers mods, const QString& text) {
    QWidget* fokus = QApplication::focusWidget();
    QWidget* cel = fokus && fokus->window() == form.get() ? fokus : form.get();
    QKeyEvent nacisk(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(cel, &nacisk);
}

void TstProbkowanie::naciskaj(const QStringList& kroki) {
    const QMetaEnum klucze = QMetaEnum::fromType<Qt::Key>();
    Qt::KeyboardModifiers trzymane;
    std::vector<std::unique_ptr<QKeyEvent>> zdarzenia;
    for (const QString& krok : kroki) {
        QWidget* fokus = QApplication::focusWidget();
        QWidget* cel = fokus && fokus->window() == form.get() ? fokus : form.get();
        if (krok == QLatin1String("klik")) {
            QTest::mouseClick(form.get(), Qt::LeftButton, trzymane, QPoint(2, 2));
            continue;
        }
        const QChar rodzaj = krok.back();
        const QByteArray nazwa = "Key_" + krok.chopped(1).toLatin1();
        bool jest = false;
        const auto key = Qt::Key(klucze.keyToValue(nazwa.constData(), &jest));
        QVERIFY2(jest, nazwa.constData());
        const Qt::KeyboardModifier mod = key == Qt::Key_Shift     ? Qt::ShiftModifier
                                         : key == Qt::Key_Control ? Qt::ControlModifier
                                         : key == Qt::Key_Alt     ? Qt::AltModifier
                                                                  : Qt::NoModifier;
        QString tekst;
        if (rodzaj != QLatin1Char('-') && mod == Qt::NoModifier && !(trzymane & Qt::ControlModifier)) {
            const QString k = krok.chopped(1);
            tekst = k == QLatin1String("NumberSign") ? QStringLiteral("#")
                    : k == QLatin1String("Dollar")   ? QStringLiteral("$")
                    : k.size() == 1 ? (trzymane & Qt::ShiftModifier ? k.toUpper() : k.toLower())
                                    : QString();
        }
        // Each event its own: the window tells a key seen before by its event.
        zdarzenia.push_back(
            std::make_unique<QKeyEvent>(rodzaj == QLatin1Char('-') ? QEvent::KeyRelease : QEvent::KeyPress,
                                        key, trzymane, tekst, rodzaj == QLatin1Char('*')));
        QApplication::sendEvent(cel, zdarzenia.back().get());
        if (rodzaj == QLatin1Char('+'))
            trzymane |= mod;
        else if (rodzaj == QLatin1Char('-'))
            trzymane &= ~mod;
    }
}

void TstProbkowanie::tick_data() {
    QTest::addColumn<bool>("pobieraj");
    QTest::addColumn<bool>("zoom");
    QTest::newRow("both on: colour, readouts and view follow") << true << true;
    QTest::newRow("picking only: the view stays frozen") << true << false;
    QTest::newRow("following only: colour and readouts stay") << false << true;
    QTest::newRow("both off: nothing changes") << false << false;
}

void TstProbkowanie::tick() {
    QFETCH(bool, pobieraj);
    QFETCH(bool, zoom);
    wlacz(pobieraj, zoom);
    // The readouts lag behind a colour set without a refresh; only a refresh catches them up.
    form->ustaw_kolor_wybrany(kolor_rgb(1, 2, 3));
    const QString st1 = ok->St1->text();
    const QImage widok = form->lupa().bmp_pierwsza().copy();
    const QPoint srodek = form->lupa().srodek_zoom();
    ekranTestu->kursor_ = QPoint(300, 257);

    form->TimerPobierzTimer();

    const QRgb pod = pulpit_w(300, 257);
    QCOMPARE(form->kolor_wybrany(), pobieraj ? kolor_z(pod) : kolor_rgb(1, 2, 3));
    QCOMPARE(ok->St1->text(), pobieraj ? QStringLiteral("#2C0129") : st1);
    QCOMPARE(form->lupa().srodek_zoom(), zoom ? QPoint(300, 257) : srodek);
    if (zoom) {
        const int p = form->lupa().polowa_zoom();
        QCOMPARE(opis(form->lupa().bmp_pierwsza().pixel(p, p)), opis(pod));
        QCOMPARE(opis(form->lupa().bmp_zoom().pixel(p - 1, p + 1)), opis(pulpit_w(299, 258)));
    } else {
        QCOMPARE(form->lupa().bmp_pierwsza(), widok);
    }
}

namespace {
// Counts the paint events each watched widget receives.
class LicznikMalowania : public QObject {
public:
    explicit LicznikMalowania(std::initializer_list<QWidget*> widgety) {
        for (QWidget* w : widgety)
            w->installEventFilter(this);
    }
    QHash<QObject*, int> liczby;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++liczby[o];
        return false;
    }
};

// What the window's back buffer holds under `w`, and what a fresh rendering of `w` gives.
QImage w_buforze(QWidget* w) {
    const auto* bufor = static_cast<const QImage*>(w->window()->backingStore()->paintDevice());
    return bufor->copy(QRect(w->mapTo(w->window(), QPoint()), w->size()))
        .convertToFormat(QImage::Format_RGB32);
}
QImage na_swiezo(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}
} // namespace

void TstProbkowanie::tickPaintsBeforeItReturns_data() {
    tick_data();
}

void TstProbkowanie::tickPaintsBeforeItReturns() {
    QFETCH(bool, pobieraj);
    QFETCH(bool, zoom);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    wlacz(pobieraj, zoom);
    ekranTestu->kursor_ = QPoint(300, 257);
    QCoreApplication::processEvents(); // nothing left to paint
    QWidget* const widok = ok->PnZoom;
    QWidget* const zKolorem[] = {ok->PnRGB, ok->PnBiel, ok->St1};
    QHash<QWidget*, QImage> przed;
    for (QWidget* w : {widok, zKolorem[0], zKolorem[1], zKolorem[2]})
        przed[w] = w_buforze(w);
    const int obrazy = Odmalowania::aplikacji().obrazy();

    // No event is handled in between: whatever the tick shows is in the window's back buffer
    // when it returns, shown as one picture.
    {
        const JednoOdmalowanie jakTakt; // as the ticks' runner calls it
        form->TimerPobierzTimer();
    }

    for (QWidget* w :
         {widok, zKolorem[0], zKolorem[1], zKolorem[2], static_cast<QWidget*>(ok->pntZapamietane)})
        QVERIFY2(w_buforze(w) == na_swiezo(w), qPrintable(w->objectName()));
    QCOMPARE(w_buforze(widok) != przed[widok], zoom);
    for (QWidget* w : zKolorem)
        QVERIFY2((w_buforze(w) != przed[w]) == pobieraj, qPrintable(w->objectName()));
    QCOMPARE(Odmalowania::aplikacji().obrazy(), obrazy + (pobieraj || zoom ? 1 : 0));
}

void TstProbkowanie::colourFieldRewrittenWhenItDiffers_data() {
    QTest::addColumn<int>("stan"); // 0 as the last tick left it, 1 typed into, 2 copied, 3 focused
    QTest::addColumn<bool>("przepisane");
    QTest::newRow("as left: not repainted") << 0 << false;
    QTest::newRow("typed into: replaced") << 1 << true;
    QTest::newRow("copied: selection cleared") << 2 << true;
    QTest::newRow("focused: cursor back at the end") << 3 << true;
}

void TstProbkowanie::colourFieldRewrittenWhenItDiffers() {
    QFETCH(int, stan);
    QFETCH(bool, przepisane);
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    wlacz(true, false);
    ekranTestu->kursor_ = QPoint(300, 257);
    form->TimerPobierzTimer();
    const QString tekst = ok->EdtKolor->text();
    QCOMPARE(tekst, QStringLiteral("#2C0129"));
    if (stan == 1 || stan == 3) {
        ok->EdtKolor->setFocus();
        ok->EdtKolor->setCursorPosition(1);
    }
    if (stan == 1) {
        QTest::keyClick(ok->EdtKolor, Qt::Key_Backspace);
        QTest::keyClicks(ok->EdtKolor, QStringLiteral("#"));
        QCOMPARE(ok->EdtKolor->text(), tekst); // typed back as it was, but typed
        ok->EdtKolor->clearFocus();
    }
    QCoreApplication::processEvents(); // nothing left to paint
    LicznikMalowania licznik({ok->EdtKolor});
    if (stan == 2) {
        ok->btnkopiuj->Click();
        QCOMPARE(ok->EdtKolor->selectedText(), tekst);
    }

    form->TimerPobierzTimer(); // the same colour again

    QCOMPARE(ok->EdtKolor->text(), tekst);
    QCOMPARE(licznik.liczby.value(ok->EdtKolor), przepisane ? 1 : 0);
    QCOMPARE(ok->EdtKolor->isModified(), false);
    QCOMPARE(ok->EdtKolor->selectedText(), QString());
    QCOMPARE(ok->EdtKolor->cursorPosition(), tekst.size());
}

void TstProbkowanie::failedReadsKeepState_data() {
    QTest::addColumn<bool>("kursorCzytelny");
    QTest::newRow("cursor cannot be read") << false;
    QTest::newRow("screen copy fails") << true;
}

void TstProbkowanie::failedReadsKeepState() {
    QFETCH(bool, kursorCzytelny);
    wlacz(true, true);
    form->ustaw_kolor_wybrany(kolor_rgb(1, 2, 3));
    const QImage zoom = form->lupa().bmp_zoom().copy();
    const QImage pierwsza = form->lupa().bmp_pierwsza().copy();
    const QPoint srodek = form->lupa().srodek_zoom();
    if (kursorCzytelny) {
        ekranTestu->kursor_ = QPoint(10, 10);
        ekranTestu->odczytUdany_ = false;
    } else {
        ekranTestu->kursor_.reset();
    }
    form->TimerPobierzTimer();
    QCOMPARE(form->kolor_wybrany(), kolor_rgb(1, 2, 3));
    QCOMPARE(form->lupa().bmp_zoom(), zoom);
    QCOMPARE(form->lupa().bmp_pierwsza(), pierwsza);
    if (!kursorCzytelny)
        QCOMPARE(form->lupa().srodek_zoom(), srodek);
}

void TstProbkowanie::zoomChange_data() {
    QTest::addColumn<bool>("zoom");
    QTest::newRow("frozen: a new capture at the kept centre") << false;
    QTest::newRow("following: only new images, the tick captures") << true;
}

void TstProbkowanie::zoomChange() {
    QFETCH(bool, zoom);
    // Created with following off, the window captured the middle of the primary screen.
    const QRect ekran = QGuiApplication::primaryScreen()->geometry();
    const QPoint srodek(ekran.width() / 2, ekran.height() / 2);
    QCOMPARE(form->lupa().srodek_zoom(), srodek);
    QCOMPARE(form->lupa().rozmiar_zoom(), 15);
    QCOMPARE(opis(form->lupa().bmp_pierwsza().pixel(7, 7)), opis(pulpit_w(srodek.x(), srodek.y())));
    wlacz(false, zoom);
    ekranTestu->kursor_ = QPoint(20, 30); // not read by a change of zoom
    const int kopie = ekranTestu->liczbaKopii_;

    ok->trZoom->setValue(12);

    QCOMPARE(form->ustawienia().pozzoom, 12);
    QCOMPARE(form->lupa().rozmiar_zoom(), 30);
    QCOMPARE(form->lupa().polowa_zoom(), 15);
    QCOMPARE(form->lupa().bmp_zoom().size(), QSize(30, 30));
    QCOMPARE(form->lupa().bmp_pierwsza().size(), QSize(30, 30));
    QCOMPARE(form->lupa().srodek_zoom(), srodek);
    QCOMPARE(ekranTestu->liczbaKopii_, kopie + (zoom ? 0 : 1));
    if (!zoom) {
        // The even side puts the cursor pixel at the lower right of the four central ones.
        QCOMPARE(opis(form->lupa().bmp_pierwsza().pixel(15, 15)), opis(pulpit_w(srodek.x(), srodek.y())));
        QCOMPARE(opis(form->lupa().bmp_zoom().pixel(0, 0)), opis(pulpit_w(srodek.x() - 15, srodek.y() - 15)));
    }
}

void TstProbkowanie::captureAtScreenCorners_data() {
    QTest::addColumn<QPoint>("kursor");
    QTest::addColumn<QPoint>("naZewnatrz"); // direction of the pixels beyond the screen's edge
    QTest::newRow("top left") << QPoint(0, 0) << QPoint(-1, -1);
    QTest::newRow("top right") << QPoint(799, 0) << QPoint(1, -1);
    QTest::newRow("bottom left") << QPoint(0, 799) << QPoint(-1, 1);
    QTest::newRow("bottom right") << QPoint(799, 799) << QPoint(1, 1);
}

void TstProbkowanie::captureAtScreenCorners() {
    QFETCH(QPoint, kursor);
    QFETCH(QPoint, naZewnatrz);
    wlacz(true, true);
    ok->trZoom->setValue(10);
    ekranTestu->kursor_ = kursor;
    form->TimerPobierzTimer();
    const int p = form->lupa().polowa_zoom();
    QCOMPARE(form->kolor_wybrany(), kolor_z(pulpit_w(kursor.x(), kursor.y())));
    QCOMPARE(opis(form->lupa().bmp_zoom().pixel(p, p)), opis(pulpit_w(kursor.x(), kursor.y())));
    const QPoint poza = QPoint(p, p) + naZewnatrz * p;
    QCOMPARE(opis(form->lupa().bmp_zoom().pixel(poza)), opis(qRgb(0, 0, 0)));
    const QPoint obok = QPoint(p, p) - naZewnatrz;
    QCOMPARE(opis(form->lupa().bmp_zoom().pixel(obok)),
             opis(pulpit_w(kursor.x() - naZewnatrz.x(), kursor.y() - naZewnatrz.y())));
}

void TstProbkowanie::effectsOnFrozenViewStartFromCopy() {
    wlacz(false, false);
    const QImage pierwsza = form->lupa().bmp_pierwsza().copy();
    const int kopie = ekranTestu->liczbaKopii_;
    const int p = form->lupa().polowa_zoom();
    const QRgb x = pierwsza.pixel(p, p);

    ok->chkSzarosc->setChecked(true);
    ok->chkInwers->setChecked(true);
    ok->chkSzarosc->setChecked(false);
    // Started again from the copy each time: the negative of the capture, not of its grey.
    QCOMPARE(opis(form->lupa().bmp_zoom().pixel(p, p)), opis(odwroc(x)));
    ok->chkJasKontr->setChecked(true); // contrast 50 halves even at brightness 0
    ok->trJasnosc->setValue(10);
    ok->trJasnosc->setValue(0);
    ok->chkInwers->setChecked(false);
    auto polowa = [](int c) { return int((c / 255.0 - 0.5) * 0.5 * 255.0 + 127.5); };
    QCOMPARE(opis(form->lupa().bmp_zoom().pixel(p, p)),
             opis(qRgb(polowa(qRed(x)), polowa(qGreen(x)), polowa(qBlue(x)))));
    ok->chkJasKontr->setChecked(false);
    QCOMPARE(form->lupa().bmp_zoom(), pierwsza);
    QCOMPARE(form->lupa().bmp_pierwsza(), pierwsza);
    QCOMPARE(ekranTestu->liczbaKopii_, kopie);
    QCOMPARE(form->ustawienia().skalaszarosci, false);
    QCOMPARE(form->ustawienia().jasnosckontast, false);
    QCOMPARE(form->ustawienia().pozjas, 0);
}

void TstProbkowanie::effectsWhileFollowingWaitForTick() {
    wlacz(false, true);
    form->TimerPobierzTimer();
    const QImage przed = form->lupa().bmp_zoom().copy();
    ok->chkInwers->setChecked(true);
    QCOMPARE(form->ustawienia().negatyw, true);
    QCOMPARE(form->lupa().bmp_zoom(), przed);
    form->TimerPobierzTimer();
    const int p = form->lupa().polowa_zoom();
    QCOMPARE(opis(form->lupa().bmp_zoom().pixel(p, p)), opis(odwroc(pulpit_w(100, 50))));
}

void TstProbkowanie::labels_data() {
    QTest::addColumn<int>("jasnosc");
    QTest::addColumn<int>("kontrast");
    QTest::addColumn<QString>("lbJasnosc");
    QTest::addColumn<QString>("lbKontrast");
    QTest::newRow("darkest, flat") << -50 << 0 << "-100%"
                                   << "-100%";
    QTest::newRow("neutral") << 0 << 100 << "0%"
                             << "0%";
    QTest::newRow("brightest, steepest") << 50 << 200 << "100%"
                                         << "100%";
    QTest::newRow("odd steps") << 7 << 133 << "14%"
                               << "33%";
}

void TstProbkowanie::labels() {
    QFETCH(int, jasnosc);
    QFETCH(int, kontrast);
    QFETCH(QString, lbJasnosc);
    QFETCH(QString, lbKontrast);
    // As created: brightness 0 and contrast 50.
    QCOMPARE(ok->lbJasnosc->text(), QStringLiteral("0%"));
    QCOMPARE(ok->lbKontrast->text(), QStringLiteral("-50%"));
    ok->trJasnosc->setValue(jasnosc);
    ok->trKontrast->setValue(kontrast);
    QCOMPARE(ok->lbJasnosc->text(), lbJasnosc);
    QCOMPARE(ok->lbKontrast->text(), lbKontrast);
    QCOMPARE(form->ustawienia().pozjas, jasnosc);
    QCOMPARE(form->ustawienia().pozkont, kontrast);
    QVERIFY(ok->lbKontrast->width() >= ok->lbKontrast->sizeHint().width());
}

void TstProbkowanie::zoomCaptionUsesLocale() {
    QCOMPARE(ok->lbZoom->text(), QStringLiteral("14.40 x"));
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    ok->trZoom->setValue(10);
    QLocale::setDefault(QLocale::c());
    QCOMPARE(ok->lbZoom->text(), QStringLiteral("8,00 x"));
    QVERIFY(ok->lbZoom->width() >= ok->lbZoom->sizeHint().width());
}

void TstProbkowanie::viewEnlargesInBlocksWithXorFrame_data() {
    QTest::addColumn<bool>("negatyw");
    QTest::newRow("capture as it is") << false;
    QTest::newRow("with the negative") << true;
}

void TstProbkowanie::viewEnlargesInBlocksWithXorFrame() {
    QFETCH(bool, negatyw);
    wlacz(false, true);
    ok->trZoom->setValue(10); // 27 pixels, 8 view pixels each
    ok->chkInwers->setChecked(negatyw);
    ekranTestu->kursor_ = QPoint(500, 400);
    form->TimerPobierzTimer();
    const QImage widok = ok->PnZoom->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(widok.size(), QSize(216, 216));
    auto na_ekranie = [negatyw](int x, int y) { return negatyw ? odwroc(pulpit_w(x, y)) : pulpit_w(x, y); };
    // Every cell a solid block of its screen pixel, the frame's pixels aside.
    for (int y = 0; y < 216; ++y)
        for (int x = 0; x < 216; ++x) {
            const bool ramka = (x >= 103 && x <= 112 && (y == 103 || y == 112)) ||
                               (y >= 103 && y <= 112 && (x == 103 || x == 112));
            const QRgb komorka = na_ekranie(500 - 13 + x / 8, 400 - 13 + y / 8);
            const QRgb oczekiwany = ramka ? odwroc(komorka) : komorka;
            if (widok.pixel(x, y) != oczekiwany)
                QFAIL(qPrintable(QStringLiteral("view pixel %1, %2: %3 instead of %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(opis(widok.pixel(x, y)), opis(oczekiwany))));
        }
}

void TstProbkowanie::keys_data() {
    // Steps: "Shift+" a key goes down, "Shift-" it comes up, "Shift*" its auto-repeat, "klik" a
    // mouse press on the window. Each carries the modifiers held before it, as X reports them.
    QTest::addColumn<QStringList>("kroki");
    QTest::addColumn<bool>("zoomWlaczony");
    QTest::addColumn<bool>("pobieraj");
    QTest::addColumn<bool>("zoom");
    const auto wiersz = [](const char* nazwa, const char* kroki, bool zoomWlaczony, bool pobieraj,
                           bool zoom) {
        QTest::newRow(nazwa) << QString::fromLatin1(kroki).split(QLatin1Char(' ')) << zoomWlaczony << pobieraj
                             << zoom;
    };
    wiersz("Shift alone toggles picking", "Shift+ Shift-", true, false, true);
    wiersz("Ctrl alone toggles following", "Control+ Control-", true, true, false);
    wiersz("Shift still held has done nothing yet", "Shift+", true, true, true);
    wiersz("Shift's auto-repeat toggles once", "Shift+ Shift* Shift* Shift-", true, false, true);
    wiersz("Shift+A is a capital", "Shift+ A+ A- Shift-", true, true, true);
    wiersz("Shift+Tab is a move back", "Shift+ Backtab+ Backtab- Shift-", true, true, true);
    wiersz("Shift+3 is a hash", "Shift+ NumberSign+ NumberSign- Shift-", true, true, true);
    wiersz("Ctrl+C copies", "Control+ C+ C- Control-", true, true, true);
    wiersz("Shift with Ctrl toggles neither", "Shift+ Control+ Control- Shift-", true, true, true);
    wiersz("a key let go before Shift still counts", "Shift+ A+ Shift- A-", true, true, true);
    wiersz("Shift held for a click", "Shift+ klik Shift-", true, true, true);
    wiersz("Shift twice toggles twice", "Shift+ Shift- Shift+ Shift-", true, true, true);
    wiersz("Ctrl with the zoom button disabled does nothing", "Control+ Control-", false, true, true);
    wiersz("Alt plays no part", "Alt+ Alt-", true, true, true);
}

void TstProbkowanie::keys() {
    QFETCH(QStringList, kroki);
    QFETCH(bool, zoomWlaczony);
    QFETCH(bool, pobieraj);
    QFETCH(bool, zoom);
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    wlacz(true, true);
    ok->btnZoom->setEnabled(zoomWlaczony);
    QWidget* fokus = QApplication::focusWidget();
    naciskaj(kroki);
    QCOMPARE(ok->btnPobieraj->Down(), pobieraj);
    QCOMPARE(form->ustawienia().pobierajkolor, pobieraj);
    QCOMPARE(ok->btnZoom->Down(), zoom);
    QCOMPARE(form->ustawienia().zoom, zoom);
    // No toggle moves the focus (Shift+Tab does, as it should).
    if (!kroki.join(QLatin1Char(' ')).contains(QLatin1String("tab")))
        QCOMPARE(QApplication::focusWidget(), fokus);
}

void TstProbkowanie::typingInTheField_data() {
    QTest::addColumn<bool>("delphi");
    QTest::addColumn<QStringList>("kroki");
    QTest::addColumn<QString>("kolor"); // HTML, once Enter has confirmed it
    QTest::newRow("HTML, hash typed with Shift")
        << false << QString("Shift+ NumberSign+ NumberSign- Shift- 1+ 2+ 3+ 4+ 5+ 6+ Return+").split(' ')
        << "#123456";
    QTest::newRow("HTML, digits alone")
        << false << QString("1+ 2+ 3+ 4+ 5+ 6+ Return+").split(' ') << "#123456";
    QTest::newRow("Delphi, dollar typed with Shift")
        << true << QString("Shift+ Dollar+ Dollar- Shift- 0+ 0+ 5+ 6+ 3+ 4+ 1+ 2+ Enter+").split(' ')
        << "#123456";
    QTest::newRow("HTML, capitals typed with Shift")
        << false << QString("Shift+ NumberSign+ A+ B+ C+ D+ E+ F+ Shift- Return+").split(' ') << "#ABCDEF";
    QTest::newRow("Delphi, digits alone")
        << true << QString("0+ 0+ 5+ 6+ 3+ 4+ 1+ 2+ Return+").split(' ') << "#123456";
}

// The colour field takes every character typed into it, those typed with Shift too; Enter confirms
// it, and picking stays as it was.
void TstProbkowanie::typingInTheField() {
    QFETCH(bool, delphi);
    QFETCH(QStringList, kroki);
    QFETCH(QString, kolor);
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    wlacz(false, true);
    (delphi ? ok->rbtnKolDelphi : ok->rbtnKolHTML)->setChecked(true);
    ok->EdtKolor->setFocus();
    ok->EdtKolor->clear();
    naciskaj(kroki);
    QCOMPARE(QApplication::focusWidget(), ok->EdtKolor);
    QCOMPARE(ok->btnPobieraj->Down(), false);
    QCOMPARE(odczyty_koloru(form->kolor_wybrany())[0], kolor);
}

void TstProbkowanie::zoomButtonPen() {
    wlacz(false, true);
    QCOMPARE(ok->ShZoom->PenColor(), TColor(0));
    QTest::mouseClick(ok->btnZoom, Qt::LeftButton);
    QCOMPARE(ok->btnZoom->Down(), false);
    QCOMPARE(form->ustawienia().zoom, false);
    QCOMPARE(ok->ShZoom->PenColor(), TColor(0xFFFFFF));
    const int kopie = ekranTestu->liczbaKopii_;
    QTest::mouseClick(ok->btnZoom, Qt::LeftButton);
    QCOMPARE(ok->ShZoom->PenColor(), TColor(0));
    QCOMPARE(ekranTestu->liczbaKopii_, kopie); // the next tick captures
}

void TstProbkowanie::alwaysOnTop() {
    form->move(120, 80);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QRect miejsce = form->geometry();
    QWindow* okno = form->windowHandle();
    for (const bool wierzch : {true, false}) {
        ok->BtnPineska->setDown(wierzch);
        ok->BtnPineska->Click();
        QCOMPARE(form->ustawienia().zawszenawierzchu, wierzch);
        QCOMPARE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint), wierzch);
        QCOMPARE(okno->flags().testFlag(Qt::WindowStaysOnTopHint), wierzch);
        // The same native window, still shown, in its place, with its size.
        QCOMPARE(form->windowHandle(), okno);
        QVERIFY(form->isVisible());
        QCOMPARE(form->geometry(), miejsce);
    }
}

QTEST_MAIN(TstProbkowanie)
#include "tst_probkowanie.moc"
