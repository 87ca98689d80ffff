/*
 * Logs radio transmitters in and out from telegrams polled off a serial port, keeping the state in
 * the shared funkvorgabe. A poll reads and decodes one telegram, then either extends a number
 * being typed or derives the pressed key from the transmitter's row, and ends in anmelden, which
 * restarts both timers and loads the presets. The feedback timer later looks up a number still
 * being typed and resets the panel, while the time-out timer drops the login. The entry step ties
 * these together: 0 is no entry, 1 to 5 the kind being typed, and 101 to 105 the same kind once
 * finished.
 */
#include "radio/funkempfang.h"

#include "frame/datenbestand.h"
#include "frame/einstellungswerte.h"
#include "frame/funkvorgabe.h"
#include "frame/texte.h"
#include "frame/voreinstellungen.h"
#include "platform/fehler.h"
#include "platform/serielleschnittstelle.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "radio/funktelegramm.h"
#include "radio/funktestlisten.h"
#include "radio/funkumgebung.h"

#include <QColor>

namespace {

// The time-out timer runs at funkablauf times 10 ms, so a hundred ticks make funkablauf seconds:
// 30 gives ticks of 300 ms and a login of 30 s.
constexpr short ablaufticks = 100;

// Per keypad entry: the panel's word, the master table typed into and the preset it fills.
struct Eingabeart {
    const char16_t* wort;
    const char16_t* tabelle;
    int Funkvorgabe::*ziel;
};
// Indexed by entry step minus 1, so the order must match the flags in senderUndTaste:
// Mehrfachschlag alone gives step 3 and reads the third row here.
const Eingabeart eingabearten[] = {
    {u"Artikeleingabe", u"Artikel", &Funkvorgabe::artikel},
    {u"Adresseingabe", u"Adressen", &Funkvorgabe::adresse},
    {u"Schlageingabe", u"Schläge", &Funkvorgabe::schlag},
    {u"Zuordnungseingabe", u"Zuordnungen", &Funkvorgabe::zuordnung},
    {u"Fahrzeugeingabe", u"Fahrzeuge", &Funkvorgabe::fahrzeug1},
};

// Finishing an entry adds 100, so step 3 becomes 103: it no longer counts as typing but still
// tells which kind was typed.
bool eingabeLaeuft(short schritt) {
    return schritt > 0 && schritt < 100;
}

// A 16-bit product, as the timer intervals are kept; overflow ends the tick.
int intervall(short sekunden, int faktor) {
    // The product is formed as an int, so the check sees the true value: with factor 1000, 32
    // seconds pass as 32000 and 33 throw.
    const int ms = sekunden * faktor;
    if (ms > 32767) throw Fehler(fehlernummer::ueberlauf);
    return ms;
}

// Reads a column of the current row; an empty column leaves the value as it was.
template <class T> void spalteLesen(const Datensatzgruppe& zeile, const char16_t* name, T& ziel) {
    try {
        // The value is converted before it is assigned, so an error leaves ziel untouched.
        ziel = T(CLng(zeile.field(QString::fromUtf16(name))));
    } catch (const Fehler& fehler) {
        if (fehler.art() != Fehlerart::leerwert) throw;
    }
}

// Whether a column is 1; empty counts as not.
bool istEins(const Datensatzgruppe& zeile, const char16_t* name) {
    short wert = 0;
    spalteLesen(zeile, name, wert);
    return wert == 1;
}

// Sets the view's query and reads it; the first row is current. Null when it holds none.
Datensatzgruppe* abfragen(Datenansicht* ansicht, const QString& sql) {
    // The result points to the view's own recordset, so a further query on the same view replaces
    // what an earlier pointer shows.
    ansicht->setRecordSource(sql);
    ansicht->refresh();
    Datensatzgruppe& zeilen = ansicht->recordset();
    return zeilen.eof() ? nullptr : &zeilen;
}

// The addition goes in as it stands before the order clause, so it must begin with a blank and
// "and": sender 12 with " and taste = 3" asks for nummer = 12 and taste = 3.
QString senderabfrage(qint32 sender, const QString& zusatz = {}) {
    return QStringLiteral("Select * from Sender where aktiv = 1 and nummer = %1%2 order by nummer")
        .arg(sender)
        .arg(zusatz);
}

} // namespace

Funkempfang::Funkempfang(SerielleSchnittstelle& serfunk, Zeitgeber& timerfunksignalisierung,
                         Zeitgeber& timerfunkablauf, Funkumgebung& umgebung)
    : m_serfunk(serfunk), m_signalisierung(timerfunksignalisierung), m_ablauf(timerfunkablauf),
      m_umgebung(umgebung) {}

