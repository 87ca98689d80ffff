#pragma once

#include <QString>
#include <QVariant>
#include <array>

// The diagnostics page of the settings window as the scale tick fills it while that window is
// open. The rows hold the four load-cell corners at indexes 0 to 3 and the total ("Gesamt") at
// 4; a null value or an empty text is an empty field. The settings window shows them with its
// formats.
struct Diagnosewerte {
    QString panmv; // caption above the corner columns: " " and the record variant
    std::array<QVariant, 5> txtmv1, txtmw1, txtmx1, txtmo1; // every record
    std::array<QVariant, 5> txtmb1, txtma1;                 // stage-1 and stage-2 values
    std::array<QVariant, 5> txtms1, txtmk1;                 // end of a zero-tracking window
    std::array<int, 5> txtmk1farbe{};                       // red when loaded, green when moved
    // The Long record's diagnostic groups, empty after a Short record.
    std::array<QVariant, 4> txtsp, txtsn, txtte, txtse, txtbu, txtno, txtoh;
    std::array<QVariant, 4> txtso; // packet errors, update rate, controller temperature, readings
    // Light-barrier states, time counter and status group of the last stage-1 value.
    QVariant txtls1, txtls2, txttime;
    // What the clock of the time counter learned: milliseconds a count (null while unknown) and
    // the counter's runs over.
    QVariant txtzeiteinheit, txtzeitueberlaeufe;
    QString txtfehlerstatus;
};
