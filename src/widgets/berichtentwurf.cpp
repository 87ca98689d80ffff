/*
 * Lets the user edit a report template in a dialog: title, header lines, sorting and the columns
 * of its first table. The constructor loads the file into m_vorlage and fills the controls from
 * it; from then on the controls hold the current state, and vorlage() reads them back into a copy
 * of m_vorlage. Both the width line and speichern work from that copy, so m_vorlage itself keeps
 * what was loaded.
 */
#include "widgets/berichtentwurf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/seitenmodell.h"

namespace {
// Has to match the order of the header labels and the 5 columns given to grdSpalten.
enum Spalte { Kopf, Feld, Breite, Formatspalte, Summe };
}

Berichtentwurf::Berichtentwurf(const QString& datei, const QStringList& namen, QWidget* parent)
    : QDialog(parent), txtTitel(new QLineEdit(this)), txtKopf(new QPlainTextEdit(this)),
      grdSpalten(new QTableWidget(0, 5, this)), cboSortierung(new QComboBox(this)),
      lblBreite(new QLabel(this)), cmdNeu(new QPushButton(tr("Spalte &neu"), this)),
      cmdEntfernen(new QPushButton(tr("Spalte &entfernen"), this)),
      cmdSpeichern(new QPushButton(tr("&Speichern"), this)),
      cmdAbbrechen(new QPushButton(tr("&Abbrechen"), this)), m_datei(datei), m_namen(namen) {
    setObjectName(QStringLiteral("Berichtentwurf"));
    txtTitel->setObjectName(QStringLiteral("txtTitel"));
    txtKopf->setObjectName(QStringLiteral("txtKopf"));
    grdSpalten->setObjectName(QStringLiteral("grdSpalten"));
    cboSortierung->setObjectName(QStringLiteral("cboSortierung"));
    lblBreite->setObjectName(QStringLiteral("lblBreite"));
    // vorlage() and the loop below take tabellen.first(), so a template that cannot be loaded or
    // has no table gets an empty one.
    if (!m_vorlage.laden(datei) || m_vorlage.tabellen.isEmpty())
        m_vorlage.tabellen.append({QStringLiteral("Liste"), {}, {}});
    grdSpalten->setHorizontalHeaderLabels(
        {tr("Überschrift"), tr("Feld"), tr("Breite (Twips)"), tr("Format"), tr("Summe")});
    grdSpalten->horizontalHeader()->setSectionResizeMode(Feld, QHeaderView::Stretch);
    // Editable, so that a sorting that is not among the names can be shown and typed; the empty
    // entry clears it.
    cboSortierung->setEditable(true);
    cboSortierung->addItem(QString());
    for (const QString& name : m_namen)
        cboSortierung->addItem(name);
    txtTitel->setText(m_vorlage.titel);
    txtKopf->setPlainText(m_vorlage.kopfzeilen.join(u'\n'));
    cboSortierung->setEditText(m_vorlage.sortierung);
    for (const Berichtspalte& spalte : m_vorlage.tabellen.first().spalten)
        spalteHinzufuegen(spalte);

    connect(cmdNeu, &QPushButton::clicked, this, [this] { spalteHinzufuegen({}); });
    // Without a current row currentRow() is -1 and nothing is removed. The width line needs its
    // own call because removing a row changes no spin box.
    connect(cmdEntfernen, &QPushButton::clicked, this, [this] {
        grdSpalten->removeRow(grdSpalten->currentRow());
        breiteZeigen();
    });
    connect(cmdSpeichern, &QPushButton::clicked, this, &Berichtentwurf::speichern);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(tr("Titel:"), txtTitel);
    form->addRow(tr("Kopfzeilen ({Name} setzt einen Wert ein):"), txtKopf);
    form->addRow(tr("Sortierung:"), cboSortierung);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdNeu);
    knoepfe->addWidget(cmdEntfernen);
    knoepfe->addStretch();
    knoepfe->addWidget(cmdSpeichern);
    knoepfe->addWidget(cmdAbbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(grdSpalten, 1);
    layout->addWidget(lblBreite);
    layout->addLayout(knoepfe);
    resize(900, 600);
    // Needed for a template without columns, where spalteHinzufuegen never ran.
    breiteZeigen();
}

