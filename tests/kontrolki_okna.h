#pragma once
// The main window's controls as a test sees them: found by their object names, as any code outside
// the window finds them. The colour dialog is built on its first use, so it is looked up then.
#include "app/kontrolka.h"
#include "controls/tedit.h"
#include "controls/tpaintbox.h"
#include "controls/tpuxbutton.h"
#include "controls/tshape.h"
#include "controls/tstatictext.h"
#include <QCheckBox>
#include <QColorDialog>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

struct KontrolkiOkna {
    explicit KontrolkiOkna(const QWidget& o) : okno(o) {}

    QColorDialog* ColorDialog1() const { return kontrolka<QColorDialog>(okno, "ColorDialog1"); }

    const QWidget& okno;
    QFrame* pnlGuziki = kontrolka<QFrame>(okno, "pnlGuziki");
    QFrame* pnlKolor = kontrolka<QFrame>(okno, "pnlKolor");
    QFrame* pnlKolory = kontrolka<QFrame>(okno, "pnlKolory");
    QFrame* pnlSuwakRGB = kontrolka<QFrame>(okno, "pnlSuwakRGB");
    QFrame* pnlGradienty = kontrolka<QFrame>(okno, "pnlGradienty");
    QFrame* pnlZoom = kontrolka<QFrame>(okno, "pnlZoom");
    QFrame* pnlEfekty = kontrolka<QFrame>(okno, "pnlEfekty");
    QFrame* pnlZapamietane = kontrolka<QFrame>(okno, "pnlZapamietane");

    TPUXButton* btnPobieraj = kontrolka<TPUXButton>(okno, "btnPobieraj");
    TPUXButton* btnZoom = kontrolka<TPUXButton>(okno, "btnZoom");
    TPUXButton* BtnPineska = kontrolka<TPUXButton>(okno, "BtnPineska");
    TPUXButton* Pomoc = kontrolka<TPUXButton>(okno, "Pomoc");

    TShape* Kolor = kontrolka<TShape>(okno, "Kolor");
    TPaintBox* PnWoda = kontrolka<TPaintBox>(okno, "PnWoda");
    QCheckBox* chRuch = kontrolka<QCheckBox>(okno, "chRuch");
    QCheckBox* chRuch2 = kontrolka<QCheckBox>(okno, "chRuch2");

    TEdit* EdtKolor = kontrolka<TEdit>(okno, "EdtKolor");
    TPUXButton* BtnOK = kontrolka<TPUXButton>(okno, "BtnOK");
    TPUXButton* btnkopiuj = kontrolka<TPUXButton>(okno, "btnkopiuj");
    TPUXButton* btnwklej = kontrolka<TPUXButton>(okno, "btnwklej");
    QRadioButton* rbtnKolHTML = kontrolka<QRadioButton>(okno, "rbtnKolHTML");
    QRadioButton* rbtnKolDelphi = kontrolka<QRadioButton>(okno, "rbtnKolDelphi");
    TStaticText* St1 = kontrolka<TStaticText>(okno, "St1");
    TStaticText* St2 = kontrolka<TStaticText>(okno, "St2");
    TStaticText* St3 = kontrolka<TStaticText>(okno, "St3");
    TStaticText* St4 = kontrolka<TStaticText>(okno, "St4");
    TStaticText* St5 = kontrolka<TStaticText>(okno, "St5");
    TStaticText* St6 = kontrolka<TStaticText>(okno, "St6");

    TPaintBox* PnRGB = kontrolka<TPaintBox>(okno, "PnRGB");
    TShape* Shape1 = kontrolka<TShape>(okno, "Shape1");
    TPaintBox* PnBiel = kontrolka<TPaintBox>(okno, "PnBiel");

    TShape* ShZoom = kontrolka<TShape>(okno, "ShZoom");
    TPaintBox* PnZoom = kontrolka<TPaintBox>(okno, "PnZoom");
    QSlider* trZoom = kontrolka<QSlider>(okno, "trZoom");
    QLabel* lbZoom = kontrolka<QLabel>(okno, "lbZoom");

    QCheckBox* chkInwers = kontrolka<QCheckBox>(okno, "chkInwers");
    QCheckBox* chkSzarosc = kontrolka<QCheckBox>(okno, "chkSzarosc");
    QCheckBox* chkBW = kontrolka<QCheckBox>(okno, "chkBW");
    QCheckBox* chkJasKontr = kontrolka<QCheckBox>(okno, "chkJasKontr");
    QSlider* trJasnosc = kontrolka<QSlider>(okno, "trJasnosc");
    QSlider* trKontrast = kontrolka<QSlider>(okno, "trKontrast");
    QLabel* lbJasnosc = kontrolka<QLabel>(okno, "lbJasnosc");
    QLabel* lbKontrast = kontrolka<QLabel>(okno, "lbKontrast");

    TPaintBox* pntZapamietane = kontrolka<TPaintBox>(okno, "pntZapamietane");

    QTimer* TimerPobierz = kontrolka<QTimer>(okno, "TimerPobierz");
    QTimer* TimerWoda = kontrolka<QTimer>(okno, "TimerWoda");
};
