#include "platform/datenansicht.h"

#include "platform/datenbank.h"
#include "platform/fehler.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Every view alive, in the order they were made.
// Never destroyed, so that views that outlive static destruction can still leave it.
QList<Datenansicht*>& ansichten() {
    static auto* alle = new QList<Datenansicht*>;
    return *alle;
}

QString dateiname(const QString& datei) {
    return QDir::cleanPath(QFileInfo(datei).absoluteFilePath());
}

} // namespace

Datenansicht::Datenansicht(QObject* parent)
    : QObject(parent), m_recordset(std::make_unique<Datensatzgruppe>()) {
    m_recordset->setBeobachter(this);
    ansichten().append(this);
}

Datenansicht::~Datenansicht() {
    ansichten().removeOne(this);
}

QList<Datenansicht*> Datenansicht::alle() {
    return ansichten();
}

void Datenansicht::dateienFreigeben(const QStringList& dateien, const QString& vorlage,
                                    const QString& abfrage) {
    QStringList namen;
    for (const QString& datei : dateien)
        namen << dateiname(datei);
    const auto betroffen = [&](const Datenansicht* ansicht) {
        return !ansicht->databaseName().isEmpty() &&
               namen.contains(dateiname(ansicht->databaseName()), Qt::CaseInsensitive);
    };
    db::nurLesen(vorlage);
    // A refresh may make or destroy views through its notifications: walk a copy.
    const QList<Datenansicht*> vorher = ansichten();
    for (Datenansicht* ansicht : vorher) {
        if (!ansichten().contains(ansicht) || !betroffen(ansicht)) continue;
        ansicht->setDatabaseName(vorlage);
        ansicht->setRecordSource(abfrage);
        ansicht->refresh();
    }
    for (const QString& datei : dateien)
        db::verbindungSchliessen(datei);
}

void Datenansicht::refresh(const std::function<void(Datensatzgruppe&)>& platzieren) {
    if (!zeileVerlassen(datenaktion::close)) throw Fehler(fehlernummer::aktionAbgebrochen);
    // The old rows go before the query runs again, so that two lists are never held at once.
    // Should the new query fail, the old record set reads its rows again as they are visited.
    m_recordset->zeilenFreigeben();
    auto neu = m_recordSource.trimmed().isEmpty()
                   ? std::make_unique<Datensatzgruppe>()
                   : std::make_unique<Datensatzgruppe>(m_databaseName, m_recordSource);
    neu->setBeobachter(this);
    m_recordset = std::move(neu);
    m_gelesenDatei = m_databaseName;
    m_gelesenAbfrage = m_recordSource;
    emit aktualisiert();
    // The placing's moves pass unheard: the row the view left was asked above, and each row
    // on the way would be loaded by whoever follows the view.
    std::exception_ptr fehler;
    if (platzieren) {
        m_recordset->setBeobachter(nullptr);
        try {
            platzieren(*m_recordset);
        } catch (...) {
            fehler = std::current_exception();
        }
        m_recordset->setBeobachter(this);
    }
    emit reposition();
    if (fehler) std::rethrow_exception(fehler);
}

bool Datenansicht::aktuell() const {
    return m_gelesenDatei == m_databaseName && m_recordset->unveraendert();
}

void Datenansicht::auffrischen() {
    if (m_recordSource.trimmed().isEmpty() || m_gelesenAbfrage != m_recordSource || !aktuell()) {
        refresh();
        return;
    }
    // As refresh() does with the rows read anew: the row left is asked, the first row is reached
    // unheard, and the view tells that it moved.
    if (!zeileVerlassen(datenaktion::close)) throw Fehler(fehlernummer::aktionAbgebrochen);
    m_recordset->setBeobachter(nullptr);
    if (!m_recordset->leer()) m_recordset->moveFirst();
    m_recordset->setBeobachter(this);
    emit reposition();
}

Datensatzgruppe& Datenansicht::recordset() {
    return *m_recordset;
}

bool Datenansicht::schliessenErlaubt() {
    return zeileVerlassen(datenaktion::unload);
}

bool Datenansicht::zeileVerlassen(int aktion) {
    if (!m_recordset->hatAktuelleZeile()) return true;
    bool abbrechen = false;
    emit validate(aktion, &abbrechen);
    return !abbrechen;
}

void Datenansicht::zeileBetreten() {
    emit reposition();
}

void Datenansicht::zeileAngefuegt() {
    emit zeilenAngefuegt();
}

#include "moc_datenansicht.cpp"
