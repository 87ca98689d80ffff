/*
 * Pairs a list of output targets with a box of printers. The list shows translated texts, while
 * ziel() and setZiel() work with the code stored in each entry's user data. Printers are asked for
 * only in the constructor, so the choice reflects what was known then.
 */
#include "widgets/druckoptionen.h"

#include "widgets/drucker.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QListWidget>

Druckoptionen::Druckoptionen(QWidget* parent)
    : QDialog(parent), lstZiel(new QListWidget(this)), cboDrucker(new QComboBox(this)) {
    setObjectName(QStringLiteral("Druckoptionen"));
    lstZiel->setObjectName(QStringLiteral("lstZiel"));
    cboDrucker->setObjectName(QStringLiteral("cboDrucker"));
    const QList<QPair<QString, QString>> ziele = {
        {QStringLiteral("PRV"), tr("Vorschau")},
        {QStringLiteral("PRN"), tr("Drucker")},
        {QStringLiteral("PDF"), tr("PDF-Datei")},
        {QStringLiteral("XLS"), tr("Tabellenkalkulation")},
        {QStringLiteral("TTY"), tr("Textdatei")}};
    // The class also has a method drucker(), but lookup before :: ignores functions, so this
    // reaches the namespace.
    const bool mitDrucker = drucker::vorhanden();
    for (const auto& [kennung, text] : ziele) {
        auto* eintrag = new QListWidgetItem(text, lstZiel);
        eintrag->setData(Qt::UserRole, kennung);
        // Without flags the entry stays visible but cannot be selected.
        if (kennung == QLatin1String("PRN") && !mitDrucker) eintrag->setFlags(Qt::NoItemFlags);
    }
    cboDrucker->addItems(drucker::namen());
    cboDrucker->setEnabled(mitDrucker);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(tr("Ausgabe:"), lstZiel);
    form->addRow(tr("Drucker:"), cboDrucker);
    form->addRow(knoepfe);
    // Has to follow the filling of the list, because setZiel() searches the entries present.
    setZiel(QStringLiteral("PRV"));
}

QString Druckoptionen::ziel() const {
    const QListWidgetItem* eintrag = lstZiel->currentItem();
    return eintrag ? eintrag->data(Qt::UserRole).toString() : QStringLiteral("PRV");
}

void Druckoptionen::setZiel(const QString& ziel) {
    for (int i = 0; i < lstZiel->count(); ++i) {
        // An unknown code or a disabled entry keeps the selection: "PRN" without a printer leaves
        // "PRV" current.
        if (lstZiel->item(i)->data(Qt::UserRole).toString() == ziel &&
            (lstZiel->item(i)->flags() & Qt::ItemIsEnabled))
            lstZiel->setCurrentRow(i);
    }
}

QString Druckoptionen::drucker() const {
    return cboDrucker->currentText();
}

void Druckoptionen::setDrucker(const QString& name) {
    const int index = cboDrucker->findText(name);
    // findText() gives -1 for an unknown name, and the box then keeps its printer.
    if (index >= 0) cboDrucker->setCurrentIndex(index);
}

#include "moc_druckoptionen.cpp"
