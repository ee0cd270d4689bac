#pragma once
// The end of a start-up measurement: the program leaves its event loop as soon as the window has
// been exposed and painted for the first time.

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace korva::bench {

// Watches the shown window's platform window: its first expose event is handled (the widgets
// painted and flushed to the screen) before the queued quit runs.
class PrimoExpose final : public QObject {
public:
    explicit PrimoExpose(QWidget& finestra) { finestra.windowHandle()->installEventFilter(this); }

    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() == QEvent::Expose && static_cast<QWindow*>(oggetto)->isExposed()) {
            oggetto->removeEventFilter(this);
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace korva::bench
