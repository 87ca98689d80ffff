#pragma once

#include <QDialog>

class QComboBox;
class QListWidget;

// The print-options dialog of a report job: the output target (preview, printer, PDF file,
// spreadsheet file, plain text) and the printer. Printing is offered only while a printer exists.
class Druckoptionen : public QDialog {
    Q_OBJECT
public:
    explicit Druckoptionen(QWidget* parent = nullptr);

    // "PRV", "PRN", "PDF", "XLS" or "TTY".
    QString ziel() const;
    void setZiel(const QString& ziel);
    QString drucker() const;
    void setDrucker(const QString& name);

    QListWidget* lstZiel;
    QComboBox* cboDrucker;
};
