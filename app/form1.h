#pragma once
// The main window: eight panels of controls around one selected colour.
#include "app/ustawienia.h"
#include "colour/kolor.h"
#include "colour/wybrany_kolor.h"
#include "controls/tedit.h"
#include "controls/tstatictext.h"
#include "palette/obraz_palety.h"
#include "palette/paleta.h"
#include "panels/panele.h"
#include "sampling/lupa.h"
#include "settings/tkonfig.h"
#include "water/basen_wody.h"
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
class RamkaFokusu;
class QKeyEvent;
class SladWskaznika;
class ListaPolecen;
class QAction;
class EkranDostep;

// The layout request that collapsing bars and start-up post to the window.
constexpr int WM_UKLAD = 1025;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // `ekran` is the screen the window reads; the program entry (or a test) owns it, and it
    // outlives the window.
    explicit TForm1(EkranDostep& ekran, QWidget* parent = nullptr);
    ~TForm1() override;

    // What the program entry does with the window: the settings loaded and applied, the about window
    // it makes hidden handed in, and a close asked for by a termination signal, which shows no
    // message, for nobody may be there to read it.
    void Start();
    void ustaw_form_info(TFormInfo* info) { FormInfo = info; }
    void zamknij_na_sygnal();

    // Every command of the window, as its buttons, keys, command menu and screen reader run them.
    const ListaPolecen& polecenia() const { return *polecenia_; }

    // Everything else goes through the subsystems, each owning its state and tick; tests find the
    // controls by their object names (the names the window's design gives them).
    TWybranyKolor& wybrany() { return wybrany_; }
    const TWybranyKolor& wybrany() const { return wybrany_; }
    TLupa& lupa() { return lupa_; }
    const TLupa& lupa() const { return lupa_; }
    TBasenWody& woda() { return woda_; }
    const TBasenWody& woda() const { return woda_; }
    TPanele& panele() { return panele_; }
    const TPanele& panele() const { return panele_; }
    // The remembered colours, bound to the settings by address.
    TZapamietane& zapamietane() { return Zapamietane; }
    const TZapamietane& zapamietane() const { return Zapamietane; }
    // The persisted copies of the options, as the handlers last wrote them.
    const TUstawienia& ustawienia() const { return ust_; }

    // The selected colour is the swatch's. Setting it shows nothing else anew until a refresh,
    // which brings the readouts, the colour field, the bars, the palette and (unless the cursor
    // rests on it) the strip up to it.
    TColor kolor_wybrany() const;
    void ustaw_kolor_wybrany(TColor c);
    void Odswiez(bool force_strip);

    // The ticks the two timers run; whoever stops the timers (tests, benchmarks) runs them by hand.
    void TimerPobierzTimer();
    void TimerWodaTimer();

