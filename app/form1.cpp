#include "app/form1.h"
#include "app/kopiuj_jako.h"
#include "app/menu_polecen.h"
#include "app/polecenia.h"
#include "app/slad_wskaznika.h"
#include "controls/ramka_fokusu.h"
#include "controls/styl_pola.h"
#include "controls/styl_suwaka.h"
#include "controls/tedit.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"
#include "controls/tstatictext.h"
#include "controls/wyglad.h"
#include "odmalowanie/puste_najechanie.h"
#include "odmalowanie/takty_razem.h"
#include "resources/obraz_zasobu.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <limits>

namespace {

void ustaw_tekst_czarny(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Text, Qt::black);
    w->setPalette(pal);
}

} // namespace

TForm1::TForm1(EkranDostep& ekran, QWidget* parent) : QWidget(parent), ekran_(ekran) {
    zbuduj_kontrolki();
    FormCreate();
    podlacz_menu_odczytow(*this);
}

TForm1::~TForm1() = default;

void TForm1::zbuduj_kontrolki() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Pelmora"));
    // Single border, system menu and minimise only: the size comes from the panel layout.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    ustaw_tlo(this, 0x005CCD6A);
    setFont(czcionka(QStringLiteral("Trebuchet MS"), 12));
    ustaw_tekst_czarny(this);
    setFixedSize(490, 519);

    auto panel = [this](const char* name, int w, int h, const QString& hint) {
        auto* p = new QFrame(this);
        p->setObjectName(QLatin1String(name));
        p->resize(w, h);
        p->setFrameShape(QFrame::NoFrame);
        ustaw_tlo(p, 0x007EDC96);
        // The hint becomes the title of the panel's grabber bar.
        p->setProperty("Hint", hint);
        p->setAccessibleName(hint);
        return p;
    };
    pnlGuziki = panel("pnlGuziki", 188, 61, QStringLiteral("Nawigacja"));
    pnlKolor = panel("pnlKolor", 188, 156, QStringLiteral("Wybrany kolor"));
    pnlKolory = panel("pnlKolory", 188, 144, QStringLiteral("Wartości kolorów"));
    pnlSuwakRGB = panel("pnlSuwakRGB", 188, 20, QStringLiteral("Paski RGB"));
    pnlGradienty = panel("pnlGradienty", 38, 290, QStringLiteral("Gradienty"));
    pnlZoom = panel("pnlZoom", 220, 241, QStringLiteral("Zoom"));
    pnlEfekty = panel("pnlEfekty", 220, 54, QStringLiteral("Efekty zoom"));
    pnlZapamietane = panel("pnlZapamietane", 220, 101, QStringLiteral("Zapamiętane kolory"));

    auto hint = [](QWidget* w, const QString& text) {
        w->setToolTip(text);
        w->setAccessibleName(text);
    };

    // Flat, five-state strips drawn by resources/generator/glyphs.cpp; no caption, no spacing.
    auto przycisk = [&](QFrame* parent, const char* name, QRect geom, int group, bool allowAllUp,
                        const QString& text, const char* strip) {
        auto* b = new TPUXButton(parent);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(geom);
        b->setGroupIndex(group);
        b->setAllowAllUp(allowAllUp);
        b->setFlat(true);
        b->setNumGlyphs(5);
        b->setGlyph(obraz_zasobu(QStringLiteral(":/glyphs/%1.png").arg(QLatin1String(strip))));
        b->setSpacing(0);
        hint(b, text);
        return b;
    };
    btnPobieraj = przycisk(pnlGuziki, "btnPobieraj", {1, 1, 62, 59}, 1, true,
                           QStringLiteral("Pobierz kolor z ekranu, wskazując kursorem myszy"), "pobieraj");
    btnZoom = przycisk(pnlGuziki, "btnZoom", {64, 1, 62, 59}, 4, true,
                       QStringLiteral("Powiększ fragment ekranu pod kursorem myszy"), "zoom");
    BtnPineska = przycisk(pnlGuziki, "BtnPineska", {133, 1, 50, 30}, 2, true,
                          QStringLiteral("Zawsze na wierzchu"), "pineska");
    Pomoc = przycisk(pnlGuziki, "Pomoc", {133, 30, 50, 30}, 0, false, QStringLiteral("O programie"), "pomoc");
    BtnOK = przycisk(pnlKolory, "BtnOK", {100, 2, 29, 26}, 0, true,
                     QStringLiteral("Zatwierdź wpisany kolor (enter)"), "ok");
    btnkopiuj = przycisk(pnlKolory, "btnkopiuj", {129, 2, 29, 26}, 0, true,
                         QStringLiteral("Kopiuj kolor do schowka"), "kopiuj");
    btnwklej = przycisk(pnlKolory, "btnwklej", {158, 2, 29, 26}, 0, true,
                        QStringLiteral("Wklej kolor ze schowka"), "wklej");

    // pnlKolor: the plain swatch, the water over it, and the two switches.
    Kolor = new TShape(pnlKolor);
    Kolor->setObjectName(QStringLiteral("Kolor"));
    Kolor->setGeometry(1, 1, 186, 137);
    Kolor->setCursor(Qt::PointingHandCursor);
    hint(Kolor, QStringLiteral("Kliknij, by wybrać kolor"));
    Kolor->hide();
    PnWoda = new TPaintBox(pnlKolor);
    PnWoda->setObjectName(QStringLiteral("PnWoda"));
    PnWoda->setGeometry(1, 1, 186, 137);
    PnWoda->setCursor(Qt::PointingHandCursor);
    PnWoda->setAccessibleName(QStringLiteral("Kliknij, by wybrać kolor"));

    auto pole = [&](QFrame* parent, const char* name, QRect geom, const QString& caption, bool checked) {
        auto* c = new QCheckBox(caption, parent);
        c->setObjectName(QLatin1String(name));
        c->setGeometry(geom);
        c->setChecked(checked);
        c->setFont(czcionka(QStringLiteral("Trebuchet MS"), 12));
        return c;
    };
    chRuch = pole(pnlKolor, "chRuch", {3, 138, 78, 17}, QStringLiteral("&Animacja"), true);
    chRuch2 = pole(pnlKolor, "chRuch2", {91, 138, 70, 17}, QStringLiteral("&Deszcz"), true);

    // pnlKolory: the colour field, its buttons, the notation switch and the six readouts.
    EdtKolor = new TEdit(QStringLiteral("#FFFFFF"), pnlKolory);
    EdtKolor->setObjectName(QStringLiteral("EdtKolor"));
    EdtKolor->setGeometry(1, 1, 97, 26);
    EdtKolor->setFocusPolicy(Qt::StrongFocus);
    // No length limit: Qt's default of 32,767 would cut a long paste before the colour at its end.
    EdtKolor->setMaxLength(std::numeric_limits<int>::max());
    EdtKolor->setFont(czcionka(QStringLiteral("Trebuchet MS"), 13, true));
    {
        QPalette pal = EdtKolor->palette();
        pal.setColor(QPalette::Base, do_qcolor(0x00C8EECD));
        pal.setColor(QPalette::Text, Qt::black);
        EdtKolor->setPalette(pal);
    }
    EdtKolor->setAccessibleName(QStringLiteral("Kolor"));
    // Its frame is drawn once per look and it covers its panel's ground itself.
    auto* styl = new StylPola;
    styl->setParent(this); // outlives the field, which is gone with its panel first
    EdtKolor->setStyle(styl);
    EdtKolor->setAttribute(Qt::WA_OpaquePaintEvent);

    auto radio = [&](const char* name, QRect geom, int tag, bool checked) {
        auto* r = new QRadioButton(pnlKolory);
        r->setObjectName(QLatin1String(name));
        r->setGeometry(geom);
        r->setProperty("Tag", tag);
        r->setChecked(checked);
        return r;
    };
    rbtnKolHTML = radio("rbtnKolHTML", {3, 32, 15, 17}, 0, true);
    rbtnKolHTML->setAccessibleName(QStringLiteral("HTML"));
    rbtnKolDelphi = radio("rbtnKolDelphi", {92, 32, 15, 17}, 1, false);
    rbtnKolDelphi->setAccessibleName(QStringLiteral("Delphi"));

    auto odczyt = [&](const char* name, QRect geom) {
        auto* s = new TStaticText(QStringLiteral("000000"), pnlKolory);
        s->setObjectName(QLatin1String(name));
        s->setGeometry(geom);
        // Fixed size, so a new text repaints it without asking its panel for a new layout.
        s->setFixedSize(geom.size());
        s->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        s->setFrameStyle(QFrame::Panel | QFrame::Raised);
        s->setLineWidth(1);
        s->setFont(czcionka(QStringLiteral("Trebuchet MS"), 13, true));
        s->setTextInteractionFlags(Qt::NoTextInteraction);
        // It paints its own ground, the panel's colour, so a new text repaints the readout alone
        // and not the panel beneath it.
        s->setAttribute(Qt::WA_OpaquePaintEvent);
        return s;
    };
    St1 = odczyt("St1", {21, 30, 69, 21});
    St2 = odczyt("St2", {109, 30, 77, 21});
    St3 = odczyt("St3", {1, 53, 185, 21});
    St4 = odczyt("St4", {1, 76, 185, 21});
    St5 = odczyt("St5", {1, 99, 185, 21});
    St6 = odczyt("St6", {1, 122, 185, 21});

    // pnlSuwakRGB, pnlGradienty.
    PnRGB = new TPaintBox(pnlSuwakRGB);
    PnRGB->setObjectName(QStringLiteral("PnRGB"));
    PnRGB->setGeometry(1, 1, 186, 18);
    PnRGB->setAccessibleName(QStringLiteral("Paski RGB"));
    Shape1 = new TShape(pnlGradienty);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(1, 1, 36, 288);
    Shape1->setBrushClear(true);
    Shape1->setAccessibleName(QStringLiteral("Ramka gradientów"));
    PnBiel = new TPaintBox(pnlGradienty);
    PnBiel->setObjectName(QStringLiteral("PnBiel"));
    PnBiel->setGeometry(2, 2, 34, 286);
    PnBiel->setAccessibleName(QStringLiteral("Gradienty"));

    // pnlZoom.
    ShZoom = new TShape(pnlZoom);
    ShZoom->setObjectName(QStringLiteral("ShZoom"));
    ShZoom->setGeometry(1, 1, 218, 218);
    ShZoom->setBrushClear(true);
    ShZoom->setAccessibleName(QStringLiteral("Ramka zoomu"));
    PnZoom = new TPaintBox(pnlZoom);
    PnZoom->setObjectName(QStringLiteral("PnZoom"));
    PnZoom->setGeometry(2, 2, 216, 216);
    PnZoom->setAccessibleName(QStringLiteral("Zoom"));

    // The sliders' tick marks in their colour from the first paint.
    auto* styl_suwakow = new StylSuwaka;
    styl_suwakow->setParent(this);
    auto suwak = [&](QFrame* parent, const char* name, QRect geom, int min, int max, int pos, int page,
                     const QString& name_a11y) {
        auto* t = new QSlider(Qt::Horizontal, parent);
        t->setStyle(styl_suwakow);
        t->setObjectName(QLatin1String(name));
        t->setGeometry(geom);
        t->setRange(min, max);
        t->setValue(pos);
        t->setPageStep(page);
        t->setTickPosition(QSlider::TicksBelow);
        t->setTickInterval(1);
        t->setAccessibleName(name_a11y);
        return t;
    };
    trZoom = suwak(pnlZoom, "trZoom", {2, 221, 173, 17}, 2, 120, 5, 10, QStringLiteral("Zoom"));

    auto etykieta = [&](QFrame* parent, const char* name, QPoint pos) {
        auto* l = new QLabel(QStringLiteral("---"), parent);
        l->setObjectName(QLatin1String(name));
        l->setFont(czcionka(QStringLiteral("Trebuchet MS"), 11));
        l->move(pos);
        l->adjustSize();
        return l;
    };
    lbZoom = etykieta(pnlZoom, "lbZoom", {177, 221});

    // pnlEfekty.
    chkInwers = pole(pnlEfekty, "chkInwers", {2, 1, 77, 17}, QStringLiteral("&Negatyw"), false);
    chkSzarosc = pole(pnlEfekty, "chkSzarosc", {2, 17, 95, 17}, QStringLiteral("&Skala szarości"), false);
    chkBW = pole(pnlEfekty, "chkBW", {2, 33, 92, 17}, QStringLiteral("&Czarno-biały"), false);
    chkJasKontr =
        pole(pnlEfekty, "chkJasKontr", {101, 1, 116, 17}, QStringLiteral("&Jasność/kontrast"), false);
    trJasnosc = suwak(pnlEfekty, "trJasnosc", {97, 17, 86, 17}, -50, 50, 0, 1, QStringLiteral("Jasność"));
    trKontrast = suwak(pnlEfekty, "trKontrast", {97, 36, 86, 17}, 0, 200, 50, 1, QStringLiteral("Kontrast"));
    lbJasnosc = etykieta(pnlEfekty, "lbJasnosc", {184, 18});
    lbKontrast = etykieta(pnlEfekty, "lbKontrast", {184, 37});

    // pnlZapamietane.
    pntZapamietane = new TPaintBox(pnlZapamietane);
    pntZapamietane->setObjectName(QStringLiteral("pntZapamietane"));
    pntZapamietane->setGeometry(1, 1, 218, 99);
    pntZapamietane->setAccessibleName(QStringLiteral("Zapamiętane kolory"));

    // These boxes paint every pixel they cover, so nothing beneath them needs painting first.
    for (TPaintBox* b : {PnWoda, PnRGB, PnBiel, PnZoom, pntZapamietane})
        b->setAttribute(Qt::WA_OpaquePaintEvent);

    // Non-visual components.
    // ColorDialog1 is built on its first use: it is the costliest part of start-up.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, QColor(255, 255, 255));
    TimerPobierz = new QTimer(this);
    TimerPobierz->setObjectName(QStringLiteral("TimerPobierz"));
    TimerPobierz->setInterval(70);
    TimerWoda = new QTimer(this);
    TimerWoda->setObjectName(QStringLiteral("TimerWoda"));
    TimerWoda->setInterval(60);

    // Until the layout runs, the panels stand side by side at their expanded places.
    pnlGuziki->move(0, 16);
    pnlKolor->move(0, 94);
    pnlKolory->move(0, 267);
    pnlSuwakRGB->move(0, 428);
    pnlGradienty->move(190, 16);
    pnlZoom->move(230, 16);
    pnlEfekty->move(230, 274);
    pnlZapamietane->move(230, 345);

    // Events.
    connect(btnPobieraj, &TPUXButton::OnClick, this, [this] { btnPobierajClick(btnPobieraj); });
    connect(btnZoom, &TPUXButton::OnClick, this, [this] { btnZoomClick(btnZoom); });
    connect(BtnPineska, &TPUXButton::OnClick, this, [this] { BtnPineskaClick(BtnPineska); });
    connect(Pomoc, &TPUXButton::OnClick, this, [this] { PomocClick(Pomoc); });
    connect(BtnOK, &TPUXButton::OnClick, this, [this] { BtnOKClick(BtnOK); });
    connect(btnkopiuj, &TPUXButton::OnClick, this, [this] { btnkopiujClick(btnkopiuj); });
    connect(btnwklej, &TPUXButton::OnClick, this, [this] { btnwklejClick(btnwklej); });

    Kolor->OnMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
        KolorMouseDown(Kolor, b, s, x, y);
    };
    PnWoda->OnMouseDown = [this](TPaintBox* s, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        PnWodaMouseDown(s, b, m, x, y);
    };
    PnWoda->OnMouseMove = [this](TPaintBox* s, Qt::KeyboardModifiers m, int x, int y) {
        PnWodaMouseMove(s, m, x, y);
    };
    PnWoda->OnPaint = [this](TPaintBox* s, QPainter& p) { PnWodaPaint(s, p); };
    connect(chRuch, &QCheckBox::toggled, this, [this] { chRuchClick(chRuch); });
    connect(chRuch2, &QCheckBox::toggled, this, [this] { chRuch2Click(chRuch2); });

    // A radio button's click runs when it becomes checked.
    connect(rbtnKolHTML, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rbtnKolHTMLClick(rbtnKolHTML);
    });
    connect(rbtnKolDelphi, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rbtnKolHTMLClick(rbtnKolDelphi);
    });

    PnRGB->OnPaint = [this](TPaintBox* s, QPainter& p) { PnRGBPaint(s, p); };
    PnBiel->OnPaint = [this](TPaintBox* s, QPainter& p) { PnBielPaint(s, p); };
    PnBiel->OnClick = [this](TPaintBox* s) { PnBielClick(s); };
    PnZoom->OnPaint = [this](TPaintBox* s, QPainter& p) { PnZoomPaint(s, p); };
    connect(trZoom, &QSlider::valueChanged, this, [this] { trZoomChange(trZoom); });
    connect(chkInwers, &QCheckBox::toggled, this, [this] { chkInwersClick(chkInwers); });
    connect(chkSzarosc, &QCheckBox::toggled, this, [this] { chkSzaroscClick(chkSzarosc); });
    connect(chkBW, &QCheckBox::toggled, this, [this] { chkBWClick(chkBW); });
    connect(chkJasKontr, &QCheckBox::toggled, this, [this] { chkJasKontrClick(chkJasKontr); });
    connect(trJasnosc, &QSlider::valueChanged, this, [this] { trJasnoscChange(trJasnosc); });
    connect(trKontrast, &QSlider::valueChanged, this, [this] { trKontrastChange(trKontrast); });
    pntZapamietane->OnPaint = [this](TPaintBox* s, QPainter& p) { pntZapamietanePaint(s, p); };
    pntZapamietane->OnMouseDown = [this](TPaintBox* s, Qt::MouseButton b, Qt::KeyboardModifiers m, int x,
                                         int y) { pntZapamietaneMouseDown(s, b, m, x, y); };
    // Ticks of the two that fall within 10 ms of each other run in one wake-up.
    new TaktyRazem(
        TimerPobierz, [this] { TimerPobierzTimer(); }, TimerWoda, [this] { TimerWodaTimer(); },
        std::chrono::milliseconds(10), this);

    // The focused control, plainly framed; the drawn ones and the readouts take the focus too.
    ramka_fokusu_ = new RamkaFokusu(this);
    for (TPUXButton* b : {btnPobieraj, btnZoom, BtnPineska, Pomoc, BtnOK, btnkopiuj, btnwklej})
        b->setFocusPolicy(Qt::TabFocus);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Kolor, PnWoda, PnBiel, pntZapamietane, St1, St2, St3, St4, St5, St6})
        w->setFocusPolicy(Qt::TabFocus);

    // The window sees every key before the focused control.
    qApp->installEventFilter(this);
    slad_ = new SladWskaznika(this);

    TimerPobierz->start();
    TimerWoda->start();
}

