#include "controls/odmaluj.h"
#include "controls/malowanie_wprost.h"
#include "controls/maluje_sam.h"
#include "platform/ekran.h"
#include <QBackingStore>
#include <QPainter>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace {
int otwarte = 0;                          // JednoOdmalowanie scopes alive
std::vector<QPointer<QWidget>> czekajace; // painted when the last scope ends

// Qt's back buffer of the window, when it is an image of the window's size in device pixels.
QImage* bufor_qt(QWidget* okno) {
    QBackingStore* bs = okno->backingStore();
    QPaintDevice* urz = bs ? bs->paintDevice() : nullptr;
    if (!urz || urz->devType() != QInternal::Image)
        return nullptr;
    auto* obraz = static_cast<QImage*>(urz);
    return obraz->size() == okno->size() && obraz->depth() == 32 ? obraz : nullptr;
}

// Qt's back buffer catches up with the canvas only before Qt uses it: before it paints into it
// (an update request, sent by repaint() too) or shows it again (an expose), and before the canvas
// serves another window or size. Copying on every repaint cost more than anything else in it.
struct Zalegle {
    QPointer<QWidget> okno;
    const QImage* plotno = nullptr;
    unsigned ekran = 0;
    QRegion obszar; // drawn on the canvas since the back buffer last caught up
} zalegle;

void dogon() {
    if (zalegle.obszar.isEmpty())
        return;
    QImage* bufor = zalegle.okno ? bufor_qt(zalegle.okno) : nullptr;
    const QImage* plotno = zalegle.plotno;
    // A resized window is painted afresh by Qt; a replaced screen took its canvas along.
    if (bufor && zalegle.ekran == numer_ekranu() && plotno->size() == bufor->size() &&
        plotno->format() == bufor->format()) {
        // One call for each picture's memory: scanLine() checks for sharing on every row.
        uchar* do_ = bufor->bits();
        const uchar* z = plotno->constBits();
        const qsizetype wiersz = bufor->bytesPerLine(), wierszZ = plotno->bytesPerLine();
        for (const QRect& r : zalegle.obszar & bufor->rect())
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::memcpy(do_ + y * wiersz + r.x() * 4, z + y * wierszZ + r.x() * 4,
                            std::size_t(r.width()) * 4);
    }
    zalegle.obszar = QRegion();
}

class Straznik : public QObject {
public:
    void pilnuj(QWidget* okno, QWindow* natywne) {
        if (okno != okno_) {
            okno->installEventFilter(this);
            okno_ = okno;
        }
        if (natywne != natywne_) {
            natywne->installEventFilter(this);
            natywne_ = natywne;
        }
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::UpdateRequest || e->type() == QEvent::Expose)
            dogon();
        return false;
    }

private:
    QPointer<QWidget> okno_;
    QPointer<QWindow> natywne_;
};

// The part of `w` that its parents leave in view, in the window's coordinates, when no control
// lies over it (no later sibling of it or of one of its parents overlaps it); nothing otherwise.
std::optional<QRect> odkryty(const QWidget* w) {
    QRect r = w->rect();
    for (; !w->isWindow(); w = w->parentWidget()) {
        r.translate(w->pos());
        const QWidget* rodzic = w->parentWidget();
        const QObjectList& rodzenstwo = rodzic->children();
        for (qsizetype i = rodzenstwo.indexOf(const_cast<QWidget*>(w)) + 1; i < rodzenstwo.size(); ++i) {
            // isWidgetType(): qobject_cast of a non-const QObject walks the meta-objects.
            if (!rodzenstwo[i]->isWidgetType())
                continue;
            const auto* s = static_cast<const QWidget*>(rodzenstwo[i]);
            if (!s->isWindow() && s->isVisible() && s->geometry().intersects(r))
                return std::nullopt;
        }
        r &= rodzic->rect();
    }
    return r;
}

bool ma_widoczne_dzieci(const QWidget* w) {
    for (const QObject* o : w->children())
        if (o->isWidgetType() && !static_cast<const QWidget*>(o)->isWindow() &&
            static_cast<const QWidget*>(o)->isVisible())
            return true;
    return false;
}

// The painter as a painter opened on the control itself starts.
void jak_na_kontrolce(QPainter& p, const QWidget* w) {
    const QPalette& paleta = w->palette();
    p.setPen(QPen(paleta.brush(w->foregroundRole()), 1));
    p.setBackground(paleta.brush(w->backgroundRole()));
    p.setFont(w->font());
    p.setLayoutDirection(w->layoutDirection());
}

struct Samodzielny {
    QWidget* w;
    QRect wOknie;    // its part in view
    QPoint poczatek; // its top-left corner in the window
};