signals:
    // At the end of every refresh: the colour the window now shows, for the windows that follow it.
    void odswiezony(TColor kolor);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // --- shell (app/form1.cpp, app/form1_ustawienia.cpp)
    void FormCreate();
    void zbuduj_kontrolki();
    // Clears the window's active control: no control has the keyboard focus.
    void bez_fokusu();
    // Tab goes through the panels in their reading order, each title bar before its panel's controls.
    void uloz_kolejnosc_tab();
    // The keys of the drawn controls that take the focus: the swatch, the strip and the palette.
    bool klawisz_powierzchni(QObject* watched, const QKeyEvent* k);
    // The commands (app/form1_polecenia.cpp) and what the screen reader is told of the window
    // (app/dostepnosc_okna.cpp), which reaches the controls it describes directly.
    void zbuduj_polecenia();
    friend void opisz_dostepnosc(TForm1& okno);
    // The colour in the colour field's notation; a palette cell's name: its place and colour.
    QString tekst_koloru(TColor kolor) const;
    QString nazwa_komorki(int i) const;

    // --- selected colour and readouts (app/form1_kolor.cpp): the colour is the swatch's; its
    // byte copies, notation, texts and strips live in their own object.
    void rbtnKolHTMLClick(QRadioButton* Sender);
    void KolorMouseDown(TShape* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    // --- colour text entry and clipboard (app/form1_wpis.cpp)
    bool parsuj_kolor(const QString& text, TColor& colour);
    void BtnOKClick(TPUXButton* Sender);
    // Whether the field held a colour; either way the field shows the selected one after.
    bool zatwierdz_wpis();
    bool wklej_kolor();
    void EdtKolorKeyPress(QLineEdit* Sender, QChar Key);
    void btnkopiujClick(TPUXButton* Sender);
    void btnwklejClick(TPUXButton* Sender);

    // --- RGB bars and gradient strip (app/form1_paski.cpp)
    void PnRGBPaint(TPaintBox* Sender, QPainter& canvas);
    void PnBielPaint(TPaintBox* Sender, QPainter& canvas);
    void PnBielClick(TPaintBox* Sender);

    // --- screen sampler, keyboard, always on top (app/form1_probkowanie.cpp): the captures and
    // the zoom's state and tick live in their own object; the window shows them and holds the
    // switches.
    void pobierz_piksel();
    void pobierz_pojedynczo_z_pulpitu();
    // Asks a desktop that gives one pick at a time for the colour of this press.
    void zapytaj_pulpit_o_kolor();
    void btnPobierajClick(TPUXButton* Sender);
    void btnZoomClick(TPUXButton* Sender);
    void FormKeyDown(int Key, Qt::KeyboardModifiers Shift);
    void FormKeyUp(int Key, bool autoRepeat);
    void BtnPineskaClick(TPUXButton* Sender);

    // --- magnifier and effects (app/form1_zoom.cpp)
    void ustaw_srodek_zoom();
    void trZoomChange(QSlider* Sender);
    void pobierz_zoom(int flag);
    void odswiez_zoom_z_pierwszej();
    void PnZoomPaint(TPaintBox* Sender, QPainter& canvas);
    void naloz_efekty_zoom();
    UstawieniaEfektow ustawienia_efektow() const;
    void chkInwersClick(QCheckBox* Sender);
    void chkSzaroscClick(QCheckBox* Sender);
    void chkBWClick(QCheckBox* Sender);
    void chkJasKontrClick(QCheckBox* Sender);
    void trJasnoscChange(QSlider* Sender);
    void trKontrastChange(QSlider* Sender);

    // --- water (app/form1_woda.cpp): the pool's state and tick live in its own object; the
    // window shows it in PnWoda and tells it where the pointer is.
    void inicjuj_wode();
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
    void wybierz_komorke(int i);
    void zapamietaj_w_komorce(int i);

    // --- panels (app/form1_panele.cpp): the bars, frames, collapsed flags and the grid live in
    // their own object; the window runs its layout passes.
    void zbuduj_panele();
    void RysujRamke(TPaintBox* Sender, QPainter& canvas);
    void OdswiezUkladPaneli();

    // --- settings (app/form1_ustawienia.cpp)
    void utworz_konfig();
    void FormClose();

    // --- about (app/form1_pomoc.cpp)
    void PomocClick(TPUXButton* Sender);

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
    TFormInfo* FormInfo = nullptr; // made hidden by the program entry

    EkranDostep& ekran() const { return ekran_; }
    EkranDostep& ekran_;

    // The subsystems.
    TBasenWody woda_;
    TLupa lupa_;
    TWybranyKolor wybrany_;
    TPanele panele_;

    // Program-wide state.
    TUstawienia ust_; // persisted copies of the options, bound by address to the settings
    TZapamietane Zapamietane{};
    ObrazPalety pamiec_palety_; // what pntZapamietane shows, drawn again only when it changes

    // Until the first layout: the window's restored place is then kept on the screens.
    bool polozenie_do_sprawdzenia_ = true;

    // Where the window's own events last put the pointer: the tick asks the server whether the
    // pointer is on the pool only when they do not already tell that it is elsewhere.
    SladWskaznika* slad_ = nullptr;

    const QEvent* klawisz_w_drodze_ = nullptr; // the key press the preview has handled (app/form1.cpp)
    quint64 czas_klawisza_ = 0;                // and its time
    // Shift or Ctrl while it is held with no other key or click yet: its release toggles its mode.
    int sam_modyfikator_ = 0;
    RamkaFokusu* ramka_fokusu_ = nullptr;
    int komorka_fokusu_ = 0;     // the palette's cell the arrows have reached
    QPoint punkt_paska_{-1, -1}; // the strip's point the arrows have reached; none yet
    QImage obraz_paska_;         // the strip as it stood when the arrows began
    QString opis_probki_;        // the swatch's description a reader last heard of

    std::unique_ptr<ListaPolecen> polecenia_;
    QAction* akcja_pobieraj_ = nullptr;
    QAction* akcja_zoom_ = nullptr;
    QAction* akcja_okno_koloru_ = nullptr;
    struct AkcjeKomorki {
        QAction* wybierz = nullptr;
        QAction* zapamietaj = nullptr;
    };
    std::array<AkcjeKomorki, PALETA_WIERSZE * PALETA_KOLUMNY> akcje_komorek_{};
    bool najechania_sprawdzone_ = false; // the controls' hover looks checked (app/form1.cpp)

    // settings (app/form1_ustawienia.cpp): the binder and the window as it sees it, both for the
    // whole run.
    std::unique_ptr<TOknoKonfigu> okno_konfigu_;
    std::unique_ptr<TKonfig> Konfig;
    bool zamykanie_sygnalem_ = false;
    // False when the settings file must not be written at close: it could not be read and no copy
    // of it could be kept, or its folder cannot be used (said once, at start).
    bool zapis_ustawien_ = true;
};

// Whether the cursor `ekran` reads is over `box`; the column right of it and the row below it count too.
bool kursor_nad(EkranDostep& ekran, const QWidget* box);
