#pragma once
// The main window: eight panels of controls around one selected colour.
#include "app/ustawienia.h"
#include "colour/kolor.h"
#include "controls/tedit.h"
#include "controls/tstatictext.h"
#include "palette/obraz_palety.h"
#include "settings/tkonfig.h"
#include "water/losowanie.h"
#include "water/siatka_wody.h"
#include <QCache>
#include <QImage>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QColorDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPainter;
class QRadioButton;
class QSlider;
class QTimer;
class TPaintBox;
class TPUXButton;
class TChwytak;
class TShape;
class TFormInfo;
class SladWskaznika;
struct UstawieniaEfektow;

// The layout request that collapsing bars and start-up post to the window.
constexpr int WM_UKLAD = 1025;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // --- shell (app/form1.cpp, app/form1_ustawienia.cpp)
    void Start();
    // Clears the window's active control: no control has the keyboard focus.
    void bez_fokusu();

    // --- selected colour and readouts (app/form1_kolor.cpp)
    TColor kolorWybrany() const;
    void ustawKolorWybrany(TColor c);
    void Odswiez(bool force_strip);
    void rbtnKolHTMLClick(QRadioButton* Sender);
    void KolorMouseDown(TShape* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    // --- colour text entry and clipboard (app/form1_wpis.cpp)
    bool parsuj_kolor(const QString& text, TColor& colour);
    void BtnOKClick(TPUXButton* Sender);
    void EdtKolorKeyPress(QLineEdit* Sender, QChar Key);
    void btnkopiujClick(TPUXButton* Sender);
    void btnwklejClick(TPUXButton* Sender);

    // --- RGB bars and gradient strip (app/form1_paski.cpp)
    void PnRGBPaint(TPaintBox* Sender, QPainter& canvas);
    void PnBielPaint(TPaintBox* Sender, QPainter& canvas);
    void PnBielClick(TPaintBox* Sender);
    bool kursor_nad(QWidget* box) const;

    // --- screen sampler, keyboard, always on top (app/form1_probkowanie.cpp)
    void pobierz_piksel();
    void pobierz_pojedynczo_z_pulpitu();
    void TimerPobierzTimer();
    void btnPobierajClick(TPUXButton* Sender);
    void btnZoomClick(TPUXButton* Sender);
    void FormKeyDown(int Key, Qt::KeyboardModifiers Shift);
    void BtnPineskaClick(TPUXButton* Sender);

    // --- magnifier and effects (app/form1_zoom.cpp)
    void ustaw_srodek_zoom();
    void trZoomChange(QSlider* Sender);
    void pobierz_zoom(int flag);
    void odswiez_zoom_z_pierwszej();
    void PnZoomPaint(TPaintBox* Sender, QPainter& canvas);
    // Screen pixels per captured pixel where the view shows each as a whole block, else 0.
    int skala_calkowita_zoom(const TPaintBox* Sender, qreal dpr) const;
    void rysuj_ramke_zoom(QPainter& canvas) const;
    void naloz_efekty_zoom();
    UstawieniaEfektow ustawienia_efektow() const;
    void chkInwersClick(QCheckBox* Sender);
    void chkSzaroscClick(QCheckBox* Sender);
    void chkBWClick(QCheckBox* Sender);
    void chkJasKontrClick(QCheckBox* Sender);
    void trJasnoscChange(QSlider* Sender);
    void trKontrastChange(QSlider* Sender);

    // --- water (app/form1_woda.cpp)
    void inicjuj_wode();
    void TimerWodaTimer();
    void PnWodaMouseMove(TPaintBox* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void PnWodaMouseDown(TPaintBox* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                         int Y);
    void PnWodaPaint(TPaintBox* Sender, QPainter& canvas);
    void chRuchClick(QCheckBox* Sender);
    void chRuch2Click(QCheckBox* Sender);

    // --- remembered colours (app/form1_zapamietane.cpp)
    void ustaw_domyslne_zapamietane();
    void pntZapamietanePaint(TPaintBox* Sender, QPainter& canvas);
    void pntZapamietaneMouseDown(TPaintBox* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                                 int X, int Y);

    // --- panels (app/form1_panele.cpp)
    void zbuduj_panele();
    void RysujRamke(TPaintBox* Sender, QPainter& canvas);
    void OdswiezUkladPaneli();

    // --- settings (app/form1_ustawienia.cpp)
    void utworz_konfig();
    void FormClose();

    // --- about (app/form1_pomoc.cpp)
    void PomocClick(TPUXButton* Sender);
    TFormInfo* FormInfo = nullptr; // created hidden by the program entry

    // Controls, as the window's form lays them out.
    QFrame* pnlGuziki = nullptr;
    QFrame* pnlKolor = nullptr;
    QFrame* pnlKolory = nullptr;
    QFrame* pnlSuwakRGB = nullptr;
    QFrame* pnlGradienty = nullptr;
    QFrame* pnlZoom = nullptr;
    QFrame* pnlEfekty = nullptr;
    QFrame* pnlZapamietane = nullptr;

    TPUXButton* btnPobieraj = nullptr;
    TPUXButton* btnZoom = nullptr;
    TPUXButton* BtnPineska = nullptr;
    TPUXButton* Pomoc = nullptr;

    TShape* Kolor = nullptr;
    TPaintBox* PnWoda = nullptr;
    QCheckBox* chRuch = nullptr;
    QCheckBox* chRuch2 = nullptr;

    TEdit* EdtKolor = nullptr;
    TPUXButton* BtnOK = nullptr;
    TPUXButton* btnkopiuj = nullptr;
    TPUXButton* btnwklej = nullptr;
    QRadioButton* rbtnKolHTML = nullptr;
    QRadioButton* rbtnKolDelphi = nullptr;
    TStaticText* St1 = nullptr;
    TStaticText* St2 = nullptr;
    TStaticText* St3 = nullptr;
    TStaticText* St4 = nullptr;
    TStaticText* St5 = nullptr;
    TStaticText* St6 = nullptr;

    TPaintBox* PnRGB = nullptr;
    TShape* Shape1 = nullptr;
    TPaintBox* PnBiel = nullptr;

    TShape* ShZoom = nullptr;
    TPaintBox* PnZoom = nullptr;
    QSlider* trZoom = nullptr;
    QLabel* lbZoom = nullptr;

    QCheckBox* chkInwers = nullptr;
    QCheckBox* chkSzarosc = nullptr;
    QCheckBox* chkBW = nullptr;
    QCheckBox* chkJasKontr = nullptr;
    QSlider* trJasnosc = nullptr;
    QSlider* trKontrast = nullptr;
    QLabel* lbJasnosc = nullptr;
    QLabel* lbKontrast = nullptr;

    TPaintBox* pntZapamietane = nullptr;

    QColorDialog* ColorDialog1 = nullptr; // built on first use
    QTimer* TimerPobierz = nullptr;
    QTimer* TimerWoda = nullptr;

    // Program-wide state.
    TUstawienia Ust;      // persisted copies of the options, bound by address to the settings
    int RodzajKoloru = 0; // notation of EdtKolor: 0 HTML, 1 Delphi
    quint8 KolorR = 0;    // byte copies of the selected colour as of the last Odswiez
    quint8 KolorG = 0;
    quint8 KolorB = 0;
    std::array<TColor, 19> Zapamietane{};
    ObrazPalety PamiecPalety;                   // what pntZapamietane shows, drawn again only when it changes
    QCache<quint64, QImage> PamiecGradientu{4}; // PnBiel's strips of the last few colours
    TColor pokazany_gradient = 0;               // the colour PnBiel was last painted for
    std::array<bool, 8> Zwiniete{};             // collapsed flags, in the order of the grabber bars

    // --- state of the subsystems; each section belongs to the file named above

    // panels (app/form1_panele.cpp): bars and frames in the order of Zwiniete, panels in layout
    // order, and the grid Uklad[column][row] of indices into Panele (-1 empty).
    std::array<TChwytak*, 8> Chwytaki{};
    std::array<TPaintBox*, 8> Ramki{};
    std::array<QFrame*, 8> Panele{};
    std::vector<std::vector<int>> Uklad;
    // Until the first layout: the window's restored place is then kept on the screens.
    bool PolozenieDoSprawdzenia = true;

    // water (app/form1_woda.cpp): the grid and the pool's picture are allocated once, by
    // inicjuj_wode; the mouse positions are in pixels of PnWoda.
    TSiatkaWody Woda;
    int SzerWody = 0;
    int WysWody = 0;
    QImage ObrazWody;
    QPoint PozMyszy;
    QPoint PozMyszyPoprz;
    bool MyszNadWoda = false;
    bool MyszNadWodaPoprz = false;
    // Where the window's own events last put the pointer: the tick asks the server whether the
    // pointer is on the pool only when they do not already tell that it is elsewhere.
    SladWskaznika* Slad = nullptr;
    // The program's one uniform generator, seeded from the clock as the window is created; tests
    // put a replayed sequence in its place.
    std::unique_ptr<TLosowanie> Losowanie = std::make_unique<TGeneratorLosowy>();

    // screen sampler and magnifier (app/form1_probkowanie.cpp, app/form1_zoom.cpp): both images
    // are Format_RGB32 (B, G, R bytes and an opaque fourth byte) of rozmiar_zoom square, made anew
    // on every zoom change; srodek_zoom is in screen device pixels.
    QImage bmp_zoom;         // the capture with the effects applied; the view paints it
    QImage bmp_pierwsza;     // the untouched copy the effects start again from
    QImage PowiekszenieZoom; // the view's picture when its scale is a whole number
    QImage bmp_zrzut;        // the next capture, swapped into bmp_pierwsza once the read succeeds
    QImage bmp_piksel;       // the one-pixel read of pobierz_piksel
    // Where the desktop gives one pick at a time: whether this press of the pipette has asked.
    bool pobranoPojedynczo = false;
    QPoint srodek_zoom;
    int rozmiar_zoom = 1;
    int polowa_zoom = 0;
    QPointF skala_zoom{1.0, 1.0};             // view pixels per captured pixel, horizontally and vertically
    const QEvent* klawisz_w_drodze = nullptr; // the key press the preview has handled (app/form1.cpp)
    bool najechaniaSprawdzone = false;        // the controls' hover looks checked (app/form1.cpp)

    // settings (app/form1_ustawienia.cpp): the binder and the window as it sees it, both for the
    // whole run. A close asked for by a signal shows no message, for nobody may be there to read it.
    std::unique_ptr<TOknoKonfigu> OknoKonfigu;
    std::unique_ptr<TKonfig> Konfig;
    void zamknij_na_sygnal();
    bool ZamykanieSygnalem = false;
    // False when the settings file must not be written at close: it could not be read and no copy
    // of it could be kept, or its folder cannot be used (said once, at start).
    bool ZapisUstawien = true;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormCreate();
    void zbuduj_kontrolki();
};
