/*
 * Turns the weighing just closed into a text file and hands that file to an outside program.
 * exportdateiSchreiben drives it: the weighing's record and axle rows are gathered into an
 * Exportwiegung, set as labelled lines and written as a whole before the log line and the program
 * start follow. The figures come from shared recordsets, so datwiegungen1 must stand on the
 * weighing whose number the Wiegeablauf holds.
 */
#include "acquisition/exportdatei.h"

#include "frame/ausgabehinweis.h"
#include "frame/datenbestand.h"
#include "frame/datenschreiben.h"
#include "frame/programmzustand.h"
#include "platform/anwendung.h"
#include "platform/datenbankdatei.h"
#include "platform/fehler.h"
#include "platform/programmstart.h"
#include "platform/serielleschnittstelle.h"
#include "platform/werte.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace {

// The axle labels have room for three digits, so 999 is the last axle that gets a line.
constexpr int hoechsteAchszahl = 999;

QString artwort(wiegeablauf::Wiegeart art) {
    switch (art) {
    case wiegeablauf::Wiegeart::statisch:
        return QStringLiteral("statisch");
    case wiegeablauf::Wiegeart::manuell:
        return QStringLiteral("manuell");
    case wiegeablauf::Wiegeart::dynamisch:
        break;
    }
    return QStringLiteral("dynamisch");
}

// Reading the axles points the shared datgewichted at this weighing and leaves it there, moved
// past the rows read.
Exportwiegung exportwiegungLesen(Wiegeablauf& a) {
    const Datensatzgruppe& wiegung = datenbestand().datwiegungen1->recordset();
    Exportwiegung w;
    w.nummer = a.wiegungnummer;
    w.datum = CStr(wiegung.field(QStringLiteral("Datum")));
    w.zeit = CStr(wiegung.field(QStringLiteral("zeit")));
    w.gesamtgewicht = CCur(wiegung.field(QStringLiteral("Gesamtgewicht")));
    w.richtung = CInt(wiegung.field(QStringLiteral("Richtung")));
    w.ok = CInt(wiegung.field(QStringLiteral("Ok")));
    // The axle rows hang on the record's Lnummer, not on the weighing number that names the file.
    datenbestand().datgewichted->setRecordSource(
        QStringLiteral("Select * from Gewichte where Wiegung = ") +
        QString::number(CLng(wiegung.field(QStringLiteral("Lnummer")))) +
        QStringLiteral(" order by Achse"));
    datenbestand().datgewichted->refresh();
    Datensatzgruppe& achsen = datenbestand().datgewichted->recordset();
    // The count may go one above the list's limit to show that axles were left out: 1200 rows give
    // 1000 and 999 weights, 5 rows give 5 and 5.
    w.achsenanzahl = std::min(achsen.recordCount(), hoechsteAchszahl + 1);
    for (; !achsen.eof() && w.achsgewichte.size() < hoechsteAchszahl; achsen.moveNext())
        w.achsgewichte << CCur(achsen.field(QStringLiteral("Gewicht")));
    return w;
}

} // namespace

// Numbers that differ only above the eighth digit share a name: 42 gives 00000042.TXT, while
// 123456789 and 23456789 both give 23456789.TXT.
QString exportdateiname(qint32 nummer) {
    return (QStringLiteral("00000000") + QString::number(nummer)).right(8) + QStringLiteral(".TXT");
}

bool exportdateiVorhanden(qint32 nummer) {
    return QFileInfo::exists(
        anwendung::pfad(anwendung::pfad(programm.programmpfad, QStringLiteral("Exporte")),
                        exportdateiname(nummer)));
}

QByteArray exportdateiinhalt(const Exportwiegung& w, const QString& art) {
    QString text;
    const auto zeile = [&](const QString& bezeichnung, const QString& wert) {
        text += bezeichnung + wert + QStringLiteral("\r\n");
    };
    // Each label is padded to 16 characters, so the values start in one column.
    zeile(QStringLiteral("Nummer        : "), QString::number(w.nummer));
    zeile(QStringLiteral("Datum         : "), w.datum);
    zeile(QStringLiteral("Zeit          : "), w.zeit);
    zeile(QStringLiteral("Gesamtgewicht : "), Format(w.gesamtgewicht, QStringLiteral("#####0")));
    zeile(QStringLiteral("Richtung      : "), Format(double(w.richtung), QStringLiteral("0")));
    zeile(QStringLiteral("Ok            : "), Format(double(w.ok), QStringLiteral("0")));
    zeile(QStringLiteral("Art           : "), art);
    zeile(QStringLiteral("Achsen        : "),
          Format(double(w.achsenanzahl), QStringLiteral("##0")));
    // The index starts at 0 but the label at 1: the first weight stands under Achsgewicht001.
    for (int i = 0; i < w.achsgewichte.size(); ++i)
        zeile(QStringLiteral("Achsgewicht%1: ").arg(i + 1, 3, 10, QLatin1Char('0')),
              Format(w.achsgewichte.at(i), QStringLiteral("#####0")));
    return text.toLatin1();
}

void exportdateiSchreiben(Wiegeablauf& a, wiegeablauf::Wiegeart art) {
    const QString ordner = anwendung::pfad(programm.programmpfad, QStringLiteral("Exporte"));
    const QString datei = anwendung::pfad(ordner, exportdateiname(a.wiegungnummer));
    // A file not written whole goes to no program: the operator is told which and why, also when
    // the weighing's figures for it cannot be read.
    const bool geschrieben = datenSchreiben(datei, [&] {
        // The content is complete before the folder or file is touched, so a failed read leaves an
        // earlier export as it was.
        const QByteArray inhalt = exportdateiinhalt(exportwiegungLesen(a), artwort(art));
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a reader
        // never meets half an export.
        QSaveFile ausgabe(datei);
        if (!QDir().mkpath(ordner) || !ausgabe.open(QIODevice::WriteOnly) ||
            ausgabe.write(inhalt) != inhalt.size() || !ausgabe.commit())
            // The system's error by its number alone, said in the operator's language: the
            // message names the file.
            throw Fehler(Fehler::ausSystem(errno, datei).nummer());
        // The file is renamed into the folder: its name is on the disk once the folder is.
        datenbankdatei::aufDiePlatte(ordner);
    });
    if (!geschrieben) return;
    QString befehl = kelonIniWert(QStringLiteral("Programs"), QStringLiteral("VenTech"));
    // Quotes keep a program folder with spaces in one piece; a configured command is used as it
    // stands.
    if (befehl.isEmpty())
        befehl =
            u'"' + anwendung::pfad(programm.programmpfad, QStringLiteral("VenTech.exe")) + u'"';
    wiegeablauf::protokollzeile(QStringLiteral("Export :") + befehl + u' ' + datei);
    // The next vehicle may be on the scale: no box, the info line and the event log say it.
    if (!programmStarten(befehl, {datei})) programmfehlerMelden(befehl, false);
}
