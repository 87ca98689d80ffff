#pragma once

#include "platform/seitenmodell.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QScrollArea;
class QComboBox;

// The preview of printed pages: one page at a time, turned with the buttons or Page Up/Down,
// the page number and count shown, zoom levels, printing on the default printer; Esc closes it.
// The report layer and the built-in printouts show their pages in it.
class Vorschaufenster : public QDialog {
    Q_OBJECT
public:
    explicit Vorschaufenster(const Seitenmodell& seiten, QWidget* parent = nullptr);

    int seite() const { return m_seite; }
    void setSeite(int index);
    double zoom() const { return m_zoom; }
    void setZoom(double faktor);
    // Prints every page on the default printer; false when there is none or it fails.
    bool drucken();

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

private:
    void zeigen();

    Seitenmodell m_seiten;
    int m_seite = 0;
    double m_zoom = 1.0;
    QScrollArea* m_flaeche;
};
