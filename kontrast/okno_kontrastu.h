#pragma once
// The contrast window: a pinned colour (the background) against the selected colour (the text),
// following the selected colour while it changes. The WCAG 2 ratio, its levels, APCA's Lc, the
// nearest CSS name and the nearest colour that passes AA, which one click makes the selected one.
#include "colour/kolor.h"
#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class WartoscDostepna;

class OknoKontrastu : public QDialog {
    Q_OBJECT
public:
    // ustaw_wybrany: what makes a colour the selected one (and refreshes the window that shows it).
    OknoKontrastu(QWidget* rodzic, std::function<void(TColor)> ustaw_wybrany);

    TColor przypiety() const { return przypiety_; }
    TColor wybrany() const { return wybrany_; }
    // The result in one sentence, as the window says it when asked.
    QString wynik() const;

public slots:
    void przypnij(TColor kolor);
    // The selected colour after a refresh; followed only while the window shows.
    void ustaw_wybrany(TColor kolor);
    // Says the result to a screen reader.
    void powiedz_wynik();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void odswiez();

    std::function<void(TColor)> ustaw_wybrany_w_oknie_;
    TColor przypiety_ = 0xFFFFFF;
    TColor wybrany_ = 0;
    std::optional<TColor> zgodny_;

    QLabel* probka_przypietego_ = nullptr;
    QLabel* probka_wybranego_ = nullptr;
    QLabel* podglad_ = nullptr;
    QLabel* probka_zgodnego_ = nullptr;
    WartoscDostepna* przypiety_tekst_ = nullptr;
    WartoscDostepna* wybrany_tekst_ = nullptr;
    WartoscDostepna* wspolczynnik_ = nullptr;
    WartoscDostepna* oceny_[5] = {};
    WartoscDostepna* apca_ = nullptr;
    WartoscDostepna* nazwa_css_ = nullptr;
    WartoscDostepna* zgodny_tekst_ = nullptr;
    QPushButton* ustaw_zgodny_ = nullptr;
};

// The ratio as shown: two decimals cut, not rounded, so that a ratio just below a level never
// shows as that level ("4.49:1" for 4.4999).
QString zapis_wspolczynnika(double wspolczynnik);
