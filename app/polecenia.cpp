#include "app/polecenia.h"
#include <QAction>
#include <QWidget>

ListaPolecen::ListaPolecen(QWidget* okno) : okno_(okno) {}

ListaPolecen::~ListaPolecen() = default;

QAction* ListaPolecen::nowa(const QString& nazwa) {
    auto* a = new QAction(nazwa, okno_);
    okno_->addAction(a);
    pozycje_.push_back({a, {}, {}, {}});
    return a;
}

QAction* ListaPolecen::dodaj(const QString& nazwa, std::function<void()> wykonaj, const QKeySequence& skrot) {
    QAction* a = nowa(nazwa);
    a->setShortcut(skrot);
    a->setShortcutContext(Qt::WindowShortcut);
    // A popup opened by a key is a context menu, where a platform may hide the keys: these are shown.
    a->setShortcutVisibleInContextMenu(true);
    QObject::connect(a, &QAction::triggered, okno_, [w = std::move(wykonaj)] { w(); });
    return a;
}

QAction* ListaPolecen::dodaj_przelacznik(const QString& nazwa, std::function<void()> wykonaj,
                                         std::function<bool()> stan, const QKeySequence& skrot) {
    QAction* a = dodaj(nazwa, std::move(wykonaj), skrot);
    a->setCheckable(true);
    a->setChecked(stan());
    // The command decides the state; the tick only shows it.
    QObject::connect(a, &QAction::triggered, okno_, [a, stan] { a->setChecked(stan()); });
    pozycje_.back().stan = std::move(stan);
    return a;
}

void ListaPolecen::oddziel() {
    nowa(QString())->setSeparator(true);
}

ListaPolecen& ListaPolecen::podmenu(const QString& nazwa, QAction** akcja) {
    QAction* a = nowa(nazwa);
    pozycje_.back().pod = std::make_unique<ListaPolecen>(okno_);
    if (akcja)
        *akcja = a;
    return *pozycje_.back().pod;
}

void ListaPolecen::dodaj_zmienne(const QString& nazwa, std::function<void(QMenu*)> wypelnij) {
    nowa(nazwa);
    pozycje_.back().wypelnij = std::move(wypelnij);
}

void ListaPolecen::odswiez() const {
    if (przed_pokazaniem)
        przed_pokazaniem();
    for (const Pozycja& p : pozycje_) {
        if (p.stan)
            p.akcja->setChecked(p.stan());
        if (p.pod)
            p.pod->odswiez();
    }
}
