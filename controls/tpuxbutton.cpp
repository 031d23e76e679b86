#include "controls/tpuxbutton.h"
#include "controls/tpuxbuttonactionlink.h"
#include "odmalowanie/odmaluj.h"
#include "system/widget_pod_punktem.h"
#include <QAccessible>
#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyleOptionButton>

namespace {
// A screen reader hears when a toggle latches or lets go.
void zglos_zatrzasniecie(TPUXButton* b) {
    if (!QAccessible::isActive())
        return;
    QAccessible::State zmiana;
    zmiana.checked = true;
    zmiana.pressed = true;
    QAccessibleStateChangeEvent e(b, zmiana);
    QAccessible::updateAccessibility(&e);
}
} // namespace

TPUXButton::TPUXButton(QWidget* rodzic) : QWidget(rodzic) {
    setGeometry(0, 0, 23, 22);
    setFocusPolicy(Qt::NoFocus);
    // Moves without a held button drive the hover re-check.
    setMouseTracking(true);
    buttonGlyph_->setColors(ButtonFaceColors::FromPalette(palette()));
    buttonGlyph_->OnChange = [this] { odswiez(); };
}

TPUXButton::~TPUXButton() {
    actionLink_.reset();
    if (skrot_)
        releaseShortcut(skrot_);
}

void TPUXButton::setAllowAllUp(bool v) {
    if (v == allowAllUp_)
        return;
    allowAllUp_ = v;
    NotifyGroup();
}

void TPUXButton::setGroupIndex(int v) {
    if (v == groupIndex_)
        return;
    groupIndex_ = v;
    NotifyGroup();
}

void TPUXButton::setDown(bool v) {
    const bool byl = stan_.Down;
    zastosuj({RodzajZdarzenia::ustaw_down, false, v});
    po_zmianie_down(byl);
}

void TPUXButton::po_zmianie_down(bool byl) {
    if (stan_.Down == byl)
        return;
    if (stan_.Down)
        NotifyGroup();
    zglos_zatrzasniecie(this);
    emit przelaczony(stan_.Down);
}

void TPUXButton::setCaption(const QString& v) {
    if (v == caption_)
        return;
    caption_ = v;
    if (skrot_)
        releaseShortcut(skrot_);
    skrot_ = 0;
    const QKeySequence akcelerator = QKeySequence::mnemonic(caption_);
    if (!akcelerator.isEmpty())
        skrot_ = grabShortcut(akcelerator);
    odswiez();
}

void TPUXButton::setFlat(bool v) {
    if (v == flat_)
        return;
    flat_ = v;
    odswiez();
}

void TPUXButton::setGlyph(const QImage& pasek) {
    buttonGlyph_->setGlyph(pasek);
    odswiez();
}

void TPUXButton::setLayout(TButtonLayout v) {
    if (v == layout_)
        return;
    layout_ = v;
    odswiez();
}

void TPUXButton::setMargin(int v) {
    if (v == margin_ || v < -1)
        return;
    margin_ = v;
    odswiez();
}

void TPUXButton::setNumGlyphs(int v) {
    if (v > 5)
        v = 5;
    if (v == buttonGlyph_->NumGlyphs())
        return;
    buttonGlyph_->setNumGlyphs(v);
    odswiez();
}

void TPUXButton::setSpacing(int v) {
    if (v == spacing_)
        return;
    spacing_ = v;
    odswiez();
}

void TPUXButton::setTransparent(bool v) {
    if (v == transparent_)
        return;
    transparent_ = v;
    // Opaque: the parent no longer paints beneath, so the paint step covers every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent, !v);
    odswiez();
}

void TPUXButton::setAction(QAction* action) {
    if (action == action_)
        return;
    actionLink_.reset();
    action_ = action;
    if (action) {
        actionLink_ = std::make_unique<TPUXButtonActionLink>(this, action);
        connect(action, &QObject::destroyed, actionLink_.get(), [this] {
            action_ = nullptr;
            actionLink_.release()->deleteLater();
        });
        actionLink_->ActionChange(true);
    }
}

void TPUXButton::Click() {
    if (actionLink_ && action_)
        actionLink_->Execute();
    else
        emit OnClick();
}

void TPUXButton::click() {
    if (!isEnabled())
        return;
    const bool byl = stan_.Down;
    zastosuj({RodzajZdarzenia::klikniecie});
    po_zmianie_down(byl);
    Click();
}

void TPUXButton::keyPressEvent(QKeyEvent* e) {
    const bool klik = e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (!klik || e->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(e);
        return;
    }
    if (!e->isAutoRepeat())
        click();
}

void TPUXButton::NotifyGroup() {
    QWidget* rodzic = parentWidget();
    if (groupIndex_ == 0 || !rodzic)
        return;
    for (QObject* dziecko : rodzic->children())
        if (auto* przycisk = qobject_cast<TPUXButton*>(dziecko))
            przycisk->GroupPressed(groupIndex_, this);
}

