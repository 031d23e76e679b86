#pragma once
// A top-level widget as the settings binder sees it: placement through Qt's geometry, normal
// geometry and window state. The rectangle is the client area (QWidget::geometry), the same one
// on saving and on restoring, so that the window manager's frame never creeps into it.
#include "settings/tkonfig.h"

class QWidget;

class TOknoWidget : public TOknoKonfigu {
public:
    explicit TOknoWidget(QWidget* okno) : okno_(okno) {}

    TProstokat prostokat() const override;
    TProstokat normalnyProstokat() const override;
    void ustawNormalnyProstokat(const TProstokat& r) override;
    int stan() const override;
    void ustawStan(int stan) override;
    void pokaz() override;
    void minimalizujAplikacje() override;
    bool aplikacjaZminimalizowana() const override;

private:
    QWidget* okno_;
};

// Once the layout has given the window its real size, it must lie wholly on the screens: a stored
// rectangle that makes no sense (edges missing, far off, from a larger scale) can leave most of it off.
void postaw_na_ekranie(QWidget* okno);
