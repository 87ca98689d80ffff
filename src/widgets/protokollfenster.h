#pragma once

#include <QDialog>

class Datenansicht;
class Datengitter;
class Datumsfeld;
class Panel3D;
class QGroupBox;
class QPushButton;

// The event-log viewer: the lines of kelon1.dat between two dates, newest first. Read only.
// Creating it raises the database error when the log file cannot be opened.
class Protokoll : public QDialog {
    Q_OBJECT
public:
    explicit Protokoll(QWidget* parent = nullptr);

    Datengitter* const grdProtokoll;
    QGroupBox* const fraDatum;
    Panel3D* const pandatumvon;
    Datumsfeld* const txtdatumvon;
    Panel3D* const pandatumbis;
    Datumsfeld* const txtdatumbis;
    QPushButton* const cmdHeute;
    QPushButton* const cmdAlle;
    QPushButton* const cmdschliessen;
    Panel3D* const panProtokoll;
    Datenansicht* const datProtokoll;

    // Lists the lines from the from-date to the to-date, newest first.
    void protokollanzeigen();
    // Both dates today.
    void heute();
    // From the oldest line to today; an empty log leaves the dates as they are.
    void alle();
};
