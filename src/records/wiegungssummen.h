#pragma once

#include "platform/zeilenspeicher.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

// The query of the weighings list's sum line: sums and counts of the weights and of the net dry
// matter, and the count of dry matter readings, over the weighings that meet the condition.
QString wiegungssummenAbfrage(const QString& bedingung);

// The sum line's sums over a condition, kept current at the cost of what was written since they
// were read: weighings added since (a key above the highest one then) are added by their keys; a
// weighing changed or deleted takes its values from before the write out of the sums (if they met
// the condition) and adds what it holds now. Many such writes at once, a rollback, another
// connection's commit or another condition read them all again. So a close-out adds its own row,
// an edit costs a look-up of that row, and leaving a row unchanged reads nothing.
class Wiegungssummen : private Zeilenspeicher::Beobachter {
public:
    struct Spalte {
        double summe = 0;
        qint64 anzahl = 0;
    };
    struct Werte {
        Spalte gewicht, leergewicht, netto, nettoTM;
        qint64 anzahlTM = 0; // weighings with a dry matter reading
    };

    Wiegungssummen() = default;
    ~Wiegungssummen() override;
    Wiegungssummen(const Wiegungssummen&) = delete;
    Wiegungssummen& operator=(const Wiegungssummen&) = delete;

    // The sums over the weighings of the file that meet the condition. Raises Fehler.
    const Werte& lesen(const QString& datei, const QString& bedingung);
    // How often the sums were read over all weighings of a condition.
    int ganzGelesen() const { return m_ganzGelesen; }

private:
    void vorDemSchreiben(Zeilenspeicher::Schreibart art, const QString& tabelle, qint64 schluessel,
                         const Zeilenspeicher::Vorher& vorher) override;
    void geschrieben(Zeilenspeicher::Schreibart art, const QString& tabelle,
                     qint64 schluessel) override;
    void allesGeaendert() override;
    void dateiWechseln(const QString& datei);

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
};
