#include "platform/zeilenspeicher.h"

#include "platform/abfrage.h"
#include "platform/datenbank.h"
#include "platform/ereignis.h"
#include "platform/pragmazahl.h"
#include "platform/uhr.h"

#include <sqlite3.h>

namespace {

// Rows held per form: a few screens of a grid and the rows around the current one. Beyond it the
// form starts afresh, which costs one page read for the screen in use.
constexpr int hoechstensZeilen = 2048;
// How often the open files are checked for commits of other connections.
constexpr int pruefabstand = 1000;

// Never destroyed: views that outlive static destruction still leave their stores.
QHash<QString, Zeilenspeicher*>& speicher() {
    static auto* alle = new QHash<QString, Zeilenspeicher*>;
    return *alle;
}

// Runs while a file's connection is open: a case or program without one leaves no timer behind.
Zeitgeber& pruefer() {
    static auto* uhr = [] {
        auto* u = new Zeitgeber;
        u->setObjectName(QStringLiteral("zeilenspeicherPruefung"));
        u->setEnabled(false);
        u->setInterval(pruefabstand);
        QObject::connect(u, &Zeitgeber::timer,
                         [] { ereignisAusfuehren(&Zeilenspeicher::alleFremdenPruefen); });
        return u;
    }();
    return *uhr;
}

qint64 datenversion(sqlite3* h) {
    return pragmaZahl(h, "PRAGMA data_version");
}

} // namespace

Zeilenspeicher& Zeilenspeicher::fuer(const QString& datei) {
    const QString name = db::verbindungsname(datei);
    auto gefunden = speicher().constFind(name);
    if (gefunden != speicher().cend()) return **gefunden;
    return **speicher().insert(name, new Zeilenspeicher(name));
}

void Zeilenspeicher::verbinden(const QString& datei, sqlite3* handle) {
    Zeilenspeicher& s = fuer(datei);
    s.m_handle = handle;
    s.m_datenversion = datenversion(handle);
    s.m_aenderungen = sqlite3_total_changes64(handle);
    s.m_gemeldet = 0;
    sqlite3_update_hook(handle, &Zeilenspeicher::aktualisiert, &s);
    sqlite3_preupdate_hook(handle, &Zeilenspeicher::vorAktualisiert, &s);
    sqlite3_rollback_hook(handle, &Zeilenspeicher::zurueckgerollt, &s);
    pruefer().setEnabled(true);
    // The views on a file opened anew read it again when they are refreshed: only the rows go.
    for (Form& form : s.m_formen)
        form.zeilen.clear();
    for (Beobachter* b : std::as_const(s.m_beobachter))
        b->allesGeaendert();
}

void Zeilenspeicher::getrennt(const QString& datei) {
    const auto s = speicher().constFind(db::verbindungsname(datei));
    if (s != speicher().cend()) (*s)->m_handle = nullptr;
    for (const Zeilenspeicher* offen : std::as_const(speicher()))
        if (offen->m_handle) return;
    pruefer().setEnabled(false);
}

void Zeilenspeicher::alleFremdenPruefen() {
    for (Zeilenspeicher* s : std::as_const(speicher())) {
        // A statement in progress would keep the file as it was when it began.
        if (s->m_handle) db::laufendeAbfragenBeenden(s->m_datei);
        s->fremdePruefen();
    }
}

void Zeilenspeicher::anweisungBeendet(const QString& datei) {
    Zeilenspeicher& s = fuer(datei);
    if (!s.m_handle) return;
    const qint64 aenderungen = sqlite3_total_changes64(s.m_handle);
    if (aenderungen - s.m_aenderungen != s.m_gemeldet) s.allesVerwerfen();
    s.m_aenderungen = aenderungen;
    s.m_gemeldet = 0;
}

void Zeilenspeicher::fremdePruefen() {
    if (!m_handle || !db::istOffen(m_datei) || db::handle(m_datei) != m_handle) return;
    const qint64 version = datenversion(m_handle);
    if (version == m_datenversion) return;
    m_datenversion = version;
    allesVerwerfen();
}

void Zeilenspeicher::aktualisiert(void* speicher, int art, const char*, const char* tabelle,
                                  long long schluessel) {
    static_cast<Zeilenspeicher*>(speicher)->schreiben(art == SQLITE_INSERT   ? Schreibart::Einfuegen
                                                      : art == SQLITE_DELETE ? Schreibart::Loeschen
                                                                             : Schreibart::Aendern,
                                                      QString::fromUtf8(tabelle).toCaseFolded(),
                                                      schluessel);
}

void Zeilenspeicher::vorAktualisiert(void* speicher, sqlite3* handle, int art,
                                     const char* datenbank, const char* tabelle,
                                     long long schluessel, long long) {
    auto* s = static_cast<Zeilenspeicher*>(speicher);
    // Rows of the connection's temporary tables are not the file's.
    if (s->m_beobachter.isEmpty() || qstrcmp(datenbank, "main") != 0) return;
    const Schreibart schreibart = art == SQLITE_INSERT   ? Schreibart::Einfuegen
                                  : art == SQLITE_DELETE ? Schreibart::Loeschen
                                                         : Schreibart::Aendern;
    const Vorher vorher(schreibart == Schreibart::Einfuegen ? nullptr : handle,
                        schreibart == Schreibart::Einfuegen ? 0 : sqlite3_preupdate_count(handle));
    const QString name = QString::fromUtf8(tabelle).toCaseFolded();
    for (Beobachter* b : std::as_const(s->m_beobachter))
        b->vorDemSchreiben(schreibart, name, schluessel, vorher);
}

