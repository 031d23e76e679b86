#include "controls/tpuxbutton.h"

TPUXButton::TPUXButton(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::clicked, this, [this] {
        if (groupIndex_ != 0 && (!down_ || allowAllUp_))
            setDown(!down_);
        emit OnClick();
    });
}

void TPUXButton::setDown(bool v) {
    if (groupIndex_ == 0)
        v = false;
    down_ = v;
    setCheckable(true);
    setChecked(v);
}
