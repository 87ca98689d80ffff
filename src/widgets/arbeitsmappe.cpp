/*
 * Holds the cells and column widths of one sheet in memory and writes them out in one go. The
 * setters store a value with its look in m_zellen, breitenAnpassen measures what is stored so far
 * and therefore belongs after the filling, and speichern builds the workbook from both maps. An
 * empty number format marks a text cell throughout, while the type of the value tells dates, times
 * and numbers apart.
 */
#include "widgets/arbeitsmappe.h"

#include "platform/werte.h"
#include "widgets/zellentext.h"

#include <QFile>
#include <tuple>
#include <xlsxwriter.h>

void Arbeitsmappe::text(int zeile, int spalte, const QString& wert, bool fett,
                        Ausrichtung ausrichtung) {
    // The key is row, then column: a second write to the same cell replaces the first, and
    // speichern goes through the sheet row by row.
    m_zellen[{zeile, spalte}] = {wert, fett, ausrichtung, {}};
}

void Arbeitsmappe::zahl(int zeile, int spalte, double wert, const QString& format, bool fett,
                        Ausrichtung ausrichtung) {
    // `format` must not be empty, or speichern writes the number as text.
    m_zellen[{zeile, spalte}] = {wert, fett, ausrichtung, format};
}

void Arbeitsmappe::datum(int zeile, int spalte, const QDate& wert, const QString& format, bool fett,
                         Ausrichtung ausrichtung) {
    m_zellen[{zeile, spalte}] = {wert, fett, ausrichtung, format};
}

void Arbeitsmappe::uhrzeit(int zeile, int spalte, const QTime& wert, const QString& format,
                           bool fett, Ausrichtung ausrichtung) {
    m_zellen[{zeile, spalte}] = {wert, fett, ausrichtung, format};
}

void Arbeitsmappe::breitenAnpassen(int von, int bis) {
    for (auto it = m_zellen.cbegin(); it != m_zellen.cend(); ++it) {
        const int spalte = it.key().second;
        if (spalte < von || spalte > bis) continue;
        const Zelle& z = it.value();
        // Dates and times are measured with fixed patterns, whatever format the cell carries.
        const QString gezeigt = z.zahlenformat.isEmpty() ? z.wert.toString()
                                : z.wert.typeId() == QMetaType::QDate
                                    ? z.wert.toDate().toString(QStringLiteral("dd.MM.yy"))
                                : z.wert.typeId() == QMetaType::QTime
                                    ? z.wert.toTime().toString(QStringLiteral("hh:mm"))
                                    : Format(z.wert.toDouble(), z.zahlenformat);
        // A character of the default font is about one width unit; bold needs a little more.
        const double breite = gezeigt.size() * (z.fett ? 1.1 : 1.0) + 2;
        // Ten characters give 12 in plain type and 13 in bold. A column only grows here, so a
        // later call never narrows it.
        m_breiten[spalte] = qMax(m_breiten.value(spalte, 0), breite);
    }
}

Arbeitsmappe::Speicherung Arbeitsmappe::speichern(const QString& datei) const {
    Speicherung ergebnis;
    lxw_workbook* mappe = workbook_new(QFile::encodeName(datei).constData());
    if (!mappe) return ergebnis;
    // Sheet names are at most 31 characters and exclude a few signs.
    QString name = m_blattname.left(31);
    // One sign is replaced by one sign, so the name stays within the 31 characters: "A/B" becomes
    // "A_B".
    for (QChar c : QStringLiteral("[]:*?/\\"))
        name.replace(c, u'_');
    const QByteArray blattname = name.toUtf8();
    lxw_worksheet* blatt = workbook_add_worksheet(mappe, blattname.constData());
    // Cells that look alike share one format of the workbook, instead of adding one for each cell.
    // A missing key gives null.
    QMap<std::tuple<bool, int, QString>, lxw_format*> formate;
    const auto format = [&](const Zelle& z) {
        const auto schluessel = std::make_tuple(z.fett, int(z.ausrichtung), z.zahlenformat);
        if (lxw_format* f = formate.value(schluessel)) return f;
        lxw_format* f = workbook_add_format(mappe);
        if (z.fett) format_set_bold(f);
        format_set_align(f, z.ausrichtung == Ausrichtung::links   ? LXW_ALIGN_LEFT
                            : z.ausrichtung == Ausrichtung::mitte ? LXW_ALIGN_CENTER
                                                                  : LXW_ALIGN_RIGHT);
        if (!z.zahlenformat.isEmpty())
            format_set_num_format(f, z.zahlenformat.toUtf8().constData());
        formate.insert(schluessel, f);
        return f;
    };
    for (auto it = m_zellen.cbegin(); it != m_zellen.cend(); ++it) {
        // The library counts from 0: cell (1, 1) here is row 0, column 0 there, which is A1.
        const lxw_row_t zeile = lxw_row_t(it.key().first - 1);
        const lxw_col_t spalte = lxw_col_t(it.key().second - 1);
        const Zelle& z = it.value();
        if (z.zahlenformat.isEmpty()) {
            const QString gekuerzt =
                zellentextSchreiben(blatt, zeile, spalte, z.wert.toString(), format(z));
            if (!gekuerzt.isEmpty()) ergebnis.gekuerzt << gekuerzt;
        } else if (z.wert.typeId() == QMetaType::QDate) {
            const QDate d = z.wert.toDate();
            lxw_datetime tag = {d.year(), d.month(), d.day(), 0, 0, 0};
            worksheet_write_datetime(blatt, zeile, spalte, &tag, format(z));
        } else if (z.wert.typeId() == QMetaType::QTime) {
            // A day of 0 makes a time of day without a date.
            const QTime t = z.wert.toTime();
            lxw_datetime zeit = {0, 0, 0, t.hour(), t.minute(), double(t.second())};
            worksheet_write_datetime(blatt, zeile, spalte, &zeit, format(z));
        } else {
            worksheet_write_number(blatt, zeile, spalte, z.wert.toDouble(), format(z));
        }
    }
    for (auto it = m_breiten.cbegin(); it != m_breiten.cend(); ++it)
        worksheet_set_column(blatt, lxw_col_t(it.key() - 1), lxw_col_t(it.key() - 1), it.value(),
                             nullptr);
    // workbook_close writes the file and frees the workbook with its sheet and formats, even when
    // it fails, so none of these pointers may be used after it.
    ergebnis.geschrieben = workbook_close(mappe) == LXW_NO_ERROR;
    return ergebnis;
}
