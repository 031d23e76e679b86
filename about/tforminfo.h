#pragma once
// The program-information window, shown modally from the main window.
#include <QDialog>

class QLabel;
class QPushButton;

class TFormInfo : public QDialog {
    Q_OBJECT
public:
    explicit TFormInfo(QWidget* parent = nullptr);

    // Shared click of the four link labels: opens the address the label shows.
    void Label1Click(QLabel* Sender);
    void Button1Click(QPushButton* Sender);

    // Controls, as the window's form lays them out.
    QLabel* Image1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* wersja = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void zbuduj_kontrolki();
    void FormCreate();

    QLabel* wcisnieta_ = nullptr; // link label under a pressed left button
};
