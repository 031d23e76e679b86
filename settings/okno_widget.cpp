#include "settings/okno_widget.h"
#include "system/umiejscowienie.h"
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

TProstokat krawedzie(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// The screens' work areas, in the coordinates of the window's geometry.
QList<QRect> ekrany() {
    QList<QRect> wynik;
    for (const QScreen* e : QGuiApplication::screens())
        wynik << e->availableGeometry();
    return wynik;
}

} // namespace

TProstokat TOknoWidget::prostokat() const {
    // A window not placed yet stands centred on its screen.
    if (!okno_->isVisible() && !okno_->testAttribute(Qt::WA_Moved))
        if (const QScreen* ekran = okno_->screen())
            return krawedzie(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, okno_->size(),
                                                 ekran->availableGeometry()));
    return krawedzie(okno_->geometry());
}

TProstokat TOknoWidget::normalnyProstokat() const {
    const QRect r = okno_->normalGeometry();
    return krawedzie(r.isValid() ? r : okno_->geometry());
}

void TOknoWidget::ustawNormalnyProstokat(const TProstokat& r) {
    // Edges read from a file can hold anything: keep the arithmetic inside int and the size sane.
    constexpr qint64 granica = 1 << 24;
    const auto ogranicz = [](qint64 v, qint64 od, qint64 dool) { return int(std::clamp(v, od, dool)); };
    const int x = ogranicz(r.Left, -granica, granica);
    const int y = ogranicz(r.Top, -granica, granica);
    const int w = ogranicz(qint64(r.Right) - r.Left, 1, QWIDGETSIZE_MAX);
    const int h = ogranicz(qint64(r.Bottom) - r.Top, 1, QWIDGETSIZE_MAX);
    okno_->setGeometry(na_ekran(QRect(x, y, w, h), ekrany()));
}

int TOknoWidget::stan() const {
    if (okno_->isMinimized())
        return 1;
    if (okno_->isMaximized())
        return 2;
    return 0;
}

void TOknoWidget::ustawStan(int stan) {
    const Qt::WindowStates bez = okno_->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    okno_->setWindowState(stan == 2 ? bez | Qt::WindowMaximized : bez);
}

void TOknoWidget::pokaz() {
    okno_->show();
}

namespace {

// Minimises a window once it is first on the screen. On X11 a window minimised before the window
// manager has taken it on comes back normal as soon as its size changes (the first layout does
// that; seen with openbox), so the minimise waits for the first exposure.
class MinimalizujPoPokazaniu : public QObject {
public:
    explicit MinimalizujPoPokazaniu(QWidget* okno) : QObject(okno), okno_(okno) {
        okno->windowHandle()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Expose && okno_->windowHandle()->isExposed()) {
            okno_->windowHandle()->removeEventFilter(this);
            QMetaObject::invokeMethod(okno_, &QWidget::showMinimized, Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* okno_;
};

} // namespace

void TOknoWidget::minimalizujAplikacje() {
    if (const QWindow* w = okno_->windowHandle(); w && !w->isExposed()) {
        new MinimalizujPoPokazaniu(okno_);
        return;
    }
    okno_->showMinimized();
}

bool TOknoWidget::aplikacjaZminimalizowana() const {
    return okno_->isMinimized();
}

void postaw_na_ekranie(QWidget* okno) {
    const QRect teraz = okno->geometry();
    if (const QRect cel = caly_na_ekranie(teraz, ekrany()); cel != teraz)
        okno->move(cel.topLeft());
}