void TPUXButton::GroupPressed(int groupIndex, TPUXButton* sender) {
    if (groupIndex != groupIndex_ || sender == this)
        return;
    if (sender->Down() && stan_.Down) {
        zastosuj({RodzajZdarzenia::zwolnienie_grupy});
        if (action_ && action_->isCheckable())
            action_->setChecked(false);
        zglos_zatrzasniecie(this);
        emit przelaczony(false);
    }
    allowAllUp_ = sender->AllowAllUp();
}

UstawieniaPrzycisku TPUXButton::ustawienia() const {
    return {groupIndex_, allowAllUp_, flat_, isEnabled()};
}

void TPUXButton::zastosuj(ZdarzeniePrzycisku z) {
    const PrzejsciePrzycisku p = przejscie_przycisku(stan_, ustawienia(), z);
    stan_ = p.stan;
    if (p.odmaluj)
        odswiez();
}

void TPUXButton::odswiez() {
    odmaluj_teraz({this});
}

bool TPUXButton::wewnatrz(QPoint p) const {
    return p.x() >= 0 && p.x() < width() && p.y() >= 0 && p.y() < height();
}

void TPUXButton::wcisnij(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        zastosuj({RodzajZdarzenia::wcisniecie});
}

void TPUXButton::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    emit OnMouseDown(e->button(), e->modifiers(), p.x(), p.y());
    wcisnij(e);
}

void TPUXButton::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double click: press logic first, then the double click itself.
    const QPoint p = e->position().toPoint();
    emit OnMouseDown(e->button(), e->modifiers(), p.x(), p.y());
    wcisnij(e);
    if (e->button() == Qt::LeftButton && stan_.Down)
        emit OnDblClick();
}

void TPUXButton::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    emit OnMouseMove(e->modifiers(), p.x(), p.y());
    if (stan_.Tracking)
        zastosuj({RodzajZdarzenia::ruch_sledzony, wewnatrz(p)});
    else if (!stan_.MouseOver)
        RecheckHover();
}

void TPUXButton::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    emit OnMouseUp(e->button(), e->modifiers(), p.x(), p.y());
    if (!stan_.Tracking)
        return;
    const bool wewn = wewnatrz(p);
    const bool byl = stan_.Down;
    zastosuj({RodzajZdarzenia::puszczenie, wewn});
    po_zmianie_down(byl);
    if (wewn)
        Click();
    RecheckHover();
}

void TPUXButton::enterEvent(QEnterEvent* e) {
    zastosuj({RodzajZdarzenia::wejscie, false, !QWidget::mouseGrabber()});
    QWidget::enterEvent(e);
}

void TPUXButton::leaveEvent(QEvent* e) {
    zastosuj({RodzajZdarzenia::wyjscie});
    QWidget::leaveEvent(e);
}

void TPUXButton::RecheckHover() {
    if (!flat_ || !isEnabled())
        return;
    zastosuj({RodzajZdarzenia::przeglad_najechania, widget_pod_punktem(QCursor::pos()) == this,
              !QWidget::mouseGrabber()});
}

void TPUXButton::changeEvent(QEvent* e) {
    switch (e->type()) {
    case QEvent::EnabledChange:
        buttonGlyph_->PrepareImage(isEnabled() ? gsUp : gsDisabled);
        zastosuj({RodzajZdarzenia::zmiana_enabled});
        RecheckHover();
        break;
    case QEvent::PaletteChange:
        // The greyed image is made of the palette's button colours.
        buttonGlyph_->ReleaseImages();
        buttonGlyph_->setColors(ButtonFaceColors::FromPalette(palette()));
        buttonGlyph_->PrepareImage(stan_.ButtonState);
        odswiez();
        break;
    case QEvent::FontChange:
        odswiez();
        break;
    default:
        break;
    }
    QWidget::changeEvent(e);
}

bool TPUXButton::event(QEvent* e) {
    if (e->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(e)->shortcutId() == skrot_) {
        QWidget* rodzic = parentWidget();
        if (isEnabled() && isVisible() && rodzic && rodzic->isVisible()) {
            Click();
            return true;
        }
        return false;
    }
    return QWidget::event(e);
}

void TPUXButton::paintEvent(QPaintEvent*) {
    const TGlyphState stan = pokazany_stan(stan_, ustawienia());
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    const bool wcisniety = stan == gsDown || stan == gsLatched;
    if (!transparent_)
        p.fillRect(rect(), buttonGlyph_->Colors().Face);
    QRect prostokat = rect();
    if (flat_) {
        prostokat.adjust(1, 1, -1, -1);
    } else {
        QStyleOptionButton ramka;
        ramka.initFrom(this);
        ramka.rect = rect();
        ramka.state |= wcisniety ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &ramka, &p, this);
        const int brzeg = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &ramka, this);
        prostokat.adjust(brzeg, brzeg, -brzeg, -brzeg);
    }
    const QPoint przesuniecie = wcisniety ? QPoint(1, 1) : QPoint(0, 0);
    const int flagi_tekstu = layoutDirection() == Qt::RightToLeft ? int(Qt::AlignRight) : 0;
    buttonGlyph_->Render(p, prostokat, przesuniecie, caption_, layout_, margin_, spacing_, stan, transparent_,
                         flagi_tekstu);
}