const QColor& Funkempfang::anmeldefarbe() {
    static const QColor farbe(192, 192, 255);
    return farbe;
}

QByteArray Funkempfang::telegrammLesen() {
    if (!m_serfunk.portOpen()) return {};
    const int wartend = m_serfunk.inBufferCount();
    if (wartend == 0) return {};
    // A lone byte gets one more poll to be joined by its partner. If it is still alone then, it is
    // read below, and funktelegramm::lesen refuses it for its length.
    if (wartend == 1 && !m_einzelnesByte) {
        m_einzelnesByte = true;
        return {};
    }
    m_einzelnesByte = false;
    const QByteArray gelesen = m_serfunk.input(2);
    testzeile(funktestlisten().lstfunk, QString::fromLatin1(gelesen));
    return gelesen;
}

void Funkempfang::timerfunk_Timer() {
    // A failing step ends the tick with the state reached so far and a line in the event log; the
    // next tick starts afresh.
    schritt([this] {
        const QByteArray gelesen = telegrammLesen();
        const auto telegramm = funktelegramm::lesen(gelesen);
        if (!telegramm) return;
        testzeile(funktestlisten().lstfunk1, funktelegramm::alsHex(gelesen));
        auto& v = funkvorgabe;
        v.sender = telegramm->sender;
        // Keys go into the entry only when they come from the transmitter that opened it; another
        // one's telegram is read as an ordinary login meanwhile.
        const bool eingabe = eingabeLaeuft(v.eingabeschritt) && v.sender == v.eingabesender;
        // A cancelled entry or a refused digit stops here, so neither timer is restarted.
        if (eingabe && !tastatureingabe(*telegramm)) return;
        if (!eingabe) senderUndTaste(*telegramm);
        // Number 0 stands for nobody logged in, so a telegram carrying it cannot start a login.
        if (v.sender == 0) return;
        anmelden();
    });
}

bool Funkempfang::tastatureingabe(const Funktelegramm& telegramm) {
    using Art = funktelegramm::Tastatureingabe::Art;
    auto& v = funkvorgabe;
    // Another transmitter's key may stand in taste: the entry goes on from its own number.
    v.taste = m_eingabenummer;
    const auto eingabe = funktelegramm::tastatureingabe(telegramm.code);
    switch (eingabe.art) {
    case Art::Ziffer:
        // The number must fit a short: 3276 followed by 7 gives 32767 and is taken, followed by 8
        // it is refused and 3276 stays.
        if (v.taste * 10 + eingabe.ziffer > 32767) return false;
        v.taste = short(v.taste * 10 + eingabe.ziffer);
        break;
    case Art::Loeschen:
        v.taste = 0;
        break;
    case Art::Beenden:
        v.eingabeschritt = short(v.eingabeschritt + 100);
        break;
    case Art::Abbrechen:
        // The step is cleared before the feedback handler is called below; otherwise that handler
        // would look up the cancelled number and make it a preset.
        v.eingabeschritt = 0;
        v.eingabesender = 0;
        v.sender = 0;
        v.taste = 0;
        m_eingabenummer = 0;
        m_signalisierung.setEnabled(false);
        timerfunksignalisierung_Timer();
        return false;
    }
    m_eingabenummer = v.taste;
    return true;
}

void Funkempfang::senderUndTaste(const Funktelegramm& telegramm) {
    auto& v = funkvorgabe;
    Datensatzgruppe* zeile = abfragen(datenbestand().datsender, senderabfrage(v.sender));
    if (!zeile) {
        // Without an active row the kind is unknown, so the key comes from the table's own column
        // for that case and an entry under way is left alone.
        v.taste = funktelegramm::tasteUnregistriert(telegramm.code);
        return;
    }
    if (!istEins(*zeile, u"status")) {
        v.taste = funktelegramm::tasteZwei(telegramm.code);
        return;
    }
    v.taste = funktelegramm::tasteZwoelf(telegramm.code);
    const char16_t* flags[] = {u"Mehrfachartikel", u"Mehrfachadresse", u"Mehrfachschlag",
                               u"Mehrfachzuordnung", u"Mehrfachfahrzeug"};
    // Holds the last flag found, which is meaningful only when gesetzt ends at 1.
    // Mehrfachzuordnung alone gives step 4; no flag or several open no entry and end one that was
    // running.
    short schritt = 0;
    int gesetzt = 0;
    for (short i = 0; i < 5; ++i) {
        if (!istEins(*zeile, flags[i])) continue;
        ++gesetzt;
        schritt = short(i + 1);
    }
    if (gesetzt != 1) {
        v.eingabeschritt = 0;
        v.eingabesender = 0;
        return;
    }
    v.eingabeschritt = schritt;
    v.eingabesender = short(v.sender);
    // The key that opens the entry is also its first digit: 7 starts the number 7, while 10 to 12
    // are no digits and start at 0.
    if (v.taste > 9) v.taste = 0;
    m_eingabenummer = v.taste;
}

