#include "odmalowanie/odmaluj.h"
#include "odmalowanie/malowanie_wprost.h"
#include "odmalowanie/maluje_sam.h"
#include <QBackingStore>
#include <QPainter>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {
int otwarte = 0;                          // JednoOdmalowanie scopes alive
std::vector<QPointer<QWidget>> czekajace; // painted when the last scope ends
int pokazane = 0;                         // pictures painted into Qt's back buffer and shown

// Qt's back buffer of the window, when it is an image of the window's size in device pixels.
QImage* bufor_qt(QWidget* okno) {
    QBackingStore* bs = okno->backingStore();
    QPaintDevice* urz = bs ? bs->paintDevice() : nullptr;
    if (!urz || urz->devType() != QInternal::Image)
        return nullptr;
    auto* obraz = static_cast<QImage*>(urz);
    return obraz->size() == okno->size() && obraz->depth() == 32 ? obraz : nullptr;
}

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

// Paints the widgets' visible parts straight into Qt's back buffer, through its own painting
// brackets, and shows them with its own flush; false when that cannot be done, with nothing shown.
bool odmaluj_w_buforze(const std::vector<QWidget*>& widgety) {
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
    if (tylko_malowanie_qt() || !bufor_qt(okno))
        return false;
    QBackingStore* bs = okno->backingStore();
    obszar &= okno->rect();
    bs->beginPaint(obszar);
    QImage* bufor = bufor_qt(okno);
    if (!bufor) {
        bs->endPaint();
        return false;
    }
    {
        // Opened only for what cannot be written straight into the buffer.
        std::optional<QPainter> malarz;
        const auto p = [&]() -> QPainter& {
            if (!malarz)
                malarz.emplace(bufor);
            return *malarz;
        };
        if (!zOknem.isEmpty())
            okno->render(&p(), zOknem.boundingRect().topLeft(), zOknem,
                         QWidget::DrawWindowBackground | QWidget::DrawChildren);
        for (const auto& [w, wOknie, poczatek] : same) {
            const QRect wSobie = wOknie.translated(-poczatek);
            auto* sam = dynamic_cast<MalujeSam*>(w);
            if (sam && wSobie == w->rect())
                if (std::optional<QImage> obraz = wycinek_obrazu(*bufor, QRect(poczatek, w->size())))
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
    bs->endPaint();
    bs->flush(obszar, natywne);
    ++pokazane;
    return true;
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
    if (!odmaluj_w_buforze(widgety))
        odmaluj_przez_qt(widgety);
}
} // namespace

int odmalowane_obrazy() {
    return pokazane;
}

bool tylko_malowanie_qt() {
    static const bool tylko = qgetenv("PELMORA_MALOWANIE") == "qt";
    return tylko;
}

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
