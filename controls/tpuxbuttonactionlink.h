#pragma once
// Binds a glyph button to a QAction: caption, enabled, hint and visibility follow the action;
// its checked state drives Down of an all-up toggle that was in step with it; its group index
// (the action's "GroupIndex" property) drives GroupIndex while the two agree.
#include <QObject>
#include <QPointer>

class QAction;
class TPUXButton;

class TPUXButtonActionLink : public QObject {
    Q_OBJECT
public:
    TPUXButtonActionLink(TPUXButton* client, QAction* action);

    TPUXButton* Client() const { return client_; }
    static int GroupIndexOf(const QAction* action);

    bool IsCheckedLinked() const;
    bool IsGroupIndexLinked() const;
    // Copies the action's state into the button; checkDefaults copies only over defaults.
    void ActionChange(bool checkDefaults);
    void Execute();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void CheckedChanged(bool checked);

    TPUXButton* client_;
    QPointer<QAction> action_;
    // The action's values before their latest change: the links compare against these.
    bool checked_ = false;
    int groupIndex_ = 0;
};
