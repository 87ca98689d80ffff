#pragma once

#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "gelistet.h"
#include "mainwindow/editorbereich.h"
#include "mainwindow/haupt.h"
#include "mainwindow/pickerbereich.h"
#include "platform/abfrage.h"
#include "platform/datenbank.h"
#include "schema/datenbankaktualisieren.h"
#include "support/programmordner.h"
#include "widgets/datengitter.h"
#include "widgets/meldungen.h"

#include <QAbstractItemView>
#include <QFile>
#include <QTest>

// The main window on an upgraded main database, its list and filters pointed at it and the filter
// area reset as the start leaves it (every weighing, both directions), without a reload yet.
class ListenTest : public Programmordner {
protected:
    void SetUp() override {
        Programmordner::SetUp();
        h = &hauptOhneLaden();
        sprachvariablen();
        datenbestand().datenbankenZuweisen();
        for (Datenansicht* ansicht : {h->liste().datfilterartikel(), h->liste().datfilteradresse(),
                                      h->liste().datfilterschlag(), h->liste().datFZuordnung(),
                                      h->liste().datFFahrzeug1(), h->liste().datFFahrzeug2()})
            ansicht->setDatabaseName(mdb());
        h->picker().pickeransichtenZeigen();
        h->liste().sortierungSetzen(QStringLiteral("Datum,Zeit"));
        h->listeSperren(true);
        h->liste().filteralle();
        h->listeSperren(false);
    }

    void TearDown() override {
        hauptFreigeben();
        Programmordner::TearDown();
    }

    // Adds a row to a table and returns its key.
    int zeile(const QString& tabelle, const QVariantMap& werte) const {
        QStringList spalten, platzhalter;
        QVariantList parameter;
        for (auto it = werte.cbegin(); it != werte.cend(); ++it) {
            spalten << u'"' + it.key() + u'"';
            platzhalter << QStringLiteral("?");
            parameter << it.value();
        }
        db::sqliteAbfrage(mdb(),
                          QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                              .arg(tabelle, spalten.join(u','), platzhalter.join(u',')),
                          parameter);
        return db::sqliteWert(mdb(), QStringLiteral("SELECT last_insert_rowid()")).toInt();
    }

    // A weighing of the given number on the day yyyymmdd, left (0) or right (1), active, its
    // master data the first records unless given.
    int wiegung(int nummer, const QString& datum, int richtung, QVariantMap weitere = {}) const {
        weitere.insert(QStringLiteral("nummer"), nummer);
        weitere.insert(QStringLiteral("Datum"), datum);
        if (!weitere.contains(QStringLiteral("zeit")))
            weitere.insert(QStringLiteral("zeit"), QStringLiteral("100000"));
        weitere.insert(QStringLiteral("Richtung"), richtung);
        if (!weitere.contains(QStringLiteral("Aktiv"))) weitere.insert(QStringLiteral("Aktiv"), 1);
        // As the weighing sequence creates it: every reference at least on the first record.
        for (const char* stamm :
             {"artikel", "adresse", "schlag", "zuordnung", "Fahrzeug1", "Fahrzeug2", "Fahrzeug3"})
            if (!weitere.contains(QString::fromLatin1(stamm)))
                weitere.insert(QString::fromLatin1(stamm), 1);
        return zeile(QStringLiteral("Wiegungen"), weitere);
    }

    // The numbers of the weighings the list holds, in its order; the list's row stays.
    QList<int> liste() const { return gelisteteNummern(datenbestand()); }

    // The number of the weighing the list stands on, 0 when none.
    int aktuelleNummer() const {
        const Datensatzgruppe& zeilen = datenbestand().datwiegungen->recordset();
        return zeilen.hatAktuelleZeile() ? zeilen.field(QStringLiteral("nummer")).toInt() : 0;
    }

    // The operator clicks the list's row (with Ctrl, say, to mark it too).
    void zeileKlicken(int zeile, Qt::KeyboardModifiers tasten = {}) const {
        // The grid's table: the grid itself, or the one it holds.
        auto* tabelle =
            qobject_cast<QAbstractItemView*>(static_cast<QObject*>(h->liste().grdwiegungen()));
        if (!tabelle) tabelle = h->liste().grdwiegungen()->findChild<QAbstractItemView*>();
        const QRect feld = tabelle->visualRect(tabelle->model()->index(zeile, 1));
        QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, tasten, feld.center());
    }

    QStringList meldungstexte() const {
        QStringList texte;
        for (const auto& aufzeichnung : meldung::aufgezeichnet())
            texte << aufzeichnung.text;
        return texte;
    }

    Haupt* h = nullptr;
};
