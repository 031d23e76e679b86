#include "controls/tpuxbuttonactionlink.h"
#include "controls/tpuxbutton.h"
#include <QAction>
#include <QDynamicPropertyChangeEvent>
#include <QPainter>

namespace {
constexpr char GroupIndexProperty[] = "GroupIndex";
}

TPUXButtonActionLink::TPUXButtonActionLink(TPUXButton* client, QAction* action)
    : client_(client), action_(action), checked_(action->isChecked()), groupIndex_(GroupIndexOf(action)) {
    connect(action, &QAction::toggled, this, &TPUXButtonActionLink::CheckedChanged);
    connect(action, &QAction::changed, this, [this] { ActionChange(false); });
    action->installEventFilter(this);
}

int TPUXButtonActionLink::GroupIndexOf(const QAction* action) {
    return action ? action->property(GroupIndexProperty).toInt() : 0;
}

bool TPUXButtonActionLink::IsCheckedLinked() const {
    return action_ && action_->isCheckable() && client_->GroupIndex() != 0 && client_->AllowAllUp() &&
           client_->Down() == checked_;
}

bool TPUXButtonActionLink::IsGroupIndexLinked() const {
    return client_ && groupIndex_ == client_->GroupIndex();
}

void TPUXButtonActionLink::CheckedChanged(bool checked) {
    const bool linked = IsCheckedLinked();
    checked_ = checked;
    if (linked)
        client_->setDown(checked);
}

bool TPUXButtonActionLink::eventFilter(QObject* watched, QEvent* e) {
    if (watched == action_ && e->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == GroupIndexProperty) {
        const bool linked = IsGroupIndexLinked();
        groupIndex_ = GroupIndexOf(action_);
        if (linked)
            client_->setGroupIndex(groupIndex_);
    }
    return QObject::eventFilter(watched, e);
}

void TPUXButtonActionLink::ActionChange(bool checkDefaults) {
    if (!action_)
        return;
    if (!checkDefaults || client_->Caption().isEmpty())
        client_->setCaption(action_->text());
    if (!checkDefaults || client_->isEnabled())
        client_->setEnabled(action_->isEnabled());
    if (!checkDefaults || client_->toolTip().isEmpty())
        client_->setToolTip(action_->toolTip());
    // A button without a parent would become a window of its own if shown here.
    if (client_->parentWidget() && (!checkDefaults || !client_->isHidden()))
        client_->setVisible(action_->isVisible());

    if (action_->isCheckable() && (checkDefaults || client_->GroupIndex() == 0))
        client_->setGroupIndex(GroupIndexOf(action_));
    const QIcon icon = action_->icon();
    if (client_->Glyph().isNull() && !icon.isNull()) {
        const QList<QSize> sizes = icon.availableSizes();
        const QSize size = sizes.isEmpty() ? QSize(16, 16) : sizes.first();
        // Fuchsia fills what the icon leaves transparent, and the bottom-left pixel makes it so again.
        QImage glyph(size, QImage::Format_RGB32);
        glyph.fill(QColor(255, 0, 255));
        QPainter p(&glyph);
        p.drawPixmap(0, 0, icon.pixmap(size));
        p.end();
        client_->setGlyph(glyph);
    }
}

void TPUXButtonActionLink::Execute() {
    if (action_)
        action_->trigger();
}
