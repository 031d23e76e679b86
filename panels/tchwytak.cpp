#include "panels/tchwytak.h"
#include "controls/ogloszenie.h"
#include "panels/tchwpntbox.h"
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>

namespace {
const QColor kolorWcisniety(240, 255, 208);
const QColor kolorPodMysza(224, 255, 224);
const QColor kolorSpoczynek(192, 255, 192);
const QColor kolorObrysu(64, 96, 64);

// A screen reader hears the panel fold or unfold.
void zglos_zwiniecie(TChwytak* c) {
    if (!QAccessible::isActive())
        return;
    QAccessible::State zmiana;
    zmiana.expanded = true;
    zmiana.collapsed = true;
    QAccessibleStateChangeEvent e(c, zmiana);
    QAccessible::updateAccessibility(&e);
}
} // namespace

TChwytak::TChwytak(QWidget* owner) : QWidget(owner) {
    setFocusPolicy(Qt::TabFocus);
    Pasek = new TChwPntBox(this);
    Pasek->OnPaint = [this](TChwPntBox* s, QPainter& p) { RysujChwytak(s, p); };
    Pasek->setGeometry(rect());
    // Focus given to the surface lands on the bar.
    Pasek->setFocusProxy(this);
}

TChwytak::~TChwytak() = default;

void TChwytak::setChwyta(QWidget* c) {
    chwyta_ = c;
    ZapamietanaSzer = c->width();
    ZapamietanaWys = c->height();
    ustaw_szer(ZapamietanaSzer);
    UstawPolozenie();
}

void TChwytak::setTytul(const QString& t) {
    tytul_ = t;
    setToolTip(t);
    setAccessibleName(t);
    Pasek->setAccessibleName(t);
    Pasek->update();
}

void TChwytak::setPomniejszonaWys(bool v) {
    if (v != pomniejszonaWys_)
        Przelacz();
}

void TChwytak::UstawPolozenie() {
    if (chwyta_)
        move(chwyta_->x(), chwyta_->y() - height());
}

void TChwytak::Przelacz() {
    if (chwyta_) {
        // Decided by the height itself: a panel resized from outside counts as collapsed.
        if (chwyta_->height() == ZapamietanaWys) {
            chwyta_->resize(chwyta_->width(), 1);
            pomniejszonaWys_ = true;
            // Its controls out of the Tab order while nobody can see them.
            if (chwyta_->isAncestorOf(QApplication::focusWidget()))
                setFocus(Qt::OtherFocusReason);
        } else {
            chwyta_->resize(chwyta_->width(), ZapamietanaWys);
            pomniejszonaWys_ = false;
        }
        zglos_uklad();
        zglos_zwiniecie(this);
    }
    if (OnClick)
        OnClick(this);
}

void TChwytak::PrzelaczIOglos() {
    Przelacz();
    if (chwyta_)
        oglos(this,
              tytul_ + (pomniejszonaWys_ ? QStringLiteral(": zwinięty") : QStringLiteral(": rozwinięty")));
}

void TChwytak::PomniejszSzer(int W) {
    if (!chwyta_ || chwyta_->width() == W)
        return;
    chwyta_->resize(W, chwyta_->height());
    ustaw_szer(W);
    pomniejszonaSzer_ = true;
    zglos_uklad();
}

void TChwytak::PrzywrocSzer() {
    if (!chwyta_ || chwyta_->width() == ZapamietanaSzer)
        return;
    chwyta_->resize(ZapamietanaSzer, chwyta_->height());
    ustaw_szer(ZapamietanaSzer);
    pomniejszonaSzer_ = false;
    zglos_uklad();
}

void TChwytak::ustaw_szer(int w) {
    resize(w, height());
    // A hidden widget gets its resize event only when shown; the surface must fit at once.
    Pasek->setGeometry(rect());
}

