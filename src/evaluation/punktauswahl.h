#pragma once

#include <QVector>
#include <optional>

// The selection of an axle's used measuring points, without the database: which points the
// measuring method uses and which of them the outlier step drops. Statuses are 1 (used) and 0.

// Measuring methods of an axle (Gewichte.Messverfahren) that have a meaning of their own.
namespace verfahren {
constexpr short manuell = 0;          // points marked by hand
constexpr short lichtschranken = 20;  // the runs between the light barriers
constexpr short statisch = -1;        // static weighing
constexpr short manuelleWiegung = -2; // manual weighing
} // namespace verfahren

// The window size of the centred methods 1 to 19 (4 to 80 points); 0 for every other value.
int fenstergroesse(short verfahren);

// One measuring point as the selection sees it, in recording order.
struct Auswahlpunkt {
    bool abgedeckt = false;      // a light barrier was interrupted at this point
    std::optional<short> status; // as stored; empty for Null
    std::optional<double> messwert;
};

struct Auswahlergebnis {
    QVector<std::optional<short>> status; // the new statuses, one per point
    bool altverfahrenbenutzt = false;     // the light-barrier method fell back on the alternative
    short punktzaehler = 0;               // points left used after the outlier step
};

// Selects by method (1-19 a centred window, 20 the light-barrier runs with the alternative
// method as fallback; other values keep the stored statuses), then drops the outliers: used
// points below half or above one and a half times the mean of the used points. Raises error 94
// when a used point has no weight.
Auswahlergebnis punkteauswaehlen(const QVector<Auswahlpunkt>& punkte, short verfahren,
                                 short altverfahren);
