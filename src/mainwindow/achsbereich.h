#pragma once

#include "evaluation/achsurteil.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class Datenbestand;
class Datenansicht;
class Datengitter;
class Diagrammbild;
class QCheckBox;
class Sperrwarten;

// The weighing editor's axles on the tab "Messwerte": the curve diagram of the current axle with
// its corner and side switches, the points of the axle beside it, and the axles of the weighing
// below (achsgitter.cpp, anzeigediagramm.cpp, diagrammmarkierung.cpp). The method column can be
// changed after a question, which comes before the axle row is written; points can be ticked, or
// marked as a range on the diagram, while the axle's method is 0.
class Achsbereich : public QWidget {
    Q_OBJECT
public:
    // What the pane asks of the window around it.
    struct Umgebung {
        // A text in the window's information line.
        std::function<void(const QString&)> infoSetzen;
        // Whether the kind of scale has the corners' and sides' traces.
        std::function<bool()> eckenUndSeiten;
        // True once a backup, restore or import has begun: the grids' moves and the writes
        // elsewhere show nothing anew.
        const bool& sicherunglaeuft;
    };

    Achsbereich(Datenbestand& daten, Umgebung umgebung, QWidget* parent = nullptr);

    // The controls, for the window's load and tests.
    Datengitter* grdgewichte() const { return m_grdgewichte; }
    Datengitter* grdmesswerte() const { return m_grdmesswerte; }
    Diagrammbild* picDiagramm() const { return m_picDiagramm; }
    QCheckBox* chkeckenanzeigen() const { return m_chkeckenanzeigen; }
    QCheckBox* chkseitenanzeigen() const { return m_chkseitenanzeigen; }

    // The method column's names in the language chosen.
    void achsgitterUebersetzen();
    // The axles of the list's current weighing; none while the list is empty.
    void anzeigegewichte();
    // Judges the current axle of the axle view (storing its figures and Ok) and draws its
    // diagram, with the corner and side traces that the switches ask for on the weighing
    // electronics. Nothing while the window is hidden or the axle view has no current row.
    std::optional<Achsurteil> AnzeigeDiagramm();
    // Draws the diagram of an axle judged, and whether it shows the corner or side traces.
    void achsdiagrammZeigen(const Achsurteil& urteil);
    bool spurenGezeigt() const;
    // The axle shown was deleted by another program: the axle grid goes on to the next axle, else
    // the one before, with its points; the info line names the axle gone.
    void achseGeschrieben(const QString& tabelle);
    // Points of the shown axle written elsewhere: the points grid and the diagram show them anew.
    void punkteGeschrieben(const QString& tabelle);

    // Marking a range of the current axle's points on the diagram (diagrammmarkierung.cpp): a drag
    // over an axle of method 0 uses the points inside it, with Ctrl held besides those used.
    short markierungaktiv() const { return m_markierungaktiv; }
    short strgtaste() const { return m_strgtaste; }

private:
    void achsgitterEinrichten();
    // The diagram's mouse and keys drive the marking.
    void diagrammmarkierungVerbinden();
    void picDiagramm_MouseDown(double x);
    void picDiagramm_MouseMove(double x, double y);
    void picDiagramm_MouseUp();
    // Another axle or weighing shown ends a marking under way: its start line goes, and the
    // release marks nothing on the diagram drawn anew.
    void markierungBeenden();
    void picDiagramm_KeyDown(Qt::KeyboardModifiers umschalt);
    void picDiagramm_KeyUp();
    void anzeigemesswerte();
    void datgewichte_Reposition();
    void datmesswerte_Reposition();
    void grdgewichte_BeforeColUpdate(bool* abbrechen);
    void grdgewichte_AfterColEdit();
    void grdmesswerte_AfterUpdate();
    // A change of the grid's cell (an axle's method, a point's tick) that met another program's
    // lock waits beside the window: the notice and the info line say so, and once the file is
    // free the cell is written and `nachfuehren` computes what follows from it; given up,
    // nothing is written.
    void aenderungWarten(Datenansicht* ansicht, qint64 schluessel, const QString& feld,
                         const QVariant& wert, std::function<void()> nachfuehren);
    // The figures and verdict of the axle shown, judged on a look, that met another program's
    // lock: the diagram shows the verdict at once, and the figures wait beside the window like
    // a change and are written once the file is free.
    void gueteWarten();
    // The wait of a write to the axle `achse` with the texts of the control `texte` (info,
    // durch, aufgegeben).
    void warten(const char* texte, const QString& achse, std::function<bool()> schreiben);
    // Puts the axle view on the row `schluessel` of `ansicht` once more; false, and the info line
    // and the event log say so, when the lock's holder deleted the axle `achse`.
    bool zeileWiederfinden(Datenansicht* ansicht, qint64 schluessel, const QString& achse);

    Datenbestand& daten;
    const Umgebung m_umgebung;
    Diagrammbild* const m_picDiagramm;
    QCheckBox* const m_chkeckenanzeigen;
    QCheckBox* const m_chkseitenanzeigen;
    Datengitter* m_grdgewichte = nullptr;
    Datengitter* m_grdmesswerte = nullptr;
    Sperrwarten* m_sperrwarten = nullptr; // made with the first change that waits
    QString m_gezeigteAchse;              // the number of the axle whose points are shown
    short m_markierungaktiv = 0;
    float m_markierunganfang = 0;
    float m_markierungende = 0;
    short m_strgtaste = 0;
};
