#pragma once
// The end of a start-up measurement: the program leaves its event loop as soon as the window has
// been exposed and painted for the first time. Given the moment it was started, as the Unix time
// in seconds in KORVA_BENCH_EXEC (bench/startup.sh reads the clock just before it starts the
// program), it first prints the milliseconds from that moment to the painted frame. A program
// can give it something to do with the painted window before it leaves.

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <functional>
#include <utility>

namespace korva::bench {

// Watches the shown window's platform window: its first expose event is handled (the widgets
// painted and flushed to the screen) before the queued end runs.
class PrimoExpose final : public QObject {
public:
    explicit PrimoExpose(QWidget& finestra, std::function<void()> poi = {})
        : poi_(std::move(poi)) {
        finestra.windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() == QEvent::Expose && static_cast<QWindow*>(oggetto)->isExposed()) {
            oggetto->removeEventFilter(this);
            QMetaObject::invokeMethod(this, &PrimoExpose::fine, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void fine() {
        if (poi_)
            poi_();
        bool letto = false;
        const double avvio = qEnvironmentVariable("KORVA_BENCH_EXEC").toDouble(&letto);
        if (letto) {
            const std::chrono::duration<double> ora =
                std::chrono::system_clock::now().time_since_epoch();
            std::printf("%.3f\n", (ora.count() - avvio) * 1000);
        }
        QCoreApplication::quit();
    }

    std::function<void()> poi_;
};

} // namespace korva::bench
