// Loading the settings row into the window, saving it back, and the linked database's mirror.

#include "acquisition/waagenlink.h"
#include "frame/datenbestand.h"
#include "frame/einstellungsregeln.h"
#include "frame/einstellungswerte.h"
#include "frame/programmzustand.h"
#include "frame/protokoll.h"
#include "frame/sprachwerte.h"
#include "frame/texte.h"
#include "frame/verknuepfung.h"
#include "lookup/nachschlagesteuerung.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/werte.h"
#include "settings/frmeinst.h"
#include "widgets/meldungen.h"
#include "widgets/nachschlagefeld.h"
#include "widgets/sperreabwarten.h"
#include "widgets/textfeld.h"
#include "widgets/zahlenfeld.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

using namespace einstellungsspalten;

namespace {

// The key under which this unit looks up its message texts; the lock wait is given it too.
const QString speicherForm = QStringLiteral("frmeinst");

// The row texts in display order, so an index found in the result is also the index to select in
// the combo box.
QStringList zeilen(const QComboBox* liste) {
    QStringList texte;
    for (int i = 0; i < liste->count(); ++i)
        texte << liste->itemText(i);
    return texte;
}

// A stored position or box value outside the control's range: the old "invalid property value".
void zeileSetzen(QComboBox* liste, short position) {
    // With three rows, 0 to 2 pass while 3 and -1 throw; an empty list refuses every position. Qt
    // itself would raise no error for such an index.
    if (position < 0 || position >= liste->count())
        throw Fehler(380, QStringLiteral("Ungültiger Eigenschaftswert"));
    liste->setCurrentIndex(position);
}

} // namespace

// Runs each entry of tabelle() through spalteLaden in table order. The first Fehler ends the loop:
// controls already filled keep their new values, later ones keep what they showed, and
// m_ladefehler records that the window does not match the row.
void Frmeinst::laden() {
    // Locked until the Portlisten step sets them by their check boxes; if loading fails before
    // that step they stay locked.
    for (QComboBox* liste : cboComNadeldrucker)
        liste->setEnabled(false);
    m_ladefehler = false;
    try {
        datEinstellungen->setDatabaseName(hauptdatenbank());
        datEinstellungen->setRecordSource(QStringLiteral("Select * from Einstellungen"));
        datEinstellungen->refresh();
        datEinstellungen->recordset().moveFirst();
        // The order of the table matters, because some steps read what earlier ones left:
        // Portlisten reads the check boxes, and Kalibrierung reads the database choice. An entry
        // without a column gets an empty value, which kinds such as Sprache and Faktor ignore.
        for (const Spalte& s : tabelle()) {
            const QVariant wert =
                s.spalte.isEmpty() ? QVariant() : datEinstellungen->recordset().field(s.spalte);
            spalteLaden(s, wert);
        }
    } catch (const Fehler& fehler) {
        m_ladefehler = true;
        meldung::MsgBox(fehlertextladen(speicherForm, QStringLiteral("laden"), QStringLiteral("1"),
                                        short(fehler.nummer()), fehler.beschreibung()),
                        meldung::Critical, sprache.titelbedienungsfehler);
    }
}

