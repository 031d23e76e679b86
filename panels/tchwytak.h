#pragma once
// The title bar above a panel: shows the panel's title and collapses the panel to a one-pixel strip
// or expands it again when clicked. Every change of the panel's size asks the window for a new layout.
#include <QImage>
#include <QWidget>
#include <functional>

class QPainter;
class TChwPntBox;

class TChwytak : public QWidget {
    Q_OBJECT
public:
    // The layout request posted to the bar's parent window (a user event number).
    static constexpr int ZadanieUkladu = 1025;

    explicit TChwytak(QWidget* owner);
    ~TChwytak() override;

    QWidget* Chwyta() const { return chwyta_; }
    void setChwyta(QWidget* c);
    QString Tytul() const { return tytul_; }
    void setTytul(const QString& t);
    bool PomniejszonaWys() const { return pomniejszonaWys_; }
    void setPomniejszonaWys(bool v);
    bool PomniejszonaSzer() const { return pomniejszonaSzer_; }

    // Fired after every collapse or expand.
    std::function<void(TChwytak*)> OnClick;

    void Przelacz();
    // A fold or unfold asked for by the user (click, key, screen reader, command menu): a screen
    // reader also hears it, since its bridge carries no change of the expanded state.
    void PrzelaczIOglos();
    void PomniejszSzer(int W);
    void PrzywrocSzer();
    void UstawPolozenie();
    void RysujChwytak(TChwPntBox* Sender, QPainter& canvas);

    TChwPntBox* Pasek = nullptr;
    int ZapamietanaSzer = 0; // the carried control's size when it was given to the bar
    int ZapamietanaWys = 0;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QColor kolor_tla() const;
    void rysuj(const TChwPntBox* Sender, QPainter& canvas) const;
    void rysuj_fokus(QPainter& canvas) const;
    void ustaw_szer(int w);
    void zglos_uklad();

    QWidget* chwyta_ = nullptr;
    QString tytul_;
    bool pomniejszonaWys_ = false;
    bool pomniejszonaSzer_ = false;
    // The bar as last drawn in each of its three looks (at rest, under the mouse, pressed): it is
    // repainted on every move over it, and the tab with its text is the same each time.
    struct Wyglad {
        QImage obraz;
        QColor tlo;
        QString tytul;
    };
    Wyglad wyglady_[3];
};