void TChwytak::zglos_uklad() {
    // Posted, never sent: the window lays out after the current event has finished.
    if (QWidget* okno = parentWidget())
        QCoreApplication::postEvent(okno, new QEvent(QEvent::Type(ZadanieUkladu)));
}

void TChwytak::RysujChwytak(TChwPntBox* Sender, QPainter& canvas) {
    // Drawn once per look into a picture of the surface's own format, then copied; painters that
    // scale (high pixel ratios) draw it afresh.
    const QPaintDevice* urz = canvas.paintEngine() ? canvas.paintEngine()->paintDevice() : nullptr;
    if (!urz || urz->devType() != QInternal::Image || urz->devicePixelRatio() != 1.0 ||
        canvas.transform().type() > QTransform::TxTranslate) {
        rysuj(Sender, canvas);
        rysuj_fokus(canvas);
        return;
    }
    const QImage::Format format = static_cast<const QImage*>(urz)->format();
    const QColor tlo = kolor_tla();
    Wyglad& w = wyglady_[Sender->Wcisniety() ? 2 : Sender->MouseIn() ? 1 : 0];
    if (w.obraz.size() != Sender->size() || w.obraz.format() != format || w.tlo != tlo || w.tytul != tytul_) {
        w.obraz = QImage(Sender->size(), format);
        QPainter p(&w.obraz);
        rysuj(Sender, p);
        w.tlo = tlo;
        w.tytul = tytul_;
    }
    canvas.drawImage(QPoint(0, 0), w.obraz);
    rysuj_fokus(canvas);
}

void TChwytak::rysuj_fokus(QPainter& canvas) const {
    // Over the look of the bar, only while it has the focus: a dotted frame round the title.
    if (!hasFocus())
        return;
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(10);
    const int szer = QFontMetrics(f).horizontalAdvance(tytul_);
    canvas.save();
    canvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(QRect(2, 2, std::min(szer + 4, width() - 6), height() - 4));
    canvas.restore();
}

QColor TChwytak::kolor_tla() const {
    // The window's ground shows past the tab's rounded corners.
    return parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                          : palette().color(QPalette::Window);
}

void TChwytak::rysuj(const TChwPntBox* Sender, QPainter& canvas) const {
    const QRect R = Sender->rect();
    canvas.fillRect(R, kolor_tla());

    const QColor wypelnienie = Sender->Wcisniety() ? kolorWcisniety
                               : Sender->MouseIn() ? kolorPodMysza
                                                   : kolorSpoczynek;
    canvas.setBrush(wypelnienie);
    canvas.setPen(QPen(kolorObrysu, 1));
    // The lower edge lies below the bar, so only a tab with rounded top corners shows.
    canvas.drawRoundedRect(QRect(R.left(), R.top(), R.width() - 1, R.height() + 9), 5, 5);

    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(10);
    canvas.setFont(f);
    canvas.setPen(Qt::black);
    canvas.setBrush(Qt::NoBrush);
    const QFontMetrics fm(f);
    const int y = height() / 2 - fm.height() / 2;
    canvas.drawText(QPoint(4, y + fm.ascent()), tytul_);
}

bool TChwytak::event(QEvent* e) {
    // Tab and Shift+Tab move the focus on, as from any control; every other key reaches the bar
    // as an ordinary press.
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Tab || k == Qt::Key_Backtab)
            return QWidget::event(e);
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
        Pasek->update();
    return QWidget::event(e);
}

void TChwytak::keyPressEvent(QKeyEvent* e) {
    e->accept();
    // Space and Enter fold or unfold the panel as a click does; with Shift or Ctrl held the keys
    // belong to the window's own commands.
    const bool bez_modyfikatorow = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int k = e->key();
    if (bez_modyfikatorow && !e->isAutoRepeat() &&
        (k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter))
        PrzelaczIOglos();
}

void TChwytak::resizeEvent(QResizeEvent*) {
    Pasek->setGeometry(rect());
}
