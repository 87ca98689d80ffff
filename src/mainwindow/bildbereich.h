#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QVariant>
#include <array>
#include <functional>

class Bildfeld;
class Datenbestand;
class Kamerafenster;
class QScrollBar;
class QWidget;
class Wiegeablauf;
class Zeitgeber;

// The pictures on the main window's weighing tab: the live picture box, which holds the camera's
// capture window and the last picture taken, and the camera timer (kamerabild.cpp); the stored
// pictures of the weighing in hand with their scroll bar and the preview (bilderblaettern.cpp).
// The mode switch sets the heights of the live and the stored pictures.
class Bildbereich : public QObject {
public:
    // What the pane asks of the window around it.
    struct Umgebung {
        // The tab's foot, at that height in the page's pixels: the window lays the presets' frame
        // and the radio line there.
        std::function<void(int fuss)> fussLegen;
        // Where the stored pictures' band begins in edit mode, in the page's pixels: below the
        // pickers and right of the presets' frame.
        std::function<QPoint()> bandanfang;
    };

    // The picture boxes and the scroll bar lie on `seite` at their design places.
    Bildbereich(Wiegeablauf& ablauf, Datenbestand& daten, Umgebung umgebung, QWidget* seite);

    Bildfeld* pickamera() const { return m_pickamera; }
    Zeitgeber* timerkamera() const { return m_timerkamera; }
    Bildfeld* picbilder() const { return m_picbilder; }
    QScrollBar* hsb1() const { return m_hsb1; }
    // The camera's capture window, null while the camera is not open.
    Kamerafenster* kamerafenster() const { return m_kamerafenster.data(); }

    // The camera: opened into the live picture box; the timer of continuous pictures on (every
    // so many ms) or off, whose step takes the weighing's next picture.
    void kameraOeffnen();
    void bilderFortlaufend(bool ein, int abstandMs);
    void timerkamera_Timer();
    // Takes the camera's current frame and saves it as the picture of that number.
    void bild(qint32 wiegungnummer, short laufnummer);

    // The picture list of the weighing in the list's current row and the scroll bar over it.
    void bilderLaden();
    // The same for the weighing of that number; none for Null.
    void bilderLaden(const QVariant& nummer);
    short bilderanzahl() const { return m_bilderanzahl; }
    // The picture file at that position of the list (from 1), its whole name.
    QString bilddateiname(int position) const { return m_bilder[position]; }

    // The live and the stored pictures' positions and heights in twips, as the mode asks.
    void bildbereichSetzen(int kameraOben, int kameraHoehe, int bilderHoehe);
    // The tab's foot, with the stored pictures and their scroll bar in the band under the pickers.
    void bilderbandLegen();

private:
    void hsb1_Change();
    void picbilder_Click();

    Wiegeablauf& m_ablauf;
    Datenbestand& m_daten;
    const Umgebung m_umgebung;
    Bildfeld* m_pickamera = nullptr;
    Zeitgeber* m_timerkamera = nullptr;
    Bildfeld* m_picbilder = nullptr;
    QScrollBar* m_hsb1 = nullptr;
    QPointer<Kamerafenster> m_kamerafenster;
    // The picture files of the weighing shown, whole names, from position 1.
    std::array<QString, 1001> m_bilder;
    short m_bilderanzahl = 0;
    // Whether the mode shows the stored pictures: their height may be 0 for a while, before the
    // window has its size.
    bool m_bilderband = false;
};
