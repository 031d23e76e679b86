#pragma once
// The window's commands, one QAction each, in the order and groups in which the command menu shows
// them. The buttons' clicks, the keys, the menu and the screen reader's actions all run these, so a
// command added here (one call) is everywhere at once.
#include <QKeySequence>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QWidget;

class ListaPolecen {
public:
    // The actions belong to okno, so their shortcuts work wherever the focus is in it (a control
    // that takes the same key for itself, as the colour field takes Ctrl+C, keeps it).
    explicit ListaPolecen(QWidget* okno);
    ~ListaPolecen();

    // A command. An ampersand in the name marks its letter in the menu; the text after a tab is
    // the key shown beside it where no key sequence can name it (Shift, Ctrl alone).
    QAction* dodaj(const QString& nazwa, std::function<void()> wykonaj, const QKeySequence& skrot = {});
    // A switch: checkable, ticked as stan answers whenever the list is brought up to date.
    QAction* dodaj_przelacznik(const QString& nazwa, std::function<void()> wykonaj,
                               std::function<bool()> stan, const QKeySequence& skrot = {});
    // A separator before the next command.
    void oddziel();
    // A submenu: what is added to the list it returns shows in it. Its action holds its title.
    ListaPolecen& podmenu(const QString& nazwa, QAction** akcja = nullptr);
    // A submenu whose commands depend on the moment (the colour, the user's templates): wypelnij
    // fills it each time a menu is built.
    void dodaj_zmienne(const QString& nazwa, std::function<void(QMenu*)> wypelnij);

    // Brings every switch's tick and every text given by `przed_pokazaniem` up to date.
    void odswiez() const;
    std::function<void()> przed_pokazaniem;

    struct Pozycja {
        QAction* akcja = nullptr;             // a command, a separator or a submenu's title
        std::function<bool()> stan;           // a switch's
        std::unique_ptr<ListaPolecen> pod;    // a submenu's commands
        std::function<void(QMenu*)> wypelnij; // a submenu filled when shown
    };
    const std::vector<Pozycja>& pozycje() const { return pozycje_; }

private:
    QAction* nowa(const QString& nazwa);

    QWidget* okno_;
    std::vector<Pozycja> pozycje_;
};