void Funkempfang::anmelden() {
    auto& v = funkvorgabe;
    // A finished entry, steps 101 to 105, matches neither branch, so the panel keeps the text it
    // had.
    if (v.eingabeschritt == 0) {
        m_umgebung.infoSetzen(
            QStringLiteral(" Sender %1 mit Taste %2 angemeldet.").arg(v.sender).arg(v.taste));
    } else if (eingabeLaeuft(v.eingabeschritt) && v.eingabeschritt <= 5) {
        m_umgebung.infoSetzen(QStringLiteral(" Sender %1, %2 %3")
                                  .arg(v.sender)
                                  .arg(QString::fromUtf16(eingabearten[v.eingabeschritt - 1].wort))
                                  .arg(v.taste));
    }
    testzeile(funktestlisten().lstfunk2, m_umgebung.info());

    // Without a feedback time there is no feedback: the display keeps the weight and the light
    // goes back at once.
    const bool rueckmeldung = einstellungen.funksignalisierung > 0;
    // Stopped in either case, so that an earlier telegram's feedback cannot end this one early.
    m_signalisierung.setEnabled(false);
    if (rueckmeldung) {
        m_signalisierung.setInterval(intervall(einstellungen.funksignalisierung, 1000));
        m_signalisierung.setEnabled(true);
    }
    if (einstellungen.funkmodus > 1) m_umgebung.angemeldetSetzen(true);
    if (!m_umgebung.wiegungLaeuft()) {
        if (rueckmeldung) {
            m_umgebung.ampelbeide();
            m_umgebung.ampelbeide();
        } else {
            signalisierungsendeAmpel();
        }
    }
    // Each login starts the count anew, so a transmitter that keeps sending is not timed out.
    m_ablauf.setEnabled(false);
    m_ablauf.setInterval(intervall(einstellungen.funkablauf, 10));
    v.ablaufzaehler = 0;
    m_ablauf.setEnabled(true);

    Datensatzgruppe* zeile = nullptr;
    // The presets are read first and in every mode; only the button press depends on manual mode.
    // The row is set whenever vorgabenLesen returns true.
    if (vorgabenLesen(zeile) && m_umgebung.manuellerModus()) richtungsknopf(*zeile);
    // Runs after the presets are read, so the typed record wins over the row's: step 105 with
    // number 12 looks up vehicle 12 and replaces fahrzeug1.
    if (v.eingabeschritt > 100 && v.eingabeschritt <= 105)
        eingabeNachschlagen(short(v.eingabeschritt - 100), m_eingabenummer);
    if (m_umgebung.bearbeitungsmodus())
        m_umgebung.infoFaerben(anmeldefarbe());
    else
        m_umgebung.voreinstellungenanzeigen();
}

bool Funkempfang::vorgabenLesen(Datensatzgruppe*& zeile) {
    auto& v = funkvorgabe;
    Datenansicht* datsender = datenbestand().datsender;
    // A row for this very key comes before the row with key 0, which serves the remaining keys.
    // With rows for 0 and 3, key 3 gets its own and key 5 the general one.
    zeile = abfragen(datsender,
                     senderabfrage(v.sender, QStringLiteral(" and taste = %1").arg(v.taste)));
    if (!zeile)
        zeile = abfragen(datsender, senderabfrage(v.sender, QStringLiteral(" and taste = 0")));
    // A transmitter's presets never carry over to another one, nor to a login without a row.
    if (v.sender != m_vorgabesender) {
        // Cleared only when the transmitter changes. On a repeated key of the same one, a column
        // that is empty in the row keeps the preset held so far.
        voreinstellungenfunklöschen();
        m_vorgabesender = zeile ? v.sender : 0;
    }
    if (!zeile) return false;
    spalteLesen(*zeile, u"Artikel", v.artikel);
    spalteLesen(*zeile, u"Adresse", v.adresse);
    spalteLesen(*zeile, u"Schlag", v.schlag);
    spalteLesen(*zeile, u"Zuordnung", v.zuordnung);
    spalteLesen(*zeile, u"Fahrzeug1", v.fahrzeug1);
    spalteLesen(*zeile, u"Fahrzeug2", v.fahrzeug2);
    spalteLesen(*zeile, u"Fahrzeug3", v.fahrzeug3);
    spalteLesen(*zeile, u"Leergewichtverwenden", v.leergewichtverwenden);
    return true;
}