// Shows one value in the control of its entry. Where the entry names a member of `alt`, the loaded
// value is kept there too, and spalteSpeichern later compares with it to decide on a restart. The
// window also calls this for a single field to give it back its stored value.
void Frmeinst::spalteLaden(const Spalte& s, const QVariant& wert) {
    QWidget* w = control(s.control);
    // Steps that convert a Null value are skipped.
    const bool leer = istNull(wert);
    switch (s.art) {
    case Art::Text:
        // Clearing first makes a Null show as an empty field; TextBehalten enters below this line,
        // so there a Null leaves the present text standing.
        static_cast<QLineEdit*>(w)->clear();
        [[fallthrough]];
    case Art::TextBehalten:
        if (!leer) static_cast<QLineEdit*>(w)->setText(CStr(wert).trimmed());
        return;
    case Art::Position:
        if (leer) return;
        // The position is checked before `alt` is touched, so a refused value is not remembered as
        // the loaded one.
        zeileSetzen(static_cast<QComboBox*>(w), CInt(wert));
        if (s.alt) alt.*s.alt = CInt(wert);
        return;
    case Art::Box: {
        if (leer) return;
        const short box = CInt(wert);
        // Only 0 and 1 are taken; -1 is refused as well, not read as ticked.
        if (box != 0 && box != 1) throw Fehler(380, QStringLiteral("Ungültiger Eigenschaftswert"));
        static_cast<QCheckBox*>(w)->setChecked(box == 1);
        return;
    }
    case Art::Zeilentext: {
        if (leer) return;
        auto* liste = static_cast<QComboBox*>(w);
        // The whole text must match, case included. A stored text that is no row of the list
        // leaves the selection as it is.
        const int zeile = zeilen(liste).indexOf(CStr(wert));
        if (zeile >= 0) liste->setCurrentIndex(zeile);
        return;
    }
    case Art::Zahl:
    case Art::Zahl8:
        if (leer) return;
        static_cast<Zahlenfeld*>(w)->setText(zahlAnzeigen(wert, s.muster));
        if (s.alt) alt.*s.alt = CInt(wert);
        return;
    case Art::Wert:
        if (!leer) static_cast<Zahlenfeld*>(w)->setWert(wert);
        return;
    case Art::Drucker: {
        auto* liste = static_cast<QComboBox*>(w);
        liste->setCurrentIndex(0);
        // The name comes from the program's settings in memory, not from `wert`.
        const QString& name =
            liste == cbodrucker1 ? einstellungen.druckername1 : einstellungen.druckername2;
        liste->setCurrentIndex(druckerzeile(zeilen(liste), name));
        return;
    }
    case Art::Baud: {
        if (leer) return;
        const int zeile = baudzeile(zeilen(cbobaudanzeige), wert);
        cbobaudanzeige->setCurrentIndex(zeile);
        // A rate without a row clears the selection, and the remembered index then keeps its
        // earlier value.
        if (zeile >= 0) alt.altbaudanzeige = short(zeile);
        return;
    }
    case Art::Option:
        if (leer) return;
        // `werte` and `optionen` run in parallel: the value found at index 1 switches on the
        // button named at index 1. A value that is not listed leaves the buttons unchanged.
        for (int i = 0; i < s.werte.size(); ++i)
            if (CDbl(wert) == s.werte.at(i)) {
                static_cast<QRadioButton*>(control(s.optionen.at(i)))->setChecked(true);
                return;
            }
        return;
    case Art::Standardwahl: {
        const int i = s.spalte == QLatin1String("AusWiegung") ? 0 : 1;
        // Only a stored 0 means standard; Null and any other number choose the individual button
        // and unlock its filter list.
        const bool standard = !leer && CDbl(wert) == 0;
        (standard ? optStandard[i] : optIndividuell[i])->setChecked(true);
        cboLLFilter[i]->setEnabled(!standard);
        return;
    }
    // Reads the check boxes, not the row, so the entries that load them have to come earlier in
    // the table.
    case Art::Portlisten:
        for (int i = 0; i < 2; ++i)
            cboComNadeldrucker[i]->setEnabled(chkNadeldrucker[i]->isChecked());
        return;
    case Art::Vorlagenlisten:
        // Unlocks the lists whatever was chosen, so a Standardwahl entry keeps its list locked
        // only if it runs after this step.
        for (QComboBox* liste : cboLLFilter)
            liste->setEnabled(true);
        return;
    case Art::Sprache:
        // Language numbers start at 1 and list rows at 0: number 2 selects row 1. zeileSpeichern
        // adds the 1 again.
        zeileSetzen(cbosprache, short(sprache.sprachnummer - 1));
        alt.altsprache = sprache.sprachnummer;
        return;
    case Art::Faktor:
        // A factor of exactly 1 is shown as blank, any other with eight decimals. This is display
        // only; spalteSpeichern skips the kind.
        pannormfaktor->setText(
            waagenlink.verstaerkerfaktor == 1.0
                ? QString()
                : Format(waagenlink.verstaerkerfaktor, QStringLiteral("######0.00000000")) + u' ');
        return;
    case Art::Datenbank:
        // Only a stored 0 chooses the own database; Null or any other number falls through to the
        // linked one.
        if (!leer && CDbl(wert) == 0) {
            verknuepfung.datenbank = 0;
            opt1->setChecked(true);
            opt2->setChecked(false);
            txtpfad->clear();
            cmdpfad->setEnabled(false);
            return;
        }
        // The Kalibrierung step reads this to decide which database holds the key, so it has to
        // run after this one.
        verknuepfung.datenbank = 1;
        opt1->setChecked(false);
        opt2->setChecked(true);
        cmdpfad->setEnabled(true);
        schritt([&] {
            txtpfad->setText(
                CStr(datEinstellungen->recordset().field(QStringLiteral("DatenbankPfadRe"))));
        });
        return;
    case Art::Kalibrierung: {
        QVariant schluessel = wert;
        // With a linked database, the key in its EinstellungenWaage row replaces the one from the
        // own row.
        if (verknuepfung.datenbank != 0) {
            Datenansicht* temp = datenbestand().datTemp;
            temp->setDatabaseName(verknuepftedatenbank());
            temp->setRecordSource(QStringLiteral("Select * from EinstellungenWaage"));
            temp->refresh();
            schluessel = temp->recordset().field(s.spalte);
        }
        if (istNull(schluessel)) return;
        const int lnummer = CLng(schluessel);
        // Kept as the answer of kalibrierschluessel for as long as the list carries no key of its
        // own.
        m_geladenerSchluessel = lnummer;
        // The stored curve is shown also when it has been made inactive since, so that its key
        // stays with the choice.
        datKalibrierung->setRecordSource(
            QStringLiteral("Select * from Kalibrierung where aktiv <> 0 or lnummer = %1 "
                           "order by nummer")
                .arg(lnummer));
        datKalibrierung->refresh();
        // Comes after the refresh, so that the curve is looked for in the newly read list.
        TextAnzeigeKalibrierung(lnummer);
        return;
    }
    }
}