void TForm1::FormCreate() {
    // 1. The rain draws from the program's one generator; it seeds itself from the clock.
    // 2. Double buffering: every Qt widget already paints through a back buffer.
    inicjuj_wode();       // 3.
    ustaw_srodek_zoom();  // 4.
    trZoomChange(trZoom); // 5.
    trJasnoscChange(trJasnosc);
    trKontrastChange(trKontrast);
    Odswiez(false);  // 6.
    bez_fokusu();    // 7.
    zbuduj_panele(); // 8.
    zbuduj_polecenia();
    uloz_kolejnosc_tab();
    ustaw_domyslne_zapamietane(); // 9.
    utworz_konfig();              // 10.
}

void TForm1::bez_fokusu() {
    // The first command has the focus at start, so that a key pressed at once lands somewhere known
    // and a screen reader says where the user is.
    btnPobieraj->setFocus(Qt::OtherFocusReason);
}

namespace {
// What of w its panels leave in sight (in the window's coordinates): nothing in a folded panel.
QRect widac_w_oknie(const QWidget* w) {
    QRect r = w->rect();
    for (; !w->isWindow(); w = w->parentWidget())
        r = r.translated(w->pos()) & w->parentWidget()->rect();
    return r;
}
} // namespace

bool TForm1::focusNextPrevChild(bool next) {
    // Qt's own order, but past what cannot be seen: the controls of a folded panel (clipped to
    // nothing), hidden and disabled ones.
    QWidget* start = QApplication::focusWidget();
    if (!start || start->window() != this)
        start = this;
    QWidget* w = start;
    do {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w != this && w->window() == this && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
            w->isEnabled() && w->isVisible() && !widac_w_oknie(w).isEmpty()) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (w != start);
    return false;
}