void Funkempfang::richtungsknopf(const Datensatzgruppe& zeile) {
    short richtung = -1;
    try {
        // 0 presses the left button and another value the right one; an empty column presses none.
        richtung = CInt(zeile.field(QStringLiteral("Fahrtrichtung")));
    } catch (const Fehler& fehler) {
        if (fehler.art() != Fehlerart::leerwert) throw;
        return;
    }
    if (richtung == 0 && m_umgebung.eingangsknopfBereit()) m_umgebung.cmdmlinks_Click();
    if (richtung != 0 && m_umgebung.ausgangsknopfBereit()) m_umgebung.cmdmrechts_Click();
}

void Funkempfang::eingabeNachschlagen(short schritt, short nummer) {
    // The step must lie between 1 and 5; both callers check this first.
    const Eingabeart& art = eingabearten[schritt - 1];
    const Datensatzgruppe* zeile =
        abfragen(datenbestand().datTemp, QStringLiteral("Select * from %1 where nummer = %2")
                                             .arg(QString::fromUtf16(art.tabelle))
                                             .arg(nummer));
    // The preset takes the record's lnummer, not the number typed. An unknown number leaves the
    // preset as it was.
    if (zeile) spalteLesen(*zeile, u"lnummer", funkvorgabe.*art.ziel);
}

void Funkempfang::timerfunksignalisierung_Timer() {
    auto& v = funkvorgabe;
    // A lookup that fails keeps the preset; the feedback ends all the same.
    if (eingabeLaeuft(v.eingabeschritt) && v.eingabeschritt <= 5)
        schritt([&] { eingabeNachschlagen(v.eingabeschritt, m_eingabenummer); });
    const bool bearbeiten = m_umgebung.bearbeitungsmodus();
    if (!bearbeiten) m_umgebung.voreinstellungenanzeigen();
    // Cleared after the lookup, which needs it. From here the transmitter's next key is a login
    // key again.
    v.eingabeschritt = 0;
    m_signalisierung.setEnabled(false);
    m_umgebung.infoFaerben(QColor());
    m_umgebung.infoSetzen(bearbeiten ? QStringLiteral(" ") + textladen(QStringLiteral("haupt"),
                                                                       QStringLiteral("allgemein"),
                                                                       QStringLiteral("18"))
                                     : QString());
    if (!m_umgebung.wiegungLaeuft()) signalisierungsendeAmpel();
}

void Funkempfang::signalisierungsendeAmpel() {
    if (m_umgebung.bearbeitungsmodus())
        m_umgebung.ampelrot();
    else
        m_umgebung.ampelgruen();
}

void Funkempfang::testzeile(QStringListModel& liste, const QString& zeile) {
    if (m_umgebung.einstellungenOffen()) Funktestlisten::anhaengen(liste, zeile);
}

void Funkempfang::timerfunkablauf_Timer() {
    auto& v = funkvorgabe;
    // The counter starts at 0 in anmelden, so the first 99 ticks return here.
    if (++v.ablaufzaehler < ablaufticks) return;
    m_ablauf.setEnabled(false);
    v.sender = 0;
    v.taste = 0;
    voreinstellungenfunklöschen();
    // Forgotten together with the presets, so that the next login starts from cleared ones even
    // for the same transmitter.
    m_vorgabesender = 0;
    if (!m_umgebung.bearbeitungsmodus()) m_umgebung.voreinstellungenanzeigen();
    m_umgebung.senderpanelVerbergen();
    if (einstellungen.funkbetrieb == 1 && einstellungen.funkmodus > 1) {
        m_umgebung.angemeldetSetzen(false);
        m_umgebung.ampelrot();
        m_umgebung.ampelrot();
    }
}

void Funkempfang::abmelden() {
    m_ablauf.setEnabled(false);
    funkvorgabe.sender = 0;
    funkvorgabe.taste = 0;
    // The presets themselves stay in funkvorgabe; with the holder at 0 the next login clears them
    // before it reads its own.
    m_vorgabesender = 0;
    m_umgebung.senderpanelVerbergen();
}
