#pragma once
// The Response signal of one portal request, handed to a function once; then it goes.
#include <QObject>
#include <QVariantMap>
#include <cstdint>
#include <functional>

class SluchaczOdpowiedzi : public QObject {
    Q_OBJECT
public:
    SluchaczOdpowiedzi(std::function<void(std::uint32_t, const QVariantMap&)> f, QObject* rodzic)
        : QObject(rodzic), f_(std::move(f)) {}
public slots:
    void odpowiedz(uint kod, const QVariantMap& wyniki) {
        auto f = std::move(f_);
        deleteLater();
        if (f)
            f(kod, wyniki);
    }

private:
    std::function<void(std::uint32_t, const QVariantMap&)> f_;
};
