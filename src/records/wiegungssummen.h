#pragma once

#include "platform/hintergrundabfrage.h"
#include "platform/zeilenspeicher.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

// The query of the weighings list's sum line: sums and counts of the weights and of the net dry
// matter, and the count of dry matter readings, over the weighings that meet the condition.
QString wiegungssummenAbfrage(const QString& bedingung);

// The sum line's sums over a condition, kept current at the cost of what was written since they
// were read: weighings added since (a key above the highest one then) are added by their keys; a
// weighing changed or deleted takes its values from before the write out of the sums (if they met
// the condition) and adds what it holds now. Many such writes at once, a rollback, another
// connection's commit or another condition read them all again. So a close-out adds its own row,
// an edit costs a look-up of that row, and leaving a row unchanged reads nothing. Over a file of
// many weighings, the window's full read runs on a thread of its own (see abrufen).
class Wiegungssummen : private Zeilenspeicher::Beobachter {
public:
    struct Spalte {
        double summe = 0;
        qint64 anzahl = 0;
    };
    struct Werte {
        Spalte gewicht, leergewicht, netto, nettoTM;
        qint64 anzahlTM = 0; // weighings with a dry matter reading
        qint64 anzahl = 0;   // weighings
    };

    Wiegungssummen() = default;
    ~Wiegungssummen() override;
    Wiegungssummen(const Wiegungssummen&) = delete;
    Wiegungssummen& operator=(const Wiegungssummen&) = delete;

    // The sums over the weighings of the file that meet the condition. Raises Fehler.
    const Werte& lesen(const QString& datei, const QString& bedingung);
    // As lesen(), but over a file of many weighings a full read runs on a thread of its own:
    // null while it runs; when it is done, `fertig` is called in the program's thread, and the
    // sums are at hand with what was written meanwhile. Raises Fehler.
    const Werte* abrufen(const QString& datei, const QString& bedingung);
    // The sums when they are at hand for the condition without reading it (nothing read anew, no
    // read started): those read, with what was written since; null otherwise. Raises Fehler.
    const Werte* vorhanden(const QString& datei, const QString& bedingung);
    void setFertig(std::function<void()> fertig) { m_fertig = std::move(fertig); }
    // How often the sums were read over all weighings of a condition.
    int ganzGelesen() const { return m_ganzGelesen; }

private:
    void vorDemSchreiben(Zeilenspeicher::Schreibart art, const QString& tabelle, qint64 schluessel,
                         const Zeilenspeicher::Vorher& vorher) override;
    void geschrieben(Zeilenspeicher::Schreibart art, const QString& tabelle,
                     qint64 schluessel) override;
    void allesGeaendert() override;
    void dateiWechseln(const QString& datei);
    void anfangen(const QString& datei, const QString& bedingung, qint64 hoechster);
    void ganzLesen(const QString& datei, const QString& bedingung);
    void nachtragen(const QString& datei);
    void angekommen(const Hintergrundabfrage::Zeile& zeile, const QString& fehler);

    QString m_datei;
    QString m_bedingung;
    Werte m_werte;
    bool m_gueltig = false;
    qint64 m_hoechster = 0; // the highest key when the sums were read
    QSet<qint64> m_hinzu;   // keys above it written since
    // Keys up to it written since, with their values when the sums were read (none: the row was
    // not there).
    QHash<qint64, QVector<QVariant>> m_vorher;
    QStringList m_spalten; // the weighings' columns, in the order of their values
    int m_ganzGelesen = 0;
    std::unique_ptr<Hintergrundabfrage> m_lauf; // the full read under way
    bool m_imVordergrund = false; // after a full read on the thread failed: read it here
    std::function<void()> m_fertig;
};