QVariant Zeilenspeicher::Vorher::wert(int spalte) const {
    sqlite3_value* wert = nullptr;
    if (!m_handle || sqlite3_preupdate_old(m_handle, spalte, &wert) != SQLITE_OK || !wert)
        return {};
    switch (sqlite3_value_type(wert)) {
    case SQLITE_INTEGER:
        return sqlite3_value_int64(wert);
    case SQLITE_FLOAT:
        return sqlite3_value_double(wert);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(wert)),
                                 sqlite3_value_bytes(wert));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_value_blob(wert)),
                          sqlite3_value_bytes(wert));
    default:
        return {};
    }
}

void Zeilenspeicher::zurueckgerollt(void* speicher) {
    static_cast<Zeilenspeicher*>(speicher)->allesVerwerfen();
}

void Zeilenspeicher::schreiben(Schreibart art, const QString& tabelle, qint64 schluessel) {
    ++m_gemeldet;
    verteilen(art, tabelle, schluessel);
}

// Not counted among the connection's own changes: another connection made it.
void Zeilenspeicher::verschwunden(const QString& tabelle, qint64 schluessel) {
    verteilen(Schreibart::Loeschen, tabelle.toCaseFolded(), schluessel);
}

void Zeilenspeicher::verteilen(Schreibart art, const QString& tabelle, qint64 schluessel) {
    for (Form& form : m_formen)
        if (form.tabelle == tabelle) form.zeilen.remove(schluessel);
    for (Beobachter* b : std::as_const(m_beobachter))
        b->geschrieben(art, tabelle, schluessel);
    m_offen[tabelle].insert(schluessel);
    meldenVormerken();
}

void Zeilenspeicher::allesVerwerfen() {
    for (Form& form : m_formen)
        form.zeilen.clear();
    for (Beobachter* b : std::as_const(m_beobachter))
        b->allesGeaendert();
    m_offen.clear();
    m_allesOffen = true;
    meldenVormerken();
}

void Zeilenspeicher::meldenVormerken() {
    if (std::exchange(m_vorgemerkt, true)) return;
    // The hook runs inside the engine's statement: the views read again once it is over.
    QMetaObject::invokeMethod(this, &Zeilenspeicher::melden, Qt::QueuedConnection);
}

void Zeilenspeicher::melden() {
    m_vorgemerkt = false;
    const auto offen = std::exchange(m_offen, {});
    // Rows found deleted after the change of every row was noted are told by their keys as well:
    // a view learns of a deleted row only so.
    if (std::exchange(m_allesOffen, false)) emit geaendert({}, {});
    for (auto it = offen.cbegin(); it != offen.cend(); ++it)
        emit geaendert(it.key(), it.value().values());
}

const Zeilenspeicher::Form* Zeilenspeicher::formFinden(const QString& form) const {
    // A record set reading its rows one by one asks with its own text of the form: the same
    // characters as the last time are the same form, without hashing its text again.
    if (m_letzteForm && form.constData() == m_letzterText.constData() &&
        form.size() == m_letzterText.size())
        return m_letzteForm;
    const auto f = m_formen.constFind(form);
    if (f == m_formen.cend()) return nullptr;
    m_letzterText = form;
    m_letzteForm = &*f;
    return m_letzteForm;
}

void Zeilenspeicher::formenGeaendert() {
    m_letzteForm = nullptr;
    m_letzterText.clear();
}

const QVector<QVariant>* Zeilenspeicher::zeile(const QString& form, qint64 schluessel) const {
    const Form* f = formFinden(form);
    if (!f) return nullptr;
    const auto z = f->zeilen.constFind(schluessel);
    return z == f->zeilen.cend() ? nullptr : &*z;
}

const QVector<QVariant>& Zeilenspeicher::ablegen(const QString& form, const QString& tabelle,
                                                 qint64 schluessel, QVector<QVariant> werte) {
    formenGeaendert();
    Form& f = m_formen[form];
    f.tabelle = tabelle.toCaseFolded();
    return *f.zeilen.insert(schluessel, std::move(werte));
}

void Zeilenspeicher::platzSchaffen(const QString& form, int zeilen) {
    const auto f = m_formen.find(form);
    if (f != m_formen.end() && f->zeilen.size() + zeilen > hoechstensZeilen) f->zeilen.clear();
}

int Zeilenspeicher::gehalten(const QString& form) const {
    const Form* f = formFinden(form);
    return f ? int(f->zeilen.size()) : 0;
}

void Zeilenspeicher::anmelden(Beobachter* beobachter, const QString& form) {
    m_beobachter.append(beobachter);
    formenGeaendert();
    ++m_formen[form].leser;
}

void Zeilenspeicher::abmelden(Beobachter* beobachter, const QString& form) {
    m_beobachter.removeOne(beobachter);
    formenGeaendert();
    const auto f = m_formen.find(form);
    if (f != m_formen.end() && --f->leser <= 0) m_formen.erase(f);
}

#include "moc_zeilenspeicher.cpp"
