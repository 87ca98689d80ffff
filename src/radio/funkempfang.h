#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

class Datensatzgruppe;
class Funkumgebung;
class QStringListModel;
class SerielleSchnittstelle;
class Zeitgeber;
struct Funktelegramm;

// The radio remote's login: the receiver poll, which logs a transmitter in with its presets and
// lets a twelve-key pad type a record's number, the feedback that ends a few seconds after each
// telegram, and the time-out that drops a login nobody renews. The state lives in funkvorgabe;
// the transmitter rows are read through the Sender view, typed numbers through the general view.
class Funkempfang {
public:
    Funkempfang(SerielleSchnittstelle& serfunk, Zeitgeber& timerfunksignalisierung,
                Zeitgeber& timerfunkablauf, Funkumgebung& umgebung);

    // One poll: works off at most one telegram.
    void timerfunk_Timer();
    // One tick of the time-out; the hundredth drops the login.
    void timerfunkablauf_Timer();
    // The end of the feedback: a number typed so far is taken, the panel and light go back.
    void timerfunksignalisierung_Timer();

    // The first axle of a weighing has taken the presets: the transmitter is logged out and its
    // time-out stopped.
    void abmelden();

    // The information panel's background during a login in edit mode.
    static const QColor& anmeldefarbe();

private:
    // Reads a telegram once two bytes wait; a byte that is still alone at the next poll is
    // dropped, so that it cannot pair with the next telegram's first byte.
    QByteArray telegrammLesen();
    // Returns false when the tick ends here.
    bool tastatureingabe(const Funktelegramm& telegramm);
    void senderUndTaste(const Funktelegramm& telegramm);
    void anmelden();
    // Fills the presets from the transmitter's row; false when it has none.
    bool vorgabenLesen(Datensatzgruppe*& zeile);
    void richtungsknopf(const Datensatzgruppe& zeile);
    // Looks up the number typed for the entry's kind and makes the record its preset.
    void eingabeNachschlagen(short schritt, short nummer);
    void signalisierungsendeAmpel();
    // Appends a line to the settings window's radio test while that is open.
    void testzeile(QStringListModel& liste, const QString& zeile);

    SerielleSchnittstelle& m_serfunk;
    Zeitgeber& m_signalisierung;
    Zeitgeber& m_ablauf;
    Funkumgebung& m_umgebung;

    bool m_einzelnesByte = false;
    // The number the entering transmitter has typed, apart from other transmitters' keys.
    short m_eingabenummer = 0;
    // The transmitter whose presets are held, 0 for none.
    qint32 m_vorgabesender = 0;
};
