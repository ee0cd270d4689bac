#pragma once
// Start-up: the main window with its default texts in the user's decimal separator, shown, with
// the wiring that joins the two windows: the main window's "?" opens the About window, or brings
// the open one to the front.

#include <memory>

namespace korva::ui {

class FinestraPrincipale;
class Informazioni;

// The main window's "?" opens the About window that informazioni keeps track of.
void collegaInformazioni(FinestraPrincipale& finestra, Informazioni& informazioni);

// Creates the main window, wires it to informazioni and shows it; needs the QApplication.
std::unique_ptr<FinestraPrincipale> apriFinestraPrincipale(Informazioni& informazioni);

} // namespace korva::ui