// Renders the widgets' visible parts into the screen's canvas and shows them; false when that
// cannot be done, with nothing shown.
bool odmaluj_na_plotnie(const std::vector<QWidget*>& widgety) {
    QWidget* okno = widgety.front()->window();
    QWindow* natywne = okno->windowHandle();
    // Unmapped windows and fractional or high pixel ratios are left to Qt.
    if (!natywne || !natywne->isExposed() || natywne->devicePixelRatio() != 1.0)
        return false;
    // Controls that paint every pixel they cover, with nothing over them and no controls inside
    // them, are painted on their own; the rest with the window beneath and above them, as Qt
    // paints them.
    QRegion obszar;
    QRegion zOknem;
    std::vector<Samodzielny> same;
    for (QWidget* w : widgety) {
        if (w->window() != okno)
            return false;
        std::optional<QRect> wOknie;
        if (w->testAttribute(Qt::WA_OpaquePaintEvent) && !ma_widoczne_dzieci(w))
            wOknie = odkryty(w);
        if (wOknie) {
            if (wOknie->isEmpty())
                continue;
            obszar += *wOknie;
            same.push_back({w, *wOknie, w->mapTo(okno, QPoint())});
            continue;
        }
        const QRegion widoczny = w->visibleRegion().translated(w->mapTo(okno, QPoint())) & okno->rect();
        obszar += widoczny;
        zOknem += widoczny;
    }
    if (obszar.isEmpty())
        return true; // all covered by other controls: nothing to show
    QImage* bufor = bufor_qt(okno);
    if (!bufor)
        return false;
    if (zalegle.okno != okno || zalegle.ekran != numer_ekranu() || zalegle.plotno == nullptr ||
        zalegle.plotno->size() != okno->size() || zalegle.plotno->format() != bufor->format())
        dogon();
    QImage* plotno = ekran().plotno(okno->size(), bufor->format(), obszar);
    if (!plotno)
        return false;
    {
        // Opened only for what cannot be written straight into the canvas.
        std::optional<QPainter> malarz;
        const auto p = [&]() -> QPainter& {
            if (!malarz)
                malarz.emplace(plotno);
            return *malarz;
        };
        if (!zOknem.isEmpty())
            okno->render(&p(), zOknem.boundingRect().topLeft(), zOknem,
                         QWidget::DrawWindowBackground | QWidget::DrawChildren);
        for (const auto& [w, wOknie, poczatek] : same) {
            const QRect wSobie = wOknie.translated(-poczatek);
            auto* sam = dynamic_cast<MalujeSam*>(w);
            if (sam && wSobie == w->rect())
                if (std::optional<QImage> obraz = wycinek_obrazu(*plotno, QRect(poczatek, w->size())))
                    if (sam->malujWprost(*obraz))
                        continue;
            if (sam) {
                p().save();
                p().translate(poczatek);
                p().setClipRect(wSobie);
                jak_na_kontrolce(p(), w);
                sam->malujNa(p());
                p().restore();
            } else {
                w->render(&p(), wOknie.topLeft(), QRegion(wSobie), QWidget::DrawChildren);
            }
        }
    }
    static Straznik straznik;
    straznik.pilnuj(okno, natywne);
    zalegle.okno = okno;
    zalegle.plotno = plotno;
    zalegle.ekran = numer_ekranu();
    zalegle.obszar += obszar;
    return ekran().pokaz(natywne, obszar);
}

void odmaluj_przez_qt(const std::vector<QWidget*>& widgety) {
    // Mark all but the last dirty, then repaint the last at once: the repaint paints every dirty
    // widget of the window in one pass before it returns. (Repainting a region of the top-level
    // window instead leaves its children unpainted in Qt 6.4.)
    for (std::size_t i = 0; i + 1 < widgety.size(); ++i)
        widgety[i]->update();
    widgety.back()->repaint();
}

void odmaluj(const std::vector<QWidget*>& widgety) {
    if (widgety.empty())
        return;
    if (!odmaluj_na_plotnie(widgety))
        odmaluj_przez_qt(widgety);
}
} // namespace

void odmaluj_teraz(std::initializer_list<QWidget*> widgety) {
    std::vector<QWidget*> widoczne;
    for (QWidget* w : widgety)
        if (w && w->isVisible())
            widoczne.push_back(w);
    if (otwarte > 0) {
        czekajace.insert(czekajace.end(), widoczne.begin(), widoczne.end());
        return;
    }
    odmaluj(widoczne);
}

JednoOdmalowanie::JednoOdmalowanie() {
    ++otwarte;
}

JednoOdmalowanie::~JednoOdmalowanie() {
    if (--otwarte > 0)
        return;
    std::vector<QWidget*> widgety;
    for (const QPointer<QWidget>& w : czekajace)
        if (w && w->isVisible() && std::find(widgety.begin(), widgety.end(), w.data()) == widgety.end())
            widgety.push_back(w.data()); // once, however often it was asked for
    czekajace.clear();
    odmaluj(widgety);
}
