#include "controls/tpuxbutton.h"
#include "controls/tpuxbuttonactionlink.h"
#include "odmalowanie/odmaluj.h"
#include "system/widget_pod_punktem.h"
#include <QAccessible>
#include <QAction>
#include <QCursor>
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

TPUXButton::TPUXButton(QWidget* parent) : QWidget(parent) {
    setGeometry(0, 0, 23, 22);
    setFocusPolicy(Qt::NoFocus);
    // Moves without a held button drive the hover re-check.
    setMouseTracking(true);
    buttonGlyph_->setColors(ButtonFaceColors::FromPalette(palette()));
    buttonGlyph_->OnChange = [this] { update(); };
}

TPUXButton::~TPUXButton() {
    actionLink_.reset();
    if (shortcutId_)
        releaseShortcut(shortcutId_);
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
    if (groupIndex_ == 0)
        v = false;
    if (v == down_)
        return;
    if (down_ && !allowAllUp_)
        return;
    down_ = v;
    if (v) {
        if (buttonState_ == gsUp)
            update();
        buttonState_ = gsLatched;
    } else {
        buttonState_ = gsUp;
        odmaluj_teraz({this});
    }
    if (v)
        NotifyGroup();
    zglos_zatrzasniecie(this);
}

void TPUXButton::setCaption(const QString& v) {
    if (v == caption_)
        return;
    caption_ = v;
    if (shortcutId_)
        releaseShortcut(shortcutId_);
    shortcutId_ = 0;
    const QKeySequence accelerator = QKeySequence::mnemonic(caption_);
    if (!accelerator.isEmpty())
        shortcutId_ = grabShortcut(accelerator);
    update();
}

void TPUXButton::setFlat(bool v) {
    if (v == flat_)
        return;
    flat_ = v;
    update();
}

void TPUXButton::setGlyph(const QImage& strip) {
    buttonGlyph_->setGlyph(strip);
    update();
}

void TPUXButton::setLayout(TButtonLayout v) {
    if (v == layout_)
        return;
    layout_ = v;
    update();
}

void TPUXButton::setMargin(int v) {
    if (v == margin_ || v < -1)
        return;
    margin_ = v;
    update();
}

void TPUXButton::setNumGlyphs(int v) {
    if (v > 5)
        v = 5;
    if (v == buttonGlyph_->NumGlyphs())
        return;
    buttonGlyph_->setNumGlyphs(v);
    update();
}

void TPUXButton::setSpacing(int v) {
    if (v == spacing_)
        return;
    spacing_ = v;
    update();
}

void TPUXButton::setTransparent(bool v) {
    if (v == transparent_)
        return;
    transparent_ = v;
    // Opaque: the parent no longer paints beneath, so the paint step covers every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent, !v);
    update();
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

void TPUXButton::NotifyGroup() {
    QWidget* parent = parentWidget();
    if (groupIndex_ == 0 || !parent)
        return;
    for (QObject* child : parent->children())
        if (auto* button = qobject_cast<TPUXButton*>(child))
            button->GroupPressed(groupIndex_, this);
}

void TPUXButton::GroupPressed(int groupIndex, TPUXButton* sender) {
    if (groupIndex != groupIndex_ || sender == this)
        return;
    if (sender->Down() && down_) {
        down_ = false;
        buttonState_ = gsUp;
        if (action_ && action_->isCheckable())
            action_->setChecked(false);
        update();
        zglos_zatrzasniecie(this);
    }
    allowAllUp_ = sender->AllowAllUp();
}

bool TPUXButton::Inside(QPoint p) const {
    return p.x() >= 0 && p.x() < width() && p.y() >= 0 && p.y() < height();
}

void TPUXButton::Press(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !isEnabled())
        return;
    if (!down_) {
        buttonState_ = gsDown;
        update();
    }
    tracking_ = true;
}

void TPUXButton::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    emit OnMouseDown(e->button(), e->modifiers(), p.x(), p.y());
    Press(e);
}

void TPUXButton::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double click: press logic first, then the double click itself.
    const QPoint p = e->position().toPoint();
    emit OnMouseDown(e->button(), e->modifiers(), p.x(), p.y());
    Press(e);
    if (e->button() == Qt::LeftButton && down_)
        emit OnDblClick();
}