void Berichtentwurf::breiteZeigen() {
    int summe = 0;
    const Berichtvorlage jetzt = vorlage();
    for (const Berichtspalte& spalte : jetzt.tabellen.first().spalten)
        summe += spalte.breite;
    QString text =
        tr("Spalten zusammen %1 Twips, die Seite %2 Twips").arg(summe).arg(berichtsbreite);
    if (summe > berichtsbreite)
        text += u'\n' + tr("Breiter als die Seite: schmaler, mit „…“ gekürzt");
    lblBreite->setText(text);
}

void Berichtentwurf::spalteHinzufuegen(const Berichtspalte& spalte) {
    const int zeile = grdSpalten->rowCount();
    grdSpalten->insertRow(zeile);
    grdSpalten->setItem(zeile, Kopf, new QTableWidgetItem(spalte.kopf));
    auto* feld = new QComboBox;
    feld->setEditable(true);
    feld->addItems(m_namen);
    feld->setEditText(spalte.feld);
    grdSpalten->setCellWidget(zeile, Feld, feld);
    auto* breite = new QSpinBox;
    // setValue clamps to this range: a loaded width of 50 shows as 100 and is saved as 100.
    breite->setRange(100, Seitenmodell::breite);
    breite->setSingleStep(100);
    breite->setValue(spalte.breite);
    grdSpalten->setCellWidget(zeile, Breite, breite);
    // Connected only after setValue: the signal leads through breiteZeigen to vorlage(), which
    // reads every cell widget of the row, and the last two do not exist yet. For the same reason
    // the direct call to breiteZeigen comes last.
    connect(breite, &QSpinBox::valueChanged, this, &Berichtentwurf::breiteZeigen);
    auto* format = new QComboBox;
    format->setEditable(true);
    format->addItems({QString(), QStringLiteral("Datum"), QStringLiteral("0"),
                      QStringLiteral("#,##0"), QStringLiteral("#,##0.00")});
    format->setEditText(spalte.format);
    grdSpalten->setCellWidget(zeile, Formatspalte, format);
    auto* summe = new QCheckBox;
    summe->setChecked(spalte.summe);
    grdSpalten->setCellWidget(zeile, Summe, summe);
    breiteZeigen();
}

Berichtvorlage Berichtentwurf::vorlage() const {
    // Starting from the loaded template keeps what has no control here, such as further tables.
    Berichtvorlage v = m_vorlage;
    v.titel = txtTitel->text();
    // Empty lines are dropped: "A", an empty line and "B" give two header lines.
    v.kopfzeilen = txtKopf->toPlainText().split(u'\n', Qt::SkipEmptyParts);
    v.sortierung = cboSortierung->currentText().trimmed();
    QList<Berichtspalte>& spalten = v.tabellen.first().spalten;
    spalten.clear();
    for (int zeile = 0; zeile < grdSpalten->rowCount(); ++zeile) {
        Berichtspalte s;
        s.kopf = grdSpalten->item(zeile, Kopf) ? grdSpalten->item(zeile, Kopf)->text() : QString();
        // The casts rely on spalteHinzufuegen, which puts these widget types into every row;
        // currentText also gives text that was typed and not picked.
        s.feld = qobject_cast<QComboBox*>(grdSpalten->cellWidget(zeile, Feld))->currentText();
        s.breite = qobject_cast<QSpinBox*>(grdSpalten->cellWidget(zeile, Breite))->value();
        s.format =
            qobject_cast<QComboBox*>(grdSpalten->cellWidget(zeile, Formatspalte))->currentText();
        s.summe = qobject_cast<QCheckBox*>(grdSpalten->cellWidget(zeile, Summe))->isChecked();
        spalten << s;
    }
    return v;
}

bool Berichtentwurf::speichern() {
    // If the file cannot be written, the dialog stays open with its entries.
    if (!vorlage().speichern(m_datei)) return false;
    accept();
    return true;
}

#include "moc_berichtentwurf.cpp"
