#include "about/tforminfo.h"
#include "about/adresy.h"
#include "about/odnosnik.h"
#include "about/wersja.h"
#include "colour/kolor.h"
#include "controls/wyglad.h"
#include "resources/obraz_zasobu.h"
#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

TFormInfo::TFormInfo(QWidget* parent) : QDialog(parent) {
    zbuduj_kontrolki();
    FormCreate();
}

void TFormInfo::zbuduj_kontrolki() {
    setObjectName(QStringLiteral("FormInfo"));
    setWindowTitle(QStringLiteral("Pelmora: O programie..."));
    // No system menu and no close box: the button or the keyboard closes the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(319, 195);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, do_qcolor(0x005CCD6A));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(czcionka(QStringLiteral("Verdana"), 9));

    // Drawn with an alpha channel, so the window colour shows round the wheel.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(5, 9, 64, 64);
    Image1->setPixmap(QPixmap::fromImage(obraz_zasobu(QStringLiteral(":/kolo64.png"))));

    auto tekst_statyczny = [this](const char* name, QRect geom) {
        auto* s = new QLabel(this);
        s->setObjectName(QLatin1String(name));
        s->setGeometry(geom);
        s->setFrameStyle(QFrame::Box | QFrame::Plain);
        s->setLineWidth(1);
        s->setFont(czcionka(QStringLiteral("Verdana"), 11));
        s->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        s->setTextFormat(Qt::PlainText);
        return s;
    };
    StaticText1 = tekst_statyczny("StaticText1", {72, 8, 240, 49});
    StaticText1->setText(QStringLiteral("Pelmora\n(pomoc w kolorach dla HTML i nie tylko)\n"
                                        "wykonanie: zespół projektu Pelmora"));
    wersja = tekst_statyczny("wersja", {72, 58, 240, 17});

    Label6 = new QLabel(QStringLiteral("Dla mojej Żony :)"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setGeometry(207, 79, 105, 18);
    Label6->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label6->setFont(czcionka(QStringLiteral("Trebuchet MS"), 13, true));
    ustaw_kolor_tekstu(Label6, 0x000000A4);

    Label5 = new QLabel(QStringLiteral("© 2026 projekt Pelmora"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setGeometry(138, 101, 171, 14);
    Label5->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QFont f5 = czcionka(QStringLiteral("Verdana"), 12, true);
    f5.setItalic(true);
    Label5->setFont(f5);
    ustaw_kolor_tekstu(Label5, 0x000F4F17);
    Label5->setCursor(Qt::PointingHandCursor);

    auto odnosnik = [this](const char* name, int top, const char* address) {
        auto* l = new TOdnosnik(QString::fromUtf8(address), this);
        connect(l, &TOdnosnik::otworz, this, [this, l] { Label1Click(l); });
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QFont f = czcionka(QStringLiteral("Verdana"), 11, true);
        f.setUnderline(true);
        l->setFont(f);
        ustaw_kolor_tekstu(l, 0x00FF0000);
        l->setCursor(Qt::PointingHandCursor);
        l->move(12, top);
        l->adjustSize();
        l->installEventFilter(this);
        return l;
    };
    Label1 = odnosnik("Label1", 123, PELMORA_ADRES_1);
    Label4 = odnosnik("Label4", 139, PELMORA_ADRES_2);
    Label2 = odnosnik("Label2", 155, PELMORA_ADRES_3);
    Label3 = odnosnik("Label3", 171, PELMORA_ADRES_POCZTA);

    // Both the default (Enter) and the cancel button (Esc, which QDialog maps to reject()).
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(245, 168, 65, 19);
    Button1->setDefault(true);
    Button1->setFocus();
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
}

void TFormInfo::FormCreate() {
    wersja->setText(wiersz_wersji(QCoreApplication::applicationFilePath()));
}

void TFormInfo::Label1Click(QLabel* Sender) {
    // The caption is the address, taken as it stands; a failure to open it is not reported.
    QDesktopServices::openUrl(QUrl(Sender->text(), QUrl::StrictMode));
}

void TFormInfo::Button1Click(QPushButton*) {
    close();
}

bool TFormInfo::eventFilter(QObject* watched, QEvent* e) {
    auto* label = qobject_cast<QLabel*>(watched);
    if (label && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease)) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::LeftButton) {
            // A click is a press and a release on the same label.
            if (e->type() == QEvent::MouseButtonPress) {
                wcisnieta_ = label;
            } else {
                const bool klik = wcisnieta_ == label && label->rect().contains(me->position().toPoint());
                wcisnieta_ = nullptr;
                if (klik)
                    Label1Click(label);
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void TFormInfo::showEvent(QShowEvent* e) {
    // Centred on the screen, not over the main window as a dialog would be.
    const QScreen* s = parentWidget() ? parentWidget()->screen() : screen();
    if (s) {
        QRect r = frameGeometry();
        r.moveCenter(s->geometry().center());
        move(r.topLeft());
    }
    // Every opening starts on OK, whatever had the focus when it last closed.
    Button1->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(e);
}
