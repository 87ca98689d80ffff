/*
 * Builds errors with their descriptions, tells observers of steps passed over, and writes log
 * lines. When schritt() catches an error, melden() records it with this thread's observers, then
 * schrittfehlerProtokollieren() makes a line of it and hands it to fehlerProtokollieren(). That
 * function uses the writer that was set, or else the standard error output. The observers form a
 * chain per thread, while the writer is shared by the whole process.
 */
#include "platform/fehler.h"

#include <QHash>
#include <QtDebug>
#include <memory>

namespace {

// Head of this thread's chain, linked outwards through m_aeusserer; null while no observer lives.
// The chain doesn't own the observers: each enters and leaves it in its constructor and
// destructor.
thread_local Schrittbeobachter* innersterBeobachter = nullptr;

// A static inside a function exists from its first use, so a line logged while other statics are
// still being set up finds it ready.
std::function<void(const QString&)>& protokoll() {
    static std::function<void(const QString&)> schreiben;
    return schreiben;
}

} // namespace

// An empty function takes the writer away again, and lines then go to the standard error output.
void setFehlerprotokoll(std::function<void(const QString&)> schreiben) {
    protokoll() = std::move(schreiben);
}

void fehlerProtokollieren(const QString& zeile) {
    // A failure of the log's own write passes through here once more: it is not written again.
    static bool schreibt = false;
    if (protokoll() && !schreibt) {
        schreibt = true;
        // The deleter clears the flag however the block is left, also when an exception other than
        // Fehler passes through. Without it, one such exception would keep the writer from being
        // used again.
        const std::unique_ptr<bool, void (*)(bool*)> danach(&schreibt, [](bool* b) { *b = false; });
        try {
            protokoll()(zeile);
            return;
        } catch (const Fehler& fehler) {
            // No return here: the reason is printed first, then the line itself below, so its text
            // isn't lost with the failed write.
            qWarning().noquote() << "Ereignisprotokoll nicht geschrieben:" << fehler.what();
        }
    }
    qWarning().noquote() << zeile;
}

Schrittbeobachter::Schrittbeobachter() : m_aeusserer(innersterBeobachter) {
    innersterBeobachter = this;
}

// Puts the next outer observer back at the head. This holds only if observers end in the reverse
// order of their making, as local variables do; otherwise the head could point to one that is
// gone.
Schrittbeobachter::~Schrittbeobachter() {
    innersterBeobachter = m_aeusserer;
}

// Walks from the innermost observer outwards, so an outer one also counts what happens while an
// inner one lives. If error 53 is met under the outer one alone and then 70 under both, the inner
// one has 70 as its first and a count of 1, the outer one 53 and a count of 2.
void Schrittbeobachter::melden(const Fehler& fehler) {
    for (Schrittbeobachter* b = innersterBeobachter; b; b = b->m_aeusserer) {
        if (!b->m_erster) b->m_erster = fehler;
        ++b->m_anzahl;
    }
}

void schrittfehlerProtokollieren(const Fehler& fehler, const std::source_location& ort) {
    const QString datei = QString::fromUtf8(ort.file_name());
    // The path is cut to the part after its last slash; without a slash, lastIndexOf gives -1, and
    // mid(0) keeps the whole name.
    fehlerProtokollieren(
        QStringLiteral("Schritt übergangen in %1 (%2:%3): Fehler %4 (%5)")
            .arg(QString::fromUtf8(ort.function_name()), datei.mid(datei.lastIndexOf(u'/') + 1))
            .arg(ort.line())
            .arg(fehler.nummer())
            .arg(fehler.beschreibung()));
}

// Members are initialised in the order of their declaration, so m_beschreibung is ready when
// m_utf8 is built from it; the parameter may be moved from by then. The description goes in as the
// last arg, so a "%1" within it stays as it is. The UTF-8 bytes are kept as a member because
// what() returns a pointer into them.
Fehler::Fehler(int nummer, QString beschreibung)
    : m_nummer(nummer), m_beschreibung(beschreibung.isEmpty() ? standardbeschreibung(nummer)
                                                              : std::move(beschreibung)),
      m_utf8(QStringLiteral("Fehler %1 (%2)").arg(nummer).arg(m_beschreibung).toUtf8()) {}