void TPUXButton::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    emit OnMouseMove(e->modifiers(), p.x(), p.y());
    if (tracking_) {
        const TGlyphState state = down_ ? gsLatched : Inside(p) ? gsDown : gsUp;
        if (state != buttonState_) {
            buttonState_ = state;
            update();
        }
    } else if (!mouseOver_) {
        RecheckHover();
    }
}

void TPUXButton::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    emit OnMouseUp(e->button(), e->modifiers(), p.x(), p.y());
    if (!tracking_)
        return;
    tracking_ = false;
    const bool inside = Inside(p);
    if (groupIndex_ == 0) {
        buttonState_ = gsUp;
        mouseOver_ = false;
        if (inside)
            update();
    } else if (inside) {
        setDown(!down_);
        if (down_)
            odmaluj_teraz({this});
    } else {
        if (down_)
            buttonState_ = gsLatched;
        odmaluj_teraz({this});
    }
    if (inside)
        Click();
    RecheckHover();
}

void TPUXButton::MouseEnter() {
    if (!down_)
        buttonState_ = gsHot;
    if (flat_ && !mouseOver_ && isEnabled() && !QWidget::mouseGrabber()) {
        mouseOver_ = true;
        odmaluj_teraz({this});
    }
}

void TPUXButton::MouseLeave() {
    buttonState_ = down_ ? gsLatched : gsUp;
    if (flat_ && mouseOver_ && isEnabled() && !tracking_) {
        mouseOver_ = false;
        update();
    }
}

void TPUXButton::enterEvent(QEnterEvent* e) {
    MouseEnter();
    QWidget::enterEvent(e);
}

void TPUXButton::leaveEvent(QEvent* e) {
    MouseLeave();
    QWidget::leaveEvent(e);
}

void TPUXButton::RecheckHover() {
    if (!flat_ || !isEnabled())
        return;
    // Set to the opposite of the answer, so that the notification's own test passes.
    if (widget_pod_punktem(QCursor::pos()) != this) {
        mouseOver_ = true;
        MouseLeave();
    } else {
        mouseOver_ = false;
        MouseEnter();
    }
}

void TPUXButton::changeEvent(QEvent* e) {
    switch (e->type()) {
    case QEvent::EnabledChange:
        buttonGlyph_->PrepareImage(isEnabled() ? gsUp : gsDisabled);
        RecheckHover();
        odmaluj_teraz({this});
        break;
    case QEvent::PaletteChange:
        // The greyed image is made of the palette's button colours.
        buttonGlyph_->ReleaseImages();
        buttonGlyph_->setColors(ButtonFaceColors::FromPalette(palette()));
        buttonGlyph_->PrepareImage(buttonState_);
        update();
        break;
    case QEvent::FontChange:
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(e);
}

bool TPUXButton::event(QEvent* e) {
    if (e->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(e)->shortcutId() == shortcutId_) {
        QWidget* parent = parentWidget();
        if (isEnabled() && isVisible() && parent && parent->isVisible()) {
            Click();
            return true;
        }
        return false;
    }
    return QWidget::event(e);
}

void TPUXButton::paintEvent(QPaintEvent*) {
    if (!isEnabled()) {
        buttonState_ = gsDisabled;
        tracking_ = false;
    } else if (buttonState_ == gsDisabled) {
        buttonState_ = down_ && groupIndex_ != 0 ? gsLatched : gsUp;
    }
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    const bool pushed = buttonState_ == gsDown || buttonState_ == gsLatched;
    if (!transparent_)
        p.fillRect(rect(), buttonGlyph_->Colors().Face);
    QRect paintRect = rect();
    if (flat_) {
        paintRect.adjust(1, 1, -1, -1);
    } else {
        QStyleOptionButton frame;
        frame.initFrom(this);
        frame.rect = rect();
        frame.state |= pushed ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &frame, &p, this);
        const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
        paintRect.adjust(border, border, -border, -border);
    }
    const QPoint offset = pushed ? QPoint(1, 1) : QPoint(0, 0);
    const int textFlags = layoutDirection() == Qt::RightToLeft ? int(Qt::AlignRight) : 0;
    buttonGlyph_->Render(p, paintRect, offset, caption_, layout_, margin_, spacing_, buttonState_,
                         transparent_, textFlags);
}
