#include "controls/odmaluj.h"
#include "platform/ekran.h"
#include <QBackingStore>
#include <QPainter>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <cstring>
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

// Whether a control lies over part of `w` (a later sibling of it or of one of its parents).
bool przykryty(const QWidget* w) {
    QRect r = w->rect();
    for (; !w->isWindow(); w = w->parentWidget()) {
        r.translate(w->pos());
        const QObjectList& rodzenstwo = w->parentWidget()->children();
        for (qsizetype i = rodzenstwo.indexOf(const_cast<QWidget*>(w)) + 1; i < rodzenstwo.size(); ++i) {
            const auto* s = qobject_cast<const QWidget*>(rodzenstwo[i]);
            if (s && !s->isWindow() && s->isVisible() && s->geometry().intersects(r))
                return true;
        }
    }
    return false;
}

// Renders the widgets' visible parts into the screen's canvas and shows them; false when that
// cannot be done, with nothing shown.
bool odmaluj_na_plotnie(const std::vector<QWidget*>& widgety) {
    QWidget* okno = widgety.front()->window();
    QWindow* natywne = okno->windowHandle();
    // Unmapped windows and fractional or high pixel ratios are left to Qt.
    if (!natywne || !natywne->isExposed() || natywne->devicePixelRatio() != 1.0)
        return false;
    // Controls that paint every pixel they cover, with nothing over them, are rendered on their
    // own; the rest with the window beneath and above them, as Qt paints them.
    QRegion obszar;
    QRegion zOknem;
    std::vector<std::pair<QWidget*, QRegion>> same;
    for (QWidget* w : widgety) {
        if (w->window() != okno)
            return false;
        const QRegion widoczny = w->visibleRegion();
        const QRegion wOknie = widoczny.translated(w->mapTo(okno, QPoint())) & okno->rect();
        if (wOknie.isEmpty())
            continue;
        obszar += wOknie;
        if (w->testAttribute(Qt::WA_OpaquePaintEvent) && !przykryty(w))
            same.emplace_back(w, widoczny);
        else
            zOknem += wOknie;
    }
    if (obszar.isEmpty())
        return true; // all covered by other controls: nothing to show
    QImage* bufor = bufor_qt(okno);
    if (!bufor)
        return false;
    QImage* plotno = ekran().plotno(okno->size(), bufor->format());
    if (!plotno)
        return false;
    {
        QPainter p(plotno);
        if (!zOknem.isEmpty())
            okno->render(&p, zOknem.boundingRect().topLeft(), zOknem,
                         QWidget::DrawWindowBackground | QWidget::DrawChildren);
        for (const auto& [w, widoczny] : same)
            w->render(&p, w->mapTo(okno, widoczny.boundingRect().topLeft()), widoczny, QWidget::DrawChildren);
    }
    for (const QRect& r : obszar)
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memcpy(bufor->scanLine(y) + r.x() * 4, plotno->constScanLine(y) + r.x() * 4,
                        std::size_t(r.width()) * 4);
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