QString Fehler::standardbeschreibung(int nummer) {
    using namespace fehlernummer;
    // Built once, at the first call. An entry here sets only the text; the kind of the number
    // comes from the table in fehlerartVon().
    static const QHash<int, QString> texte = {
        {ungueltigerProzeduraufruf,
         QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument")},
        {ueberlauf, QStringLiteral("Überlauf")},
        {typenUnvertraeglich, QStringLiteral("Typen unverträglich")},
        {dateinameFalsch, QStringLiteral("Dateiname oder -nummer falsch")},
        {dateiNichtGefunden, QStringLiteral("Datei nicht gefunden")},
        {dateiBereitsGeoeffnet, QStringLiteral("Datei bereits geöffnet")},
        {datentraegerVoll, QStringLiteral("Datenträger voll")},
        {zugriffVerweigert, QStringLiteral("Zugriff verweigert")},
        {pfadDateiZugriff, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei")},
        {pfadNichtGefunden, QStringLiteral("Pfad nicht gefunden")},
        {nullUnzulaessig, QStringLiteral("Unzulässige Verwendung von Null")},
        {eigenschaftsindex, QStringLiteral("Ungültiger Index für Eigenschaftenfeld")},
        {keinAktuellerDatensatz, QStringLiteral("Kein aktueller Datensatz.")},
        {doppelterSchluessel,
         QStringLiteral("Die von Ihnen vorgenommenen Änderungen an der Tabelle konnten nicht "
                        "vorgenommen werden, da der Index, Primärschlüssel oder die Beziehung "
                        "mehrfach vorkommende Werte enthalten würde.")},
        {datentraegerFehler, QStringLiteral("Datenträger- oder Netzwerkfehler.")},
        {speicherplatzFehlt, QStringLiteral("Nicht genügend Speicherplatz auf dem Datenträger.")},
        {dateiNichtOeffenbar,
         QStringLiteral("Die Datei kann nicht geöffnet werden. Sie wird bereits exklusiv "
                        "verwendet, oder Sie haben keine Berechtigung.")},
        {syntaxfehler, QStringLiteral("Syntaxfehler im Ausdruck.")},
        {tabelleFehlt, QStringLiteral("Die Tabelle oder Abfrage wurde nicht gefunden.")},
        {feldFehlt, QStringLiteral("Element in dieser Auflistung nicht gefunden.")},
        {verwandterDatensatzNoetig,
         QStringLiteral("Sie können keinen Datensatz hinzufügen oder ändern, da ein "
                        "Bezugsdatensatz in der verknüpften Tabelle erforderlich ist.")},
        {verwandteDatensaetzeVorhanden,
         QStringLiteral("Der Datensatz kann nicht gelöscht oder geändert werden, da die Tabelle "
                        "verwandte Datensätze enthält.")},
        {feldZuKlein, QStringLiteral("Das Feld ist zu klein für die Datenmenge.")},
        {feldVorhanden, QStringLiteral("Feld ist bereits definiert.")},
        {objektVorhanden, QStringLiteral("Objekt ist bereits vorhanden.")},
        {tabelleGesperrt, QStringLiteral("Die Tabelle konnte nicht gesperrt werden; sie wird "
                                         "zur Zeit verwendet.")},
        {sperreNichtMoeglich, QStringLiteral("Die Tabelle kann nicht gesperrt werden; sie wird "
                                             "von einem anderen Benutzer verwendet.")},
        {leereZeichenfolge, QStringLiteral("Das Feld darf keine leere Zeichenfolge sein.")},
        {unbekanntesFormat, QStringLiteral("Unbekanntes Datenbankformat.")},
        {datenbankVorhanden, QStringLiteral("Datenbank ist bereits vorhanden.")},
        {tabelleVorhanden, QStringLiteral("Tabelle ist bereits vorhanden.")},
        {indexVorhanden, QStringLiteral("Index ist bereits vorhanden.")},
        {primaerschluesselVorhanden, QStringLiteral("Primärschlüssel ist bereits vorhanden.")},
        {ohneBearbeitung, QStringLiteral("Update oder CancelUpdate ohne AddNew oder Edit.")},
        {nichtAktualisierbar, QStringLiteral("Aktualisieren nicht möglich; Datenbank oder "
                                             "Objekt ist schreibgeschützt.")},
        {feldNichtAktualisierbar, QStringLiteral("Feld kann nicht aktualisiert werden.")},
        {ungueltigesLesezeichen, QStringLiteral("Kein gültiges Lesezeichen.")},
        {datensatzGeloescht, QStringLiteral("Datensatz ist gelöscht.")},
        {aktionAbgebrochen,
         QStringLiteral("Die Aktion wurde von einem verknüpften Objekt abgebrochen.")},
        {schnittstelleAllgemein, QStringLiteral("Ungültige Schnittstellennummer")},
        {schnittstelleBereitsOffen, QStringLiteral("Schnittstelle bereits geöffnet")},
        {schnittstelleNichtOffen, QStringLiteral("Vorgang nicht zulässig, solange die "
                                                 "Schnittstelle geschlossen ist")},
    };
    // Numbers without an entry get this general text, for example 3000 when it is raised without a
    // description.
    return texte.value(nummer, QStringLiteral("Anwendungs- oder objektdefinierter Fehler"));
}
