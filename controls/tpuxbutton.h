#pragma once
// Command button of the main window. Placeholder over a tool button until the five-state glyph
// button lands; the interface below is the one the window uses.
#include <QImage>
#include <QToolButton>

class TPUXButton : public QToolButton {
    Q_OBJECT
public:
    explicit TPUXButton(QWidget* parent = nullptr);

    bool Down() const { return down_; }
    void setDown(bool v);
    int GroupIndex() const { return groupIndex_; }
    void setGroupIndex(int v) { groupIndex_ = v; }
    bool AllowAllUp() const { return allowAllUp_; }
    void setAllowAllUp(bool v) { allowAllUp_ = v; }
    void setFlat(bool v) { setAutoRaise(v); }
    void setNumGlyphs(int) {}
    void setSpacing(int) {}
    void setGlyph(const QImage&) {}

signals:
    void OnClick();

private:
    bool down_ = false;
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
};
