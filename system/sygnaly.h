#pragma once
// Turns the termination signals into a Qt signal on the GUI thread, so that the program can close its
// window the normal way (and save its settings) instead of dying where it stands.
#include <QObject>
#include <initializer_list>

class QSocketNotifier;

class ObslugaSygnalow : public QObject {
    Q_OBJECT
public:
    // One instance at a time, for the life of the program; when it goes, the signals are ignored.
    explicit ObslugaSygnalow(std::initializer_list<int> sygnaly, QObject* parent = nullptr);
    ~ObslugaSygnalow() override;

signals:
    void odebrano(int sygnal);

private:
    QList<int> sygnaly_;
    QSocketNotifier* notyfikator_ = nullptr;
};
