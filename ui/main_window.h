#pragma once
// The main window KORVA: its text fields are the field store of the compute command, and it owns
// the window-level values (direzione, attritoeff, relazione). Its button runs the compute command,
// its option buttons set the direction, its menu saves the report or asks for the About window.

// moc cannot parse the fields' accented names, and needs nothing from this header.
#ifndef Q_MOC_RUN
#include "calc/quantities.h"
#endif
#include "ui/messages.h"

#include <QMainWindow>
#include <array>
#include <memory>

class QLineEdit;

namespace korva::ui {

class FinestraPrincipale final : public QMainWindow, public Campi {
    Q_OBJECT

public:
    // separatore: the user's decimal separator, for the default texts and every conversion.
    // Without messaggi the window shows real message boxes.
    explicit FinestraPrincipale(char separatore, std::unique_ptr<Messaggi> messaggi = {});

    std::string_view testo(Campo c) const override;
    void scrivi(Campo c, std::string_view testo) override;

    const Stato& stato() const { return stato_; }

signals:
    // The menu command "?": the About window is to be opened or brought to the front.
    void informazioniRichieste();

private:
    void costruisci();
    void ordinaFocus();
    void collega();
    void calcolamotPremuto();
    void menurelazioneScelto();
    QLineEdit* campo(Campo c) const { return campi_[static_cast<std::size_t>(c)]; }

    const char separatore_;
    std::unique_ptr<Messaggi> messaggi_;
    Stato stato_;
    std::array<QLineEdit*, numeroCampi> campi_{};
    // Each field's text as testo() last read it: the view it hands out stays valid while the
    // user types, until the next testo() of that field.
    mutable std::array<std::string, numeroCampi> letti_;
};

} // namespace korva::ui
