#include "widgets/protokollfenster.h"

#include "frame/programmzustand.h"
#include "platform/anwendung.h"
#include "platform/datenansicht.h"
#include "platform/datenbank.h"
#include "platform/fehler.h"
#include "platform/sqltext.h"
#include "platform/uhr.h"
#include "platform/werte.h"
#include "widgets/datengitter.h"
#include "widgets/datumsfeld.h"
#include "widgets/fensterhilfen.h"
#include "widgets/formulartexte.h"
#include "widgets/panel3d.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>

namespace {

// yyyymmdd as dd.mm.yyyy
QString datumAnzeigen(const QVariant& wert) {
    const QString text = wert.toString();
    return text.right(2) + u'.' + text.mid(4, 2) + u'.' + text.left(4);
}

// hhmmss as hh:mm:ss
QString zeitAnzeigen(const QVariant& wert) {
    const QString text = wert.toString();
    return text.left(2) + u':' + text.mid(2, 2) + u':' + text.right(2);
}

} // namespace

Protokoll::Protokoll(QWidget* parent)
    : QDialog(parent), grdProtokoll(new Datengitter),
      fraDatum(new QGroupBox(QStringLiteral("Datum"))),
      pandatumvon(new Panel3D(QStringLiteral(" Datum:"))), txtdatumvon(new Datumsfeld),
      pandatumbis(new Panel3D(QStringLiteral("bis"))), txtdatumbis(new Datumsfeld),
      cmdHeute(new QPushButton(QStringLiteral("Heute"))),
      cmdAlle(new QPushButton(QStringLiteral("Alle"))),
      cmdschliessen(new QPushButton(QStringLiteral("&Schließen"))), panProtokoll(new Panel3D),
      datProtokoll(new Datenansicht(this)) {
    setObjectName(QStringLiteral("Protokoll"));
    setWindowTitle(QStringLiteral("Protokoll"));
    grdProtokoll->setObjectName(QStringLiteral("grdProtokoll"));
    fraDatum->setObjectName(QStringLiteral("fraDatum"));
    pandatumvon->setObjectName(QStringLiteral("pandatumvon"));
    txtdatumvon->setObjectName(QStringLiteral("txtdatumvon"));
    pandatumbis->setObjectName(QStringLiteral("pandatumbis"));
    txtdatumbis->setObjectName(QStringLiteral("txtdatumbis"));
    cmdHeute->setObjectName(QStringLiteral("cmdHeute"));
    cmdAlle->setObjectName(QStringLiteral("cmdAlle"));
    cmdschliessen->setObjectName(QStringLiteral("cmdschliessen"));
    panProtokoll->setObjectName(QStringLiteral("panProtokoll"));
    datProtokoll->setObjectName(QStringLiteral("datProtokoll"));

    grdProtokoll->spalteHinzufuegen(
        {QStringLiteral("Datum"), QStringLiteral("Datum"), 80, datumAnzeigen});
    grdProtokoll->spalteHinzufuegen(
        {QStringLiteral("Zeit"), QStringLiteral("Zeit"), 70, zeitAnzeigen});
    grdProtokoll->spalteHinzufuegen({QStringLiteral("Text"), QStringLiteral("Text"), 0, {}});
    grdProtokoll->horizontalHeader()->setStretchLastSection(true);
    grdProtokoll->setDatenansicht(datProtokoll);
    // The grid's row leads the view's, so that Ctrl+End and the scroll bar's end reach the
    // query's last line, not only the lines fetched so far.
    grdProtokoll->setDatensatzFuehren(true);

    pandatumvon->setAlignment(Panel3D::LinksMitte);
    pandatumbis->setAlignment(Panel3D::MitteMitte);
    auto* datum = new QHBoxLayout(fraDatum);
    datum->addWidget(pandatumvon);
    datum->addWidget(txtdatumvon);
    datum->addWidget(pandatumbis);
    datum->addWidget(txtdatumbis);
    datum->addWidget(cmdHeute);
    datum->addWidget(cmdAlle);

    auto* leiste = qobject_cast<QBoxLayout*>(panProtokoll->layout());
    leiste->addWidget(fraDatum);
    leiste->addStretch();
    leiste->addWidget(cmdschliessen);

    auto* aussen = new QVBoxLayout(this);
    aussen->addWidget(grdProtokoll, 1);
    aussen->addWidget(panProtokoll);
    resize(760, 520);

    connect(cmdHeute, &QPushButton::clicked, this, &Protokoll::heute);
    connect(cmdAlle, &QPushButton::clicked, this, &Protokoll::alle);
    connect(cmdschliessen, &QPushButton::clicked, this, &QDialog::reject);

    formularversetzen(this);
    formulartexteladen(this);
    // The log shares the program's one connection to its file with the writer, so lines can be
    // written while the viewer is open; opening it here reports a missing or locked file at once.
    const QString datei = anwendung::pfad(programm.programmpfad, QStringLiteral("kelon1.dat"));
    db::verbindung(datei);
    datProtokoll->setDatabaseName(datei);
    connect(txtdatumvon, &QDateEdit::dateChanged, this, &Protokoll::protokollanzeigen);
    connect(txtdatumbis, &QDateEdit::dateChanged, this, &Protokoll::protokollanzeigen);
    heute();
}

void Protokoll::protokollanzeigen() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const QString von = QString::number(txtdatumvon->datumszahl());
        const QString bis = QString::number(txtdatumbis->datumszahl());
        datProtokoll->setRecordSource(
            QStringLiteral("select * from Protokoll  where Datum >= %1 "
                           "And Datum <= %2 order by Datum desc,Zeit desc")
                .arg(sqlText(von), sqlText(bis)));
        datProtokoll->refresh();
        // Each query shows its newest line first, whatever the list showed before.
        grdProtokoll->tabelle()->scrollToTop();
        if (grdProtokoll->model()->rowCount() > 0) grdProtokoll->selectRow(0);
    } catch (const Fehler& fehler) {
        // The list keeps what it showed; the next change of a date tries again.
        schrittfehlerProtokollieren(fehler, std::source_location::current());
    }
    QApplication::restoreOverrideCursor();
}

// The dates are set without their change notices and the list is read once afterwards, so that
// it is read also when neither date changes.
void Protokoll::heute() {
    {
        const QSignalBlocker von(txtdatumvon);
        const QSignalBlocker bis(txtdatumbis);
        txtdatumvon->setDate(uhr::jetzt().date());
        txtdatumbis->setDate(uhr::jetzt().date());
    }
    protokollanzeigen();
}

void Protokoll::alle() {
    schritt([this] {
        datProtokoll->setRecordSource(QStringLiteral("select * from Protokoll order by Datum"));
        datProtokoll->refresh();
    });
    Datensatzgruppe& zeilen = datProtokoll->recordset();
    if (zeilen.recordCount() == 0) return;
    {
        const QSignalBlocker von(txtdatumvon);
        const QSignalBlocker bis(txtdatumbis);
        schritt([&] {
            zeilen.moveFirst();
            txtdatumvon->setDatumszahl(CLng(zeilen.field(QStringLiteral("Datum"))));
        });
        txtdatumbis->setDate(uhr::jetzt().date());
    }
    protokollanzeigen();
}

#include "moc_protokollfenster.cpp"
