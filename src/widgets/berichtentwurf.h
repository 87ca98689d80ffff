#pragma once

#include "platform/berichtvorlage.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The report designer: edits a template's title, header lines, the columns of its first table
// (heading, field picked from the declared names, width in twips, format, sum, with the width of
// all the columns and the page's) and its default sort, and saves it. A template file that does not
// exist yet is created on saving.
class Berichtentwurf : public QDialog {
    Q_OBJECT
public:
    Berichtentwurf(const QString& datei, const QStringList& namen, QWidget* parent = nullptr);

    // The template as the window shows it now.
    Berichtvorlage vorlage() const;
    // Writes it to the file and closes the window; false (window open) when writing fails.
    bool speichern();
    void spalteHinzufuegen(const Berichtspalte& spalte);
    // The columns' widths together beside the page's, and a warning when they are wider.
    void breiteZeigen();

    QLineEdit* txtTitel;
    QPlainTextEdit* txtKopf;
    QTableWidget* grdSpalten;
    QComboBox* cboSortierung;
    QLabel* lblBreite;
    QPushButton* cmdNeu;
    QPushButton* cmdEntfernen;
    QPushButton* cmdSpeichern;
    QPushButton* cmdAbbrechen;

private:
    QString m_datei;
    QStringList m_namen;
    Berichtvorlage m_vorlage;
};
