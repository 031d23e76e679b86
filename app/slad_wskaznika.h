#pragma once
// Where the window system last reported the pointer over a top-level window of ours: its crossing
// and motion events say whether the pointer is over the window, and where. A free first answer to
// whether the pointer may lie on one of its controls, before the server is asked.
#include <QObject>
#include <QPointF>
#include <optional>

class QWidget;

class SladWskaznika : public QObject {
public:
    // Follows the events of `okno`'s native window (from when it is created).
    explicit SladWskaznika(QWidget* okno);

    // False only when the events tell that the pointer is away from `kontrolka`, a control of
    // that window: off the window, or on another part of it. True when they cannot tell (no
    // event yet, or a modal window holding back the window's events).
    bool mozeBycNad(const QWidget* kontrolka) const;

    // Where the pointer is, in global logical coordinates, when the events tell it for certain:
    // over the window, no button held, and no modal or popup window taking the window's events.
    // A window moved or a control laid out anew under a resting pointer changes nothing here,
    // since the point is global; anything covering the window sends it a crossing event.
    std::optional<QPointF> pozycja() const;

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    enum class Stan { Nieznany, Nad, Poza };
    QWidget* okno_;
    Stan stan_ = Stan::Nieznany;
    QPointF globalna_; // the last event's, in global logical coordinates
    Qt::MouseButtons przyciski_;
};
