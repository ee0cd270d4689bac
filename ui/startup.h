#pragma once
// Start-up wiring that joins the two windows: the main window's "?" opens the About window, or
// brings the open one to the front.

namespace korva::ui {

class FinestraPrincipale;

void collegaInformazioni(FinestraPrincipale& finestra);

} // namespace korva::ui
