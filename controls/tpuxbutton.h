#pragma once
// The program's command button: a flat, windowless-looking control that shows one image of a
// five-image strip per state (up, disabled, held down, latched, hot) and an optional caption.
// With GroupIndex 0 it is a push button; otherwise a toggle, released by the other buttons of
// its parent that share the group index. Every change of its state goes through one transition
// (controls/stan_przycisku.h), and whatever it shows anew is repainted at once (odswiez()).
#include "controls/stan_przycisku.h"
#include "controls/tbuttonglyph.h"
#include "controls/tglyphstate.h"
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>

class QAction;
class TPUXButtonActionLink;

class TPUXButton : public QWidget {
    Q_OBJECT
public:
    explicit TPUXButton(QWidget* rodzic = nullptr);
    ~TPUXButton() override;

    bool AllowAllUp() const { return allowAllUp_; }
    void setAllowAllUp(bool v);
    int GroupIndex() const { return groupIndex_; }
    void setGroupIndex(int v);
    bool Down() const { return stan_.Down; }
    // The group rule: only a toggle can be down, and a latched button without AllowAllUp stays
    // down. Does not click; code that sets Down calls the click handler itself.
    void setDown(bool v);
    const QString& Caption() const { return caption_; }
    // An ampersand marks the accelerator character (Alt+character clicks the button).
    void setCaption(const QString& v);
    bool Flat() const { return flat_; }
    void setFlat(bool v);
    const QImage& Glyph() const { return buttonGlyph_->Glyph(); }
    void setGlyph(const QImage& pasek);
    TButtonLayout Layout() const { return layout_; }
    using QWidget::setLayout;
    void setLayout(TButtonLayout v);
    int Margin() const { return margin_; }
    void setMargin(int v);
    int NumGlyphs() const { return buttonGlyph_->NumGlyphs(); }
    void setNumGlyphs(int v);
    int Spacing() const { return spacing_; }
    void setSpacing(int v);
    bool Transparent() const { return transparent_; }
    void setTransparent(bool v);
    QAction* Action() const { return action_; }
    void setAction(QAction* action);

    TGlyphState ButtonState() const { return stan_.ButtonState; }
    bool Tracking() const { return stan_.Tracking; }
    bool MouseOver() const { return stan_.MouseOver; }
    TButtonGlyph& ButtonGlyph() { return *buttonGlyph_; }

    // Fires OnClick, or triggers the bound action.
    void Click();
    // A click not made by the mouse (a key, a command, a screen reader): the toggle flips as the
    // mouse's click flips it, then the click fires. A disabled button ignores it.
    void click();
    // Brings the hover state up to date with the control that is really under the cursor.
    void RecheckHover();
    // Another button of the same parent went down in group groupIndex.
    void GroupPressed(int groupIndex, TPUXButton* sender);

signals:
    void OnClick();
    // Down has changed, by a click, the code or the group.
    void przelaczony(bool down);
    void OnDblClick();
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    // Space and Enter click the button when it has the focus.
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class TPUXButtonActionLink;
    void NotifyGroup();
    UstawieniaPrzycisku ustawienia() const;
    // Applies the event's transition; what it shows anew is repainted through odswiez().
    void zastosuj(ZdarzeniePrzycisku z);
    // The one place that repaints the button: at once, with the rest of the batch when one is open.
    void odswiez();
    // A toggle that went down releases the others of its group; a screen reader hears the change.
    void po_zmianie_down(bool byl);
    void wcisnij(QMouseEvent* e);
    bool wewnatrz(QPoint p) const;

    // Built before anything can ask for the strip and kept to the end.
    std::unique_ptr<TButtonGlyph> buttonGlyph_ = std::make_unique<TButtonGlyph>();
    StanPrzycisku stan_;
    bool allowAllUp_ = false;
    int groupIndex_ = 0;
    QString caption_;
    bool flat_ = false;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
    bool transparent_ = true;
    int skrot_ = 0;
    QPointer<QAction> action_;
    std::unique_ptr<TPUXButtonActionLink> actionLink_;
};
