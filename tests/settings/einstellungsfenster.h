/*
 * Builds the settings form over a database row that the test fills first. SetUp readies the main
 * window, the texts and the report templates; a test then writes the row with setzen and creates
 * the form through oeffnen, which runs Form_Load, so values meant for the form must be stored
 * before that call. The form acts on the main window through callbacks on the same Haupt the
 * fixture holds. Results are read back from the row, the controls and the recorded messages.
 */
#pragma once

#include "acquisition/waagenlink.h"
#include "frame/datenbestand.h"
#include "frame/globale.h"
#include "frame/texte.h"
#include "mainwindow/bildbereich.h"
#include "mainwindow/haupt.h"
#include "platform/datenbank.h"
#include "settings/frmeinst.h"
#include "support/echtzeit.h"
#include "support/programmordner.h"
#include "support/testumgebung.h"
#include "widgets/kamera.h"
#include "widgets/meldungen.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <memory>

// The settings window over an upgraded main database, with the main window made but not loaded.
class Einstellungsfenster : public Programmordner {
protected:
    void SetUp() override {
        Programmordner::SetUp();
        h = &hauptOhneLaden();
        // sprachvariablen takes no argument, so the language number goes into the shared sprache
        // first.
        sprache.sprachnummer = 1;
        sprachvariablen();
        sprache.entertaste = 1;
        einstellungen.druckername1 = "-";
        einstellungen.druckername2 = "-";
        // One template for the ticket and one for the protocol, as the program brings them.
        QDir(ordner()).mkdir("Reporte");
        // QFile::copy creates no folders, so Reporte has to exist before this loop.
        for (const QString vorlage : {"Auswertung_Wiegeschein.lst", "Auswertung_Protokoll.lst"})
            QFile::copy(QDir(gebauterProgrammordner()).filePath("Reporte/" + vorlage),
                        datei("Reporte/" + vorlage));
    }

    void TearDown() override {
        // The form goes first because its callbacks hold a plain pointer to the main window.
        f.reset();
        hauptFreigeben();
        Programmordner::TearDown();
    }

    // Writes columns of the settings row.
    void setzen(const QVariantMap& werte) const {
        // A column name cannot be a bound parameter, so it goes into the statement in brackets
        // while the value is bound. Without a WHERE, each UPDATE reaches every row of the table.
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            db::ausfuehren(mdb(), QStringLiteral("UPDATE Einstellungen SET [%1] = ?").arg(it.key()),
                           {it.value()});
    }
    QVariant spalte(const QString& name) const {
        return wert(QStringLiteral("SELECT [%1] FROM Einstellungen").arg(name));
    }

    // The settings row of a weighbridge with every device.
    void alleGeraeteSetzen() const {
        setzen({{"Waage", 3},
                {"Lichtschranken", 1},
                {"Anzeige", 1},
                {"kamera", 1},
                {"Ampel", 1},
                {"funk", 1},
                {"Feuchtemessg", 1}});
    }

    // The window on that row with the devices' values set, shown and active.
    Frmeinst& ausgestattetZeigen(const QString& bildpfad) {
        alleGeraeteSetzen();
        setzen({{"Name", "Hof"},
                {"Bildpfad", bildpfad},
                {"Abstand", 1000},
                {"Schwellenwert", 200},
                {"Abweichung", 1},
                {"Funkablauf", 30},
                {"Funkmodus", 2}});
        Frmeinst& fenster = oeffnen();
        fenster.show();
        fenster.activateWindow();
        // Focus checks need an active window. EXPECT rather than ASSERT, since a function that
        // returns a value cannot use ASSERT.
        EXPECT_TRUE(echtzeit::fensterAktivAbwarten(&fenster));
        return fenster;
    }

    // The main window's steps as the start hands them in.
    Frmeinst::Hauptfenster hauptfenster() const {
        // The lambdas copy this local pointer, so they do not depend on the fixture object.
        Haupt* haupt = h;
        return {.schliessen = [haupt] { haupt->close(); },
                .einstellungenNeuLaden = [haupt] { haupt->einstellungenNeuLaden(); },
                .kamerafenster = [haupt] { return haupt->bilder().kamerafenster(); },
                .feuchtemessgeraetGewaehlt =
                    [haupt](bool gewaehlt) { haupt->feuchtemessgeraetGewaehlt(gewaehlt); },
                .wiegescheinauswahl = [haupt] { return haupt->wiegescheinauswahl(); },
                .betriebsart = [haupt] { return haupt->betriebsart(); }};
    }

    // A second call replaces the form, and references to the earlier one then dangle.
    Frmeinst& oeffnen(Frmeinst::Wartung wartung = {}) {
        f = std::make_unique<Frmeinst>(h->erfassung(), hauptfenster(), std::move(wartung));
        f->Form_Load();
        return *f;
    }

    // Gives null when the control is not a T.
    template <class T = QWidget> T* c(const char* name) const {
        return qobject_cast<T*>(f->control(QString::fromLatin1(name)));
    }

    QStringList meldungen() const {
        QStringList texte;
        for (const auto& a : meldung::aufgezeichnet())
            texte << a.text;
        return texte;
    }

    static QString text(const char* control, const char* property,
                        const char* formular = "frmeinst") {
        return textladen(QString::fromLatin1(formular), QString::fromLatin1(control),
                         QString::fromLatin1(property));
    }

    Haupt* h = nullptr;
    std::unique_ptr<Frmeinst> f;
};
