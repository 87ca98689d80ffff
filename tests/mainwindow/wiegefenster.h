#pragma once

#include "acquisition/wiegefixture.h"
#include "frame/globale.h"
#include "frame/voreinstellungen.h"
#include "mainwindow/editorbereich.h"
#include "mainwindow/haupt.h"
#include "widgets/textfeld.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// The weighing fixture with the main window (shown, without its load) in front: the ticks go
// to the window's weighing, the list stands on every weighing by date and time.
class WiegefensterTest : public WiegeTest {
protected:
    void SetUp() override {
        WiegeTest::SetUp();
        h = &hauptOhneLaden();
        // The first records as the start reads them from the template: "nicht zugeordnet".
        for (Stammsatz* satz :
             {&stammsaetze.ersterschlag, &stammsaetze.ersteadresse, &stammsaetze.ersterartikel,
              &stammsaetze.erstezuordnung, &stammsaetze.erstesfahrzeug})
            *satz = {1, 0, QStringLiteral("nicht zugeordnet").leftJustified(30)};
        voreinstellungenfunklöschen();
        datenbestand().datenbankenZuweisen();
        for (Datenansicht* ansicht : {h->liste().datfilterartikel(), h->liste().datfilteradresse(),
                                      h->liste().datfilterschlag(), h->liste().datFZuordnung(),
                                      h->liste().datFFahrzeug1(), h->liste().datFFahrzeug2()})
            ansicht->setDatabaseName(mdb());
        h->listeSperren(true);
        h->liste().filteralle();
        h->listeSperren(false);
        h->liste().sortierungSetzen(QStringLiteral("Datum,Zeit"));
        h->liste().anzeigewiegungen();
        h->show();
        ablauf = &h->ablauf();
    }

    void TearDown() override {
        hauptFreigeben();
        WiegeTest::TearDown();
    }

    Haupt* h = nullptr;
};
