#include "platform/datenansicht.h"

#include "platform/fehler.h"

Datenansicht::Datenansicht(QObject* parent)
    : QObject(parent), m_recordset(std::make_unique<Datensatzgruppe>()) {
    m_recordset->setBeobachter(this);
}

Datenansicht::~Datenansicht() = default;

void Datenansicht::refresh() {
    if (!zeileVerlassen(datenaktion::close)) throw Fehler(fehlernummer::aktionAbgebrochen);
    // The old rows go before the query runs again, so that two lists are never held at once.
    // Should the new query fail, the old record set reads its rows again as they are visited.
    m_recordset->zeilenFreigeben();
    auto neu = m_recordSource.trimmed().isEmpty()
                   ? std::make_unique<Datensatzgruppe>()
                   : std::make_unique<Datensatzgruppe>(m_databaseName, m_recordSource);
    neu->setBeobachter(this);
    m_recordset = std::move(neu);
    emit aktualisiert();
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

#include "moc_datenansicht.cpp"
