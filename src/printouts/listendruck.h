#pragma once

#include "widgets/arbeitsmappe.h"

#include <QString>

// The weighings list on landscape pages: the rows the main window's list query gives, in its
// order, one line each under the column heads of every page, with the column rules and at the
// end the net total, the net and tare sums of each direction (the larger first) and their
// difference. Export 1 prints the pages on the list printer (a PDF in Exporte when no printer
// takes them); 2 writes the list as a workbook Exporte/<title>_<date>_<time>.xlsx and opens it
// (message "26" when that fails); any other value shows the pages in a preview window and
// returns when it is closed.
void berechnenliste(short exportieren, const QString& abfrage);

// The list's workbook: 23 bold centred heads in row 1, one row per weighing with the address
// lines, the field's area and distance and the vehicles' plates besides what the page shows,
// and the four sums rows right under the last one.
Arbeitsmappe listenmappe(const QString& abfrage);