bool TForm1::event(QEvent* e) {
    if (e->type() == QEvent::WindowDeactivate)
        sam_modyfikator_ = 0; // its release goes to another window
    if (e->type() == QEvent::Type(WM_UKLAD)) {
        OdswiezUkladPaneli();
        return true;
    }
    if (e->type() == QEvent::Paint && !najechania_sprawdzone_) {
        // Repaints on hover that would show nothing new are not asked for. Checked once the
        // window is on the screen, so that it does not come up later for it.
        najechania_sprawdzone_ = true;
        QTimer::singleShot(0, this, [this] { pomin_puste_najechania(this); });
    }
    return QWidget::event(e);
}

bool TForm1::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
    case QEvent::ShortcutOverride: {
        // Every key press comes after its ShortcutOverride: the last key has done its way.
        klawisz_w_drodze_ = nullptr;
        // A key that a shortcut takes (Ctrl+C) reaches no control, but it was pressed all the same.
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k != Qt::Key_Shift && k != Qt::Key_Control && k != Qt::Key_Alt && k != Qt::Key_Meta)
            sam_modyfikator_ = 0;
        break;
    }
    case QEvent::KeyRelease: {
        klawisz_w_drodze_ = nullptr;
        auto* k = static_cast<QKeyEvent*>(e);
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this)
            FormKeyUp(k->key(), k->isAutoRepeat());
        break;
    }
    case QEvent::FocusOut:
        if (watched == PnBiel) {
            // Let go of the strip: it follows the colour again.
            obraz_paska_ = QImage();
            punkt_paska_ = QPoint(-1, -1);
            PnBiel->repaintNow();
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Shift or Ctrl held for a click is part of the click.
        sam_modyfikator_ = 0;
        break;
    case QEvent::KeyPress: {
        // The same event on its way up, not a later one that Qt built at the same address (a key
        // whose release went elsewhere, as the command menu's own does, leaves the last one set).
        if (e == klawisz_w_drodze_ && static_cast<QKeyEvent*>(e)->timestamp() == czas_klawisza_)
            break;
        // Key preview: every key meant for this window, seen once, before the focused control.
        // A key travels from the focus widget (or the window itself) up to the window; once seen
        // it is not handled again on the way up.
        QWidget* fokus = QApplication::focusWidget();
        QWidget* pierwszy = fokus && fokus->window() == this ? fokus : this;
        if (watched != pierwszy)
            break;
        klawisz_w_drodze_ = e;
        czas_klawisza_ = static_cast<QKeyEvent*>(e)->timestamp();
        auto* k = static_cast<QKeyEvent*>(e);
        FormKeyDown(k->key(), k->modifiers());
        if (klawisz_menu(k->key(), k->modifiers())) {
            // The colour field keeps its own menu of its text.
            if (fokus == EdtKolor) {
                if (k->key() == Qt::Key_F10) {
                    const QPoint przy(0, EdtKolor->height());
                    QContextMenuEvent menu(QContextMenuEvent::Keyboard, przy, EdtKolor->mapToGlobal(przy));
                    QCoreApplication::sendEvent(EdtKolor, &menu);
                    return true;
                }
            } else {
                otworz_menu_polecen(*polecenia_, this, fokus);
                return true;
            }
        }
        if (watched == EdtKolor && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter))
            EdtKolorKeyPress(EdtKolor, QChar(13));
        if (klawisz_powierzchni(watched, k))
            return true;
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, e);
}

void TForm1::closeEvent(QCloseEvent* e) {
    FormClose();
    QWidget::closeEvent(e);
}