short Frmeinst::TextAnzeigeKalibrierung(int lnummer) {
    return m_kalibrierung->textAnzeigen(lnummer);
}

// The key of the chosen curve, taken from the list's tag; with a blank tag it is the key from
// loading, which callers must be ready to find Null.
QVariant Frmeinst::kalibrierschluessel() const {
    const QString tag = cboKalibrierung->tag().trimmed();
    if (tag.isEmpty()) return m_geladenerSchluessel;
    return qint64(std::nearbyint(Val(tag)));
}

// Writes one control into whichever row datEinstellungen has open: the own settings from
// zeileSpeichern, the linked ones from spiegelSchreiben. The caller opens the edit before and ends
// it with update(). Cases that return early leave their column as stored.
void Frmeinst::spalteSpeichern(const Spalte& s, bool spiegel) {
    Datensatzgruppe& zeile = datEinstellungen->recordset();
    QWidget* w = control(s.control);
    QVariant wert;
    short vergleich = 0;
    switch (s.art) {
    case Art::Text:
    case Art::TextBehalten:
        wert = static_cast<QLineEdit*>(w)->text().trimmed();
        break;
    case Art::Position:
        vergleich = short(static_cast<QComboBox*>(w)->currentIndex());
        wert = vergleich;
        break;
    case Art::Box:
        wert = static_cast<QCheckBox*>(w)->isChecked() ? 1 : 0;
        break;
    case Art::Zeilentext:
        wert = static_cast<QComboBox*>(w)->currentText();
        break;
    case Art::Zahl:
        // A field without a number is stored as 0.
        wert = static_cast<Zahlenfeld*>(w)->wert().value_or(0.0);
        vergleich = short(wert.toDouble());
        break;
    case Art::Zahl8:
    case Art::Wert:
        wert = static_cast<Zahlenfeld*>(w)->wert().value_or(0.0);
        break;
    case Art::Drucker:
        wert = druckername(static_cast<QComboBox*>(w)->currentText());
        // Only the window's own save changes the printer in use; the mirror pass leaves it alone.
        if (!spiegel && w == cbodrucker1) programm.druckerll = wert.toString().trimmed();
        break;
    case Art::Baud:
        wert = baud(cbobaudanzeige->currentText());
        // The row index is compared, not the rate, because loading remembers the index.
        vergleich = short(cbobaudanzeige->currentIndex());
        break;
    case Art::Option: {
        QList<bool> an;
        for (const QString& name : s.optionen)
            an << static_cast<QRadioButton*>(control(name))->isChecked();
        const std::optional<int> gewaehlt = optionswert(s, an);
        // With no button on, the column keeps its stored value.
        if (!gewaehlt) return;
        wert = *gewaehlt;
        break;
    }
    case Art::Standardwahl:
        wert = static_cast<QRadioButton*>(w)->isChecked() ? 0 : 1;
        break;
    case Art::Datenbank:
        // This kind fills two columns; the path is written even when the own database is chosen.
        zeile.setField(QStringLiteral("DatenbankPfadRe"), txtpfad->text());
        wert = opt1->isChecked() ? 0 : 1;
        break;
    case Art::Kalibrierung:
        // Without a choice in the list the stored key is left untouched.
        if (cboKalibrierung->tag().trimmed().isEmpty()) return;
        wert = kalibrierschluessel();
        break;
    case Art::Portlisten:
    case Art::Vorlagenlisten:
    case Art::Sprache:
    case Art::Faktor:
        return;
    }
    zeile.setField(s.spalte, wert);
    // The flag is only ever raised here: setting a value back in a later save does not withdraw
    // the restart.
    if (s.alt && vergleich != alt.*s.alt) neustartnoetig = 1;
}

