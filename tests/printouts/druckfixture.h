#pragma once

#include "platform/seitenmodell.h"
#include "support/programmordner.h"

#include <QVariantMap>

// A program folder with the upgraded main database and the UI texts, no printer installed, and
// helpers to add weighings and to read what a printout placed on its pages.
class Drucktest : public Programmordner {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds a weighing of number, date and time, Ok; further columns as given. Returns its key.
    int wiegungAnlegen(int nummer, QVariantMap werte = {});
    void achseAnlegen(int wiegung, int achse, int gewicht, double geschwindigkeit);

    // The texts of the last printout's first page with their y in mm from the top offset and
    // their x (start, or end for right-aligned texts) in mm from the left offset.
    struct Eintrag {
        QString text;
        double x;
        double y;
        bool rechts;
        bool fett;
    };
    QList<Eintrag> eintraege(int seite = 0) const;
    // The first item of that text; an empty text when there is none.
    Eintrag eintrag(const QString& text) const;
    // The rules of the first page: y in mm from the top offset and width in mm.
    QList<std::pair<double, double>> linien() const;
    // The shipped report templates in Reporte/ of the program folder.
    void vorlagenKopieren() const;
};

// The stretch of its line that a text's ink covers, in twips, as it is drawn: narrowed as it is
// set, clipped to its box, without the blanks and tabs at its ends.
std::pair<double, double> tinte(const Seitenelement& text);
// Whether two texts are drawn over each other: on the same line, their inks meet.
bool uebereinander(const Seitenelement& a, const Seitenelement& b);
// Where the texts of printed pages leave their place: a text whose ink crosses a column rule
// drawn beside it, reaches beyond the frame of the page's rules, within 10 mm of the paper's
// edge or off the paper, or meets
// another text. Each finding names the page and the text.
QStringList satzfehler(const Seitenfolge& seiten);

// One file of a zip archive (an .xlsx workbook's sheet, ...), read with unzip.
QByteArray zipEintrag(const QString& datei, const QString& eintrag);
