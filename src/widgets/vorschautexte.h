#pragma once

class Vorschaufenster;

// The preview's buttons, page line and zooms in the user's language (the texts of the printouts'
// preview, "frmaus0"); a control without a text keeps its own.
void vorschautexteladen(Vorschaufenster& fenster);