namespace {

// A weighbridge's log is its audit trail: every saved setting that changed, with its old and new
// value, written once the row is stored.
void aenderungenProtokollieren(const QList<std::pair<QString, QVariant>>& vorher,
                               const Datensatzgruppe& zeile) {
    for (const auto& [spalte, alt] : vorher) {
        const QVariant neu = zeile.field(spalte);
        // Values are compared as text with Null read as empty, so a change from Null to an empty
        // text is not logged, while 5 to 6 is.
        const QString alterText = istNull(alt) ? QString() : alt.toString();
        const QString neuerText = istNull(neu) ? QString() : neu.toString();
        if (alterText == neuerText) continue;
        const einstellungsregeln::Regel* regel = einstellungsregeln::regelVonSpalte(spalte);
        const QString feld =
            regel ? einstellungsregeln::feldname(*regel) + QStringLiteral(" [") + spalte + u']'
                  : spalte;
        // One call of arg() with all three texts fills the places in a single pass, so a "%2"
        // inside an old value stays plain text.
        protokollschreiben(textladen(QStringLiteral("frmeinst"), QStringLiteral("geaendert"),
                                     QStringLiteral("1"),
                                     QStringLiteral("Einstellung geändert: %1: %2 -> %3"))
                               .arg(feld, alterText, neuerText));
    }
}

} // namespace

// The row is stored whole or not at all; the program takes its values from it once it is stored,
// by the main window's reload of the settings.
void Frmeinst::zeileSpeichern() {
    // Set anew on each save, because spiegelSchreiben leaves this view pointing at the linked
    // file.
    datEinstellungen->setDatabaseName(hauptdatenbank());
    datEinstellungen->setRecordSource(QStringLiteral("Select * from Einstellungen"));
    datEinstellungen->refresh();
    Datensatzgruppe& zeile = datEinstellungen->recordset();
    zeile.moveFirst();
    // Copied before the edit, since after update() the row holds only the new values.
    QList<std::pair<QString, QVariant>> vorher;
    for (const Spalte& s : tabelle())
        if (!s.spalte.isEmpty()) vorher.append({s.spalte, zeile.field(s.spalte)});
    zeile.edit();
    try {
        for (const Spalte& s : tabelle())
            spalteSpeichern(s, false);
        zeile.update();
    } catch (const Fehler&) {
        // Ends the open edit so that no half-filled row stays behind; the error goes on to the
        // caller, which tells a lock from other failures.
        if (zeile.isEditing()) zeile.cancelUpdate();
        throw;
    }
    // Placed after update(), so a refused save leaves no entries in the log.
    aenderungenProtokollieren(vorher, zeile);
    sprache.sprachnummer = short(cbosprache->currentIndex() + 1);
    if (sprache.sprachnummer != alt.altsprache) neustartnoetig = 1;
    sprachespeichern();
}

// True means the row is stored and the caller goes on by itself. False means either a reported
// failure or a lock; for a lock `danach` is handed to the wait and runs once a later attempt
// succeeds.
bool Frmeinst::speichern(std::function<void()> danach) {
    try {
        zeileSpeichern();
    } catch (const Fehler& fehler) {
        if (fehler.gesperrt()) {
            speichernWarten(std::move(danach));
            return false;
        }
        meldung::MsgBox(fehlertextladen(speicherForm, QStringLiteral("speichern"),
                                        QStringLiteral("1"), short(fehler.nummer()),
                                        fehler.beschreibung()),
                        meldung::Critical, sprache.titelbedienungsfehler);
        return false;
    }
    // Outside the try block, so an error in the reload is not reported as a failed save.
    m_hauptfenster.einstellungenNeuLaden();
    return true;
}

// The edits stay in the window while the save waits for the file; once through, the way that
// saved goes on; given up, the window stays as it was.
void Frmeinst::speichernWarten(std::function<void()> danach) {
    sperreAbwarten(
        *m_speicherwarten, hauptdatenbank(), speicherForm, "speichernWartet", windowTitle(),
        [](const QString&) {},
        [this] {
            // Each attempt repeats the whole save, reading row and controls again.
            zeileSpeichern();
            return true;
        },
        [this, danach = std::move(danach)](bool gespeichert) {
            if (!gespeichert) return;
            m_hauptfenster.einstellungenNeuLaden();
            if (danach) danach();
        });
}

