#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <utility>

// A workbook of one sheet, filled cell by cell and written as an .xlsx file with libxlsxwriter.
// Rows and columns count from 1. Numbers keep their value and carry a number format of the old
// Format patterns ("###,##0"); the file shows the grid lines.
class Arbeitsmappe {
public:
    enum class Ausrichtung { links, mitte, rechts };
    struct Zelle {
        QVariant wert; // a text, a number, a date or a time of day
        bool fett = false;
        Ausrichtung ausrichtung = Ausrichtung::links;
        QString zahlenformat;
    };

    explicit Arbeitsmappe(const QString& blattname) : m_blattname(blattname) {}

    void text(int zeile, int spalte, const QString& wert, bool fett, Ausrichtung ausrichtung);
    void zahl(int zeile, int spalte, double wert, const QString& format, bool fett,
              Ausrichtung ausrichtung);
    // A date cell, shown in a date format of the sheet ("dd.mm.yy").
    void datum(int zeile, int spalte, const QDate& wert, const QString& format, bool fett,
               Ausrichtung ausrichtung);
    // A time of day cell, shown in a time format of the sheet ("hh:mm").
    void uhrzeit(int zeile, int spalte, const QTime& wert, const QString& format, bool fett,
                 Ausrichtung ausrichtung);
    // Widens the columns so that their longest text fits (the library cannot measure itself).
    void breitenAnpassen(int von, int bis);

    const QString& blattname() const { return m_blattname; }
    const QMap<std::pair<int, int>, Zelle>& zellen() const { return m_zellen; }
    double spaltenbreite(int spalte) const { return m_breiten.value(spalte, 0); }

    // Whether the file was written, and the cells whose text was longer than a cell holds and
    // went in cut, by name ("N5").
    struct Speicherung {
        bool geschrieben = false;
        QStringList gekuerzt;
    };
    Speicherung speichern(const QString& datei) const;

private:
    QString m_blattname;
    QMap<std::pair<int, int>, Zelle> m_zellen;
    QMap<int, double> m_breiten;
};
