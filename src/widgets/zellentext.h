#pragma once

#include <QString>
#include <xlsxwriter.h>

// The most characters a cell of a workbook holds: the file format's own limit.
constexpr int zellenlaenge = 32767;

// The cell's name as the sheet shows it: "A1" for the first row and column (both from 0 here).
QString zellenname(lxw_row_t zeile, lxw_col_t spalte);

// Writes a text cell: the whole text where a cell holds it, else its first 32,767 characters
// (the library would write nothing at all). Returns the cell's name when the text was cut, else
// an empty text.
QString zellentextSchreiben(lxw_worksheet* blatt, lxw_row_t zeile, lxw_col_t spalte,
                            const QString& text, lxw_format* format);