// Both rows of the linked database in one transaction: a lock met between them leaves neither.
void Frmeinst::spiegelSchreiben() {
    const QString datei = txtpfad->text();
    db::Transaktion transaktion(datei);
    datEinstellungen->setDatabaseName(datei);
    datEinstellungen->setRecordSource(QStringLiteral("Select * from EinstellungenWaage"));
    datEinstellungen->refresh();
    Datensatzgruppe& zeile = datEinstellungen->recordset();
    zeile.moveFirst();
    zeile.edit();
    try {
        // The curve key is left out of the loop because it must first be looked up in the linked
        // file.
        for (const Spalte& s : tabelle())
            if (s.spiegeln && s.art != Art::Kalibrierung) spalteSpeichern(s, true);
        // The curve must exist in the linked database; else its default curve is stored.
        Datenansicht* temp = datenbestand().datTemp;
        temp->setDatabaseName(datei);
        const QVariant schluessel = kalibrierschluessel();
        // With no key chosen or loaded the mirror fails here, before update(), and the open edit
        // is cancelled.
        if (istNull(schluessel)) throw Fehler(94, Fehler::standardbeschreibung(94));
        temp->setRecordSource(
            QStringLiteral("Select * From Kalibrierung where lnummer = %1").arg(CLng(schluessel)));
        temp->refresh();
        if (temp->recordset().recordCount() > 0) {
            zeile.setField(QStringLiteral("FKalibrierung"), schluessel);
        } else {
            temp->setRecordSource(QStringLiteral("Select * from Kalibrierung where aktiv = -1"));
            temp->refresh();
            temp->recordset().moveFirst();
            zeile.setField(QStringLiteral("FKalibrierung"),
                           temp->recordset().field(QStringLiteral("lnummer")));
        }
        zeile.update();
    } catch (const Fehler&) {
        if (zeile.isEditing()) zeile.cancelUpdate();
        throw;
    }
    // The database name is still `datei`, so `eigene` is the Einstellungen row of the linked file,
    // not the one the window loaded.
    datEinstellungen->setRecordSource(QStringLiteral("Select * from Einstellungen"));
    datEinstellungen->refresh();
    Datensatzgruppe& eigene = datEinstellungen->recordset();
    eigene.moveFirst();
    eigene.edit();
    eigene.setField(QStringLiteral("QuolvaVerwenden"), 1);
    eigene.setField(QStringLiteral("TarvekVerwenden"), 0);
    eigene.update();
    // Comes last, after both rows are written; an error before this point leaves the method
    // without a commit.
    transaktion.commit();
}

// A failure other than a lock is told; the window's own row is saved all the same.
void Frmeinst::spiegelfehlerMelden(const Fehler& fehler) {
    // A linked database without the table is named with it, in the log too.
    const QString tabelle = verknuepfteTabelleFehlt(txtpfad->text(), fehler);
    if (!tabelle.isEmpty()) protokollschreiben(tabelle);
    meldung::MsgBox(
        tabelle.isEmpty()
            ? fehlertextladen(speicherForm, QStringLiteral("speichern"), QStringLiteral("1"),
                              short(fehler.nummer()), fehler.beschreibung())
            : textladen(speicherForm, QStringLiteral("speichern"), QStringLiteral("1")) +
                  QStringLiteral("\n\n") + tabelle,
        meldung::Critical, sprache.titelbedienungsfehler);
}

// True lets the caller go on to save the own row, even after a reported mirror failure. False
// means the mirror waits for a lock, and `danach` carries the save on.
bool Frmeinst::SpeichernRe(std::function<void()> danach) {
    try {
        spiegelSchreiben();
    } catch (const Fehler& fehler) {
        if (!fehler.gesperrt()) {
            spiegelfehlerMelden(fehler);
            return true;
        }
        // The edits stay in the window while the mirror waits for the linked file; once it is
        // written the save goes on, given up nothing is saved.
        sperreAbwarten(
            *m_speicherwarten, txtpfad->text(), speicherForm, "spiegelWartet", windowTitle(),
            [](const QString&) {},
            [this] {
                spiegelSchreiben();
                return true;
            },
            [danach = std::move(danach)](bool geschrieben) {
                if (geschrieben && danach) danach();
            });
        return false;
    }
    return true;
}
