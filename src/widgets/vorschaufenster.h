#pragma once

#include "platform/seitenmodell.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;
class QComboBox;

// The preview of printed pages: one page at a time (or two side by side), turned with the
// buttons or Page Up/Down, the page number and count shown, the zooms "Gesamte Seite",
// "Seitenbreite", "Zwei Seiten" and "Vorschau" (true size), printing on the default printer under
// a progress box that can stop it; Esc closes it. The report layer and the built-in printouts
// show their pages in it. Each page shown or printed is asked of the pages when it is needed.
class Vorschaufenster : public QDialog {
    Q_OBJECT
public:
    enum class Zoom { gesamteSeite, seitenbreite, zweiSeiten, vorschau };

    explicit Vorschaufenster(const Seitenmodell& seiten, QWidget* parent = nullptr);
    // Pages that are built as they are shown: the first is shown before the pages are counted.
    explicit Vorschaufenster(std::shared_ptr<const Seitenfolge> seiten, QWidget* parent = nullptr);

    int seite() const { return m_seite; }
    void setSeite(int index);
    Zoom zoom() const { return m_zoom; }
    void setZoom(Zoom zoom);
    // The resolution the pages are shown at, in dots per inch.
    double aufloesung() const;
    // The printer of the print button, by name; empty (the start): the default printer.
    void setDrucker(const QString& name) { m_drucker = name; }
    // Prints every page on that printer with the progress box "Drucken..."; false when there is
    // none, it fails or the operator stops it.
    bool drucken();
    // The window's own texts in the user's language: the page line with %1 for the page and %2
    // for the count, and the names of the four zooms in their order; an empty text keeps its own.
    void setTexte(const QString& seiteVon, const QStringList& zoomnamen);

    QPushButton* cmdErste;
    QPushButton* cmdZurueck;
    QPushButton* cmdWeiter;
    QPushButton* cmdLetzte;
    QComboBox* cboZoom;
    QPushButton* cmdDrucken;
    QPushButton* cmdSchliessen;
    QLabel* lblSeite;
    QLabel* bild;

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void zeigen();
    // To the last page; while the pages are counted on a thread, once that count is in.
    void letzteSeite();
    int seitenzahl() const;

    std::shared_ptr<const Seitenfolge> m_seiten;
    QString m_seiteVon = tr("Seite %1 von %2");
    QString m_drucker;
    int m_seite = 0;
    // The whole page width at first, so that a ticket or a list is read without scrolling sideways.
    Zoom m_zoom = Zoom::seitenbreite;
    QScrollArea* m_flaeche;
};
